#pragma once
// SharedFile: one open file, read with pread (from any thread), shared by
// whatever still needs its bytes: the module reader while it walks the
// file, and the pages of a library left in the file (Icon::AddStoredImage)
// for as long as any of them is unread. Holding the file open keeps the
// bytes that were opened even when the file is replaced or removed; a
// write into the file itself shows in its size or modification time, and
// a page read after that fails with a message rather than handing out
// other bytes.

#include "model/PageSource.h"

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>

namespace tavrin {

class SharedFile : public PageSource {
public:
    // Throws FileError when the file cannot be opened (a folder cannot) or
    // is larger than maxSize.
    SharedFile(const std::string& path, uint64_t maxSize);
    ~SharedFile() override;
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;

    uint64_t Size() const { return size_; }
    // Exactly length bytes from offset into into; raises ReadError when the
    // file ends first (msg::kFileGotShorter) or the read fails.
    void ReadExactly(uint64_t offset, uint8_t* into, uint64_t length) const;

    // PageSource: the bytes, once the file is seen unchanged since it was
    // opened (else Error msg::kFileChangedWhileOpen).
    Bytes Read(uint64_t offset, uint64_t length) const override;

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    timespec modified_{};
};

}  // namespace tavrin
