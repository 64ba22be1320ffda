/*
 * Bounds-checked little-endian reads over a borrowed span, plus writers that append to or patch
 * byte buffers little-endian. Each read method calls Require first, which raises ReadError
 * carrying the offset before any byte is touched.
 */
#include "ByteReader.h"

#include "Messages.h"

#include <cstring>

namespace tavrin {

ReadError::ReadError(const std::string& message, uint64_t offset)
    : Error(message, "offset " + std::to_string(offset)), offset_(offset) {}

bool ByteReader::Has(uint64_t offset, uint64_t length) const {
    const uint64_t size = bytes_.size();
    // Comparing length with size - offset instead of offset + length avoids wrap-around: with size
    // 10 and offset 8, a length near 2^64 would wrap the sum to a small number but still fails
    // here. Testing offset <= size first keeps the subtraction from underflowing.
    return offset <= size && length <= size - offset;
}

void RequireRange(uint64_t offset, uint64_t length, uint64_t size) {
    if (offset > size || length > size - offset) throw ReadError(msg::UnexpectedEnd(offset, length, size), offset);
}

void ByteReader::Require(uint64_t offset, uint64_t length) const { RequireRange(offset, length, bytes_.size()); }

uint8_t ByteReader::U8(uint64_t offset) const {
    Require(offset, 1);
    return bytes_[offset];
}

uint16_t ByteReader::U16(uint64_t offset) const {
    Require(offset, 2);
    // Low byte first: the bytes 34 12 give 0x1234.
    return static_cast<uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
}

uint32_t ByteReader::U32(uint64_t offset) const {
    Require(offset, 4);
    return static_cast<uint32_t>(bytes_[offset]) | (static_cast<uint32_t>(bytes_[offset + 1]) << 8) |
           (static_cast<uint32_t>(bytes_[offset + 2]) << 16) | (static_cast<uint32_t>(bytes_[offset + 3]) << 24);
}

uint64_t ByteReader::U64(uint64_t offset) const {
    Require(offset, 8);
    // The whole 8 bytes are checked up front, so a short buffer fails at offset rather than
    // partway through the second half.
    return static_cast<uint64_t>(U32(offset)) | (static_cast<uint64_t>(U32(offset + 4)) << 32);
}

std::span<const uint8_t> ByteReader::Slice(uint64_t offset, uint64_t length) const {
    Require(offset, length);
    // The span points into the reader's buffer and is valid only while that buffer lives.
    return bytes_.subspan(offset, length);
}

void PutU8(Bytes& out, uint8_t v) { out.push_back(v); }

void PutU16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(Bytes& out, uint32_t v) {
    PutU16(out, static_cast<uint16_t>(v & 0xFFFF));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}

void PutU16At(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v & 0xFF);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void PutU32At(uint8_t* at, uint32_t v) {
    PutU16At(at, static_cast<uint16_t>(v & 0xFFFF));
    PutU16At(at + 2, static_cast<uint16_t>(v >> 16));
}

}  // namespace tavrin
