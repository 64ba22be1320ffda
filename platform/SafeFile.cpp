#include "SafeFile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <vector>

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

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
    const std::span<const uint8_t> whole[] = {bytes};
    return WriteFileAtomically(path, whole, error);
}

bool WriteFileAtomically(const std::string& path, std::span<const std::span<const uint8_t>> pieces,
                         std::string& error) {
    QSaveFile file(NativePath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = "Cannot create file \"" + path + "\". " + file.errorString().toStdString();
        return false;
    }
    // Nothing goes through the file's own buffer, so writing to its handle
    // directly is safe; commit still syncs the disk and renames.
    if (file.handle() < 0 || !WritePieces(file.handle(), pieces)) {
        error = "Write file failed.";
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = "Write file failed.";
        return false;
    }
    return true;
}

bool WriteScratchFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
    QFile file(NativePath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        error = "Cannot create file \"" + path + "\". " + file.errorString().toStdString();
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.flush()) {
        error = "Write file failed.";
        file.remove();
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, Bytes& out, std::string& error, uint64_t maxSize) {
    QFile file(NativePath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "Cannot open file \"" + path + "\". " + file.errorString().toStdString();
        return false;
    }
    const qint64 size = file.size();
    if (size < 0 || static_cast<uint64_t>(size) > maxSize) {
        error = "The file \"" + path + "\" is too large.";
        return false;
    }
    out.resize(static_cast<size_t>(size));
    if (size > 0 && file.read(reinterpret_cast<char*>(out.data()), size) != size) {
        error = "Read file failed: \"" + path + "\". " + file.errorString().toStdString();
        out.clear();
        return false;
    }
    return true;
}

}  // namespace tavrin
