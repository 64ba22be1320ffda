/*
 * Opens the file once, records its size and modification time, and serves every later read with
 * pread at an explicit offset, so no shared file position moves between calls from different
 * threads. Read compares a fresh fstat with the recorded size and time before each read, then
 * checks the range against the recorded size and fills a new buffer through ReadExactly, which
 * loops until every requested byte has arrived.
 */
#include "SharedFile.h"

#include "platform/Messages.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {

SharedFile::SharedFile(const std::string& path, uint64_t maxSize) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    // Once the descriptor is open, any refusal here, a folder included, is reported with EISDIR,
    // because errno then says nothing about the open itself.
    if (fd_ < 0 || ::fstat(fd_, &status) != 0 || S_ISDIR(status.st_mode)) {
        const int error = fd_ < 0 ? errno : EISDIR;
        if (fd_ >= 0) ::close(fd_);
        throw FileError(msg::CannotOpenFile(path, std::strerror(error)), path);
    }
    // The descriptor is closed before throwing, because the destructor does not run when a
    // constructor throws.
    if (status.st_size < 0 || static_cast<uint64_t>(status.st_size) > maxSize) {
        ::close(fd_);
        throw FileError(msg::FileTooLarge(path), path);
    }
    size_ = static_cast<uint64_t>(status.st_size);
    modified_ = status.st_mtim;
}

SharedFile::~SharedFile() { ::close(fd_); }

void SharedFile::ReadExactly(uint64_t offset, uint8_t* into, uint64_t length) const {
    while (length > 0) {
        const ssize_t got = ::pread(fd_, into, length, static_cast<off_t>(offset));
        // A read interrupted by a signal is retried with the same offset and length.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw ReadError(msg::ReadFileFailed(std::strerror(errno)), offset);
        // Zero bytes before length is met means the file now ends earlier than it did when opened.
        if (got == 0) throw ReadError(msg::kFileGotShorter, offset);
        into += got;
        offset += static_cast<uint64_t>(got);
        length -= static_cast<uint64_t>(got);
    }
}

Bytes SharedFile::Read(uint64_t offset, uint64_t length) const {
    struct stat status {};
    // Seconds and nanoseconds must both match, so a rewrite that keeps the same size within the
    // same second is still noticed.
    if (::fstat(fd_, &status) != 0 || static_cast<uint64_t>(status.st_size) != size_ ||
        status.st_mtim.tv_sec != modified_.tv_sec || status.st_mtim.tv_nsec != modified_.tv_nsec)
        throw Error(msg::kFileChangedWhileOpen);
    RequireRange(offset, length, size_);
    Bytes bytes(length);
    ReadExactly(offset, bytes.data(), length);
    return bytes;
}

}  // namespace tavrin
