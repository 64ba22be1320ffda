#include "SafeFile.h"

#include "Error.h"
#include "Messages.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace tavrin {

namespace {

QString NativePath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// Writes the pieces to fd with as few calls as the system allows, straight
// from where they lie (a library's pages are written from the icons, with no
// copy into a buffer). On any failure or short write, throws FileError
// naming path and the system's reason.
void WritePieces(int fd, std::span<const std::span<const uint8_t>> pieces, const std::string& path) {
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    for (const auto& piece : pieces)
        if (!piece.empty()) vectors.push_back({const_cast<uint8_t*>(piece.data()), piece.size()});
    const size_t batch = static_cast<size_t>(std::max(1L, sysconf(_SC_IOV_MAX)));
    for (size_t next = 0; next < vectors.size();) {
        const int count = static_cast<int>(std::min(batch, vectors.size() - next));
        ssize_t written = ::writev(fd, &vectors[next], count);
        if (written < 0 && errno == EINTR) continue;
        // A write that takes nothing, without an error, found no room.
        if (written <= 0)
            throw FileError(msg::WriteFileFailed(path, std::strerror(written < 0 ? errno : ENOSPC)), path);
        // Skips what was written; a short write leaves the rest of a piece.
        while (next < vectors.size() && static_cast<size_t>(written) >= vectors[next].iov_len)
            written -= static_cast<ssize_t>(vectors[next++].iov_len);
        if (written > 0) {
            vectors[next].iov_base = static_cast<uint8_t*>(vectors[next].iov_base) + written;
            vectors[next].iov_len -= static_cast<size_t>(written);
        }
    }
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    const std::span<const uint8_t> whole[] = {bytes};
    WriteFileAtomically(path, whole);
}

void WriteFileAtomically(const std::string& path, std::span<const std::span<const uint8_t>> pieces) {
    QSaveFile file(NativePath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileError(msg::CannotCreateFile(path, file.errorString().toStdString()), path);
    // Nothing goes through the file's own buffer, so writing to its handle
    // directly is safe; commit still syncs the disk and renames.
    try {
        if (file.handle() < 0) throw FileError(msg::WriteFileFailed(path, std::strerror(EBADF)), path);
        WritePieces(file.handle(), pieces, path);
    } catch (const FileError&) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit()) throw FileError(msg::WriteFileFailed(path, file.errorString().toStdString()), path);
}

void WriteScratchFile(const std::string& path, std::span<const uint8_t> bytes) {
    QFile file(NativePath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw FileError(msg::CannotCreateFile(path, file.errorString().toStdString()), path);
    // Written straight to the handle: a buffered QFile may report a write
    // cut short by a full disk as done, leaving a truncated file behind.
    const std::span<const uint8_t> whole[] = {bytes};
    try {
        if (file.handle() < 0) throw FileError(msg::WriteFileFailed(path, std::strerror(EBADF)), path);
        WritePieces(file.handle(), whole, path);
    } catch (const FileError&) {
        file.close();
        file.remove();
        throw;
    }
}

void WriteOrReplaceFile(const std::string& path, std::span<const uint8_t> bytes) {
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) != 0 && errno == ENOENT)
        WriteScratchFile(path, bytes);
    else
        WriteFileAtomically(path, bytes);
}

namespace {

bool ReadAt(int fd, uint64_t offset, uint8_t* into, size_t length) {
    while (length > 0) {
        const ssize_t n = ::pread(fd, into, length, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        into += n;
        offset += static_cast<uint64_t>(n);
        length -= static_cast<size_t>(n);
    }
    return true;
}

// A head test reads this much at once: all of most files that pass it, and
// little enough of a large one that fails it.
constexpr size_t kFirstRead = 64 * 1024;

// A regular file read with plain system calls, which is all most files
// need (a folder search reads thousands of small ones). With a head test,
// the first read takes at most kFirstRead bytes, and the rest follows only
// when mayBe passes its first headSize bytes; otherwise those alone are
// returned. Nothing when anything is out of the ordinary, and the file is
// then read through Qt, which also words what is wrong.
std::optional<Bytes> ReadPlainFile(const std::string& path, uint64_t maxSize, size_t headSize, const HeadTest* mayBe) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<Bytes> read;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) <= maxSize) {
        const auto size = static_cast<size_t>(status.st_size);
        Bytes bytes(mayBe ? std::min(size, std::max(headSize, kFirstRead)) : size);
        if (ReadAt(fd, 0, bytes.data(), bytes.size())) {
            const size_t first = bytes.size();
            if (mayBe && size > headSize && !(*mayBe)(std::span<const uint8_t>(bytes).first(headSize))) {
                bytes.resize(headSize);
                read = std::move(bytes);
            } else {
                bytes.resize(size);
                if (ReadAt(fd, first, bytes.data() + first, size - first)) read = std::move(bytes);
            }
        }
    }
    ::close(fd);
    return read;
}

}  // namespace

Bytes ReadWholeFileIf(const std::string& path, size_t headSize, const HeadTest& mayBe, uint64_t maxSize) {
    if (std::optional<Bytes> plain = ReadPlainFile(path, maxSize, headSize, &mayBe)) return std::move(*plain);
    Bytes whole = ReadWholeFile(path, maxSize);
    if (whole.size() > headSize && !mayBe(std::span<const uint8_t>(whole).first(headSize))) whole.resize(headSize);
    return whole;
}

Bytes ReadWholeFile(const std::string& path, uint64_t maxSize) {
    if (std::optional<Bytes> plain = ReadPlainFile(path, maxSize, 0, nullptr)) return std::move(*plain);
    QFile file(NativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(msg::CannotOpenFile(path, file.errorString().toStdString()), path);
    const qint64 size = file.size();
    if (size < 0 || static_cast<uint64_t>(size) > maxSize) throw FileError(msg::FileTooLarge(path), path);
    Bytes out(static_cast<size_t>(size));
    if (size > 0 && file.read(reinterpret_cast<char*>(out.data()), size) != size)
        throw FileError(msg::ReadFileFailed("\"" + path + "\". " + file.errorString().toStdString()), path);
    return out;
}

}  // namespace tavrin
