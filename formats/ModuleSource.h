#pragma once
// Where a module's bytes come from: the whole file in memory, or the file
// itself, read range by range as the resource walk asks for it. Either way
// a reader gets the bytes it asked for as a ByteReader, and a range that
// does not lie in the file raises ReadError before anything is read.

#include "platform/ByteReader.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

namespace tavrin {

class PageSource;
class SharedFile;

struct FileRange {
    uint64_t offset = 0;
    uint64_t length = 0;
};

class ModuleSource {
public:
    virtual ~ModuleSource() = default;

    virtual uint64_t Size() const = 0;
    bool Has(uint64_t offset, uint64_t length) const { return offset <= Size() && length <= Size() - offset; }
    // Raises ReadError unless [offset, offset + length) lies in the file.
    void Require(uint64_t offset, uint64_t length) const { RequireRange(offset, length, Size()); }

    // The bytes [offset, offset + length), valid as long as the source.
    virtual ByteReader Range(uint64_t offset, uint64_t length) const = 0;
    // The bytes from offset to the end of the file, or at most length of them.
    ByteReader UpTo(uint64_t offset, uint64_t length) const;

    uint8_t U8(uint64_t offset) const { return Range(offset, 1).U8(0); }
    uint16_t U16(uint64_t offset) const { return Range(offset, 2).U16(0); }
    uint32_t U32(uint64_t offset) const { return Range(offset, 4).U32(0); }

    // Hands the bytes of every range (each checked to lie in the file) to
    // use(index, bytes), in whatever order reads them fastest. The bytes are
    // valid only during the call.
    using RangeUser = std::function<void(size_t, std::span<const uint8_t>)>;
    virtual void ReadEach(std::span<const FileRange> ranges, const RangeUser& use) const = 0;

    // Where pages may be left to be read later (Icon::AddStoredImage): the
    // open file, shared with them; null when the bytes are in memory.
    virtual std::shared_ptr<const PageSource> Pages() const { return nullptr; }
};

// A file's bytes already in memory; they must outlive the source.
class MemorySource : public ModuleSource {
public:
    explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    explicit MemorySource(const ByteReader& bytes) : bytes_(bytes) {}

    uint64_t Size() const override { return bytes_.Size(); }
    ByteReader Range(uint64_t offset, uint64_t length) const override { return bytes_.Sub(offset, length); }
    void ReadEach(std::span<const FileRange> ranges, const RangeUser& use) const override;

private:
    ByteReader bytes_;
};

// A file read on demand with pread. Small reads (headers, directories) go
// through a cache of aligned blocks; ReadEach reads neighbouring ranges
// together in large runs. A file that gets shorter while it is read raises
// ReadError rather than handing out bytes that are not there.
class FileSource : public ModuleSource {
public:
    FileSource() = default;
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    // Throws FileError when the file cannot be opened or is larger than maxSize.
    void Open(const std::string& path, uint64_t maxSize = uint64_t(1) << 31);

    uint64_t Size() const override { return size_; }
    ByteReader Range(uint64_t offset, uint64_t length) const override;
    void ReadEach(std::span<const FileRange> ranges, const RangeUser& use) const override;
    std::shared_ptr<const PageSource> Pages() const override;

private:
    const Bytes& Block(uint64_t index) const;

    std::shared_ptr<const SharedFile> file_;
    uint64_t size_ = 0;
    mutable std::unordered_map<uint64_t, Bytes> blocks_;  // by block index
    mutable uint64_t lastIndex_ = ~uint64_t(0);           // the block read last, for runs of small reads
    mutable const Bytes* lastBlock_ = nullptr;
    mutable std::deque<Bytes> spans_;  // ranges that cross a block boundary
    mutable uint64_t spanBytes_ = 0;   // their total size
    mutable Bytes whole_;              // the whole file, once spans would outgrow it
};

}  // namespace tavrin
