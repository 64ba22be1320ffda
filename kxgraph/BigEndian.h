/*
 * Reads 16- and 32-bit big-endian values from a ByteReader, high byte first, and appends them to a
 * byte vector in the same order. Writing a value with PutBE32 and reading it back with BE32 at the
 * same offset gives the value back.
 */
#pragma once
// Big-endian fields over the bounded reader, and writers for them.

#include "platform/ByteReader.h"

namespace tavrin::kxgraph {

inline uint16_t BE16(const ByteReader& r, uint64_t at) { return static_cast<uint16_t>((r.U8(at) << 8) | r.U8(at + 1)); }
inline uint32_t BE32(const ByteReader& r, uint64_t at) { return (uint32_t(BE16(r, at)) << 16) | BE16(r, at + 2); }

inline void PutBE16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
inline void PutBE32(Bytes& out, uint32_t v) {
    PutBE16(out, static_cast<uint16_t>(v >> 16));
    PutBE16(out, static_cast<uint16_t>(v));
}

}  // namespace tavrin::kxgraph
