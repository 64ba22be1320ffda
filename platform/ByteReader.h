#pragma once
// The one way to read untrusted bytes: every read is checked against the
// buffer, offsets are 64-bit and checked for overflow before use, and values
// are assembled little-endian byte by byte (never by casting structs).

#include "Error.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavrin {

using Bytes = std::vector<uint8_t>;

// A read that would leave the buffer. Carries the offending offset so that
// parsers can report where a file went wrong.
class ReadError : public Error {
public:
    ReadError(const std::string& message, uint64_t offset);
    uint64_t Offset() const { return offset_; }

private:
    uint64_t offset_;
};

// Raises ReadError unless [offset, offset + length) lies within size bytes.
void RequireRange(uint64_t offset, uint64_t length, uint64_t size);

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    ByteReader(const void* data, size_t size) : bytes_(static_cast<const uint8_t*>(data), size) {}

    uint64_t Size() const { return bytes_.size(); }
    std::span<const uint8_t> All() const { return bytes_; }

    // True when [offset, offset + length) lies inside the buffer.
    bool Has(uint64_t offset, uint64_t length) const;

    uint8_t U8(uint64_t offset) const;
    uint16_t U16(uint64_t offset) const;
    uint32_t U32(uint64_t offset) const;
    int16_t I16(uint64_t offset) const { return static_cast<int16_t>(U16(offset)); }
    int32_t I32(uint64_t offset) const { return static_cast<int32_t>(U32(offset)); }
    uint64_t U64(uint64_t offset) const;

    // The bytes [offset, offset + length); throws when they are not all there.
    std::span<const uint8_t> Slice(uint64_t offset, uint64_t length) const;
    // A reader over Slice(offset, length), with offsets relative to it.
    ByteReader Sub(uint64_t offset, uint64_t length) const { return ByteReader(Slice(offset, length)); }

private:
    void Require(uint64_t offset, uint64_t length) const;

    std::span<const uint8_t> bytes_;
};

// Little-endian writers for building byte images in memory.
void PutU8(Bytes& out, uint8_t v);
void PutU16(Bytes& out, uint16_t v);
void PutU32(Bytes& out, uint32_t v);
void PutU16At(uint8_t* at, uint16_t v);
void PutU32At(uint8_t* at, uint32_t v);

}  // namespace tavrin
