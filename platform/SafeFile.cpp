#include "SafeFile.h"

#include "Error.h"
#include "Messages.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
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
// copy into a buffer). False on any failure or short write.
bool WritePieces(int fd, std::span<const std::span<const uint8_t>> pieces) {
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    for (const auto& piece : pieces)
        if (!piece.empty()) vectors.push_back({const_cast<uint8_t*>(piece.data()), piece.size()});
    const size_t batch = static_cast<size_t>(std::max(1L, sysconf(_SC_IOV_MAX)));
    for (size_t next = 0; next < vectors.size();) {
        const int count = static_cast<int>(std::min(batch, vectors.size() - next));
        ssize_t written = ::writev(fd, &vectors[next], count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // Skips what was written; a short write leaves the rest of a piece.
        while (next < vectors.size() && static_cast<size_t>(written) >= vectors[next].iov_len)
            written -= static_cast<ssize_t>(vectors[next++].iov_len);
        if (written > 0) {
            vectors[next].iov_base = static_cast<uint8_t*>(vectors[next].iov_base) + written;
            vectors[next].iov_len -= static_cast<size_t>(written);
        }
    }
    return true;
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
    if (file.handle() < 0 || !WritePieces(file.handle(), pieces)) {
        file.cancelWriting();
        throw FileError(msg::kWriteFileFailed, path);
    }
    if (!file.commit()) throw FileError(msg::kWriteFileFailed, path);
}

void WriteScratchFile(const std::string& path, std::span<const uint8_t> bytes) {
    QFile file(NativePath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw FileError(msg::CannotCreateFile(path, file.errorString().toStdString()), path);
    // Written straight to the handle: a buffered QFile may report a write
    // cut short by a full disk as done, leaving a truncated file behind.
    const std::span<const uint8_t> whole[] = {bytes};
    if (file.handle() < 0 || !WritePieces(file.handle(), whole)) {
        file.close();
        file.remove();
        throw FileError(msg::kWriteFileFailed, path);
    }
}

namespace {

// A regular file read with plain system calls, which is all most files
// need (a folder search reads thousands of small ones); nothing when
// anything is out of the ordinary, and the file is then read through Qt,
// which also words what is wrong.
std::optional<Bytes> ReadPlainFile(const std::string& path, uint64_t maxSize) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<Bytes> read;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) <= maxSize) {
        Bytes bytes(static_cast<size_t>(status.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got == bytes.size()) read = std::move(bytes);
    }
    ::close(fd);
    return read;
}

}  // namespace

Bytes ReadWholeFile(const std::string& path, uint64_t maxSize) {
    if (std::optional<Bytes> plain = ReadPlainFile(path, maxSize)) return std::move(*plain);
    QFile file(NativePath(path));
    if (!file.open(QIODevice::ReadOnly)) throw FileError(msg::CannotOpenFile(path, file.errorString().toStdString()), path);
    const qint64 size = file.size();
    if (size < 0 || static_cast<uint64_t>(size) > maxSize) throw FileError(msg::FileTooLarge(path), path);
    Bytes out(static_cast<size_t>(size));
    if (size > 0 && file.read(reinterpret_cast<char*>(out.data()), size) != size)
        throw FileError(msg::ReadFileFailed("\"" + path + "\". " + file.errorString().toStdString()), path);
    return out;
}

}  // namespace tavrin
