#pragma once
// KxGraph readers take file names: fuzz input goes into an in-memory file
// (memfd) whose /proc/self/fd path the reader opens.

#include "kxgraph/kxgraph.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace tavrin {

namespace kxfuzz {

class MemoryFile {
public:
    MemoryFile(const uint8_t* data, size_t size) : fd_(memfd_create("kxfuzz", 0)) {
        if (fd_ < 0) return;
        for (size_t done = 0; done < size;) {
            const ssize_t n = write(fd_, data + done, size - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~MemoryFile() {
        if (fd_ >= 0) close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    const char* Path() const { return path_.c_str(); }

private:
    int fd_;
    std::string path_;
};

// Loads the input with load; frees the record and returns the code.
inline int LoadAndFree(IRWP_LOAD load, const uint8_t* data, size_t size) {
    MemoryFile file(data, size);
    INFOSTR* info = isirw_alloc_INFOSTR();
    const int code = load(file.Path(), info);
    isirw_free_INFOSTR(info);
    return code;
}

// A scratch output path in the temporary folder, one per process.
inline std::string ScratchPath(const char* ext) { return "/tmp/kxfuzz-" + std::to_string(getpid()) + "." + ext; }

}  // namespace kxfuzz

}  // namespace tavrin
