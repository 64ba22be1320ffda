/*
 * Writes the thumbnail in one step as the reader sees it. FinalPath follows links to the real
 * target, mkostemp creates a temporary beside it, ModeFor gives it the target's mode, WriteAll
 * fills it, and it is closed and renamed over the target. After the temporary exists, any failure
 * unlinks it before throwing.
 */
#include "ThumbnailOutput.h"

#include "platform/Error.h"
#include "platform/Messages.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {

namespace {

// Follows links to the file that is to be replaced, as the program's saves do.
std::filesystem::path FinalPath(const std::string& path) {
    std::filesystem::path final(path);
    std::error_code error;
    // At most 128 hops, so a loop of links stops at the last path reached. A read error also stops
    // at the path so far.
    for (int depth = 0; depth < 128 && std::filesystem::is_symlink(final, error); ++depth) {
        const std::filesystem::path target = std::filesystem::read_symlink(final, error);
        if (error) break;
        // A relative target is resolved against the link's own folder.
        final = target.is_absolute() ? target : final.parent_path() / target;
    }
    return final;
}

// The permissions the file gets: those of the file it replaces, else those
// a new file gets.
mode_t ModeFor(const std::filesystem::path& path) {
    struct stat existing {};
    // The permission bits are kept, setuid, setgid and sticky included, and the file type bits are
    // dropped.
    if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
    // umask can only be read by setting it, so it is set to 0 and at once put back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

void WriteThumbnail(const std::string& path, std::span<const uint8_t> png) {
    const std::filesystem::path final = FinalPath(path);
    std::error_code ignored;
    if (std::filesystem::is_directory(final, ignored))
        throw FileError(msg::CannotCreateFile(path, "Filename refers to a directory"), path);
    std::string temporary = final.string() + ".XXXXXX";
    // The temporary shares the final file's folder, so rename stays on one file system. mkostemp
    // replaces the six X characters in place.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) throw FileError(msg::CannotCreateFile(path, std::strerror(errno)), path);
    bool written = ::fchmod(fd, ModeFor(final)) == 0 && WriteAll(fd, png);
    // close runs even after a failed write, and a failing close also counts as a failed write.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), final.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw FileError(msg::kWriteFileFailed, path);
    }
}

}  // namespace tavrin
