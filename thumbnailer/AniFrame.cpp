#include "AniFrame.h"

#include "platform/ByteReader.h"

#include <cstring>

namespace tavrin {

namespace {

bool IsTag(const ByteReader& r, uint64_t offset, const char* tag) {
    return r.Has(offset, 4) && std::memcmp(r.Slice(offset, 4).data(), tag, 4) == 0;
}

// The first "icon" chunk of a LIST "fram" chunk, or an empty span.
std::span<const uint8_t> FirstIconChunk(const ByteReader& list) {
    for (uint64_t at = 4; at + 8 <= list.Size();) {
        const uint32_t size = list.U32(at + 4);
        if (IsTag(list, at, "icon")) return list.Slice(at + 8, size);
        at += 8 + uint64_t(size) + (size & 1);
    }
    return {};
}

}  // namespace

std::span<const uint8_t> FirstAniFrame(std::span<const uint8_t> file) {
    const ByteReader r(file);
    if (!IsTag(r, 0, "RIFF") || !IsTag(r, 8, "ACON")) return {};
    try {
        for (uint64_t at = 12; at + 8 <= r.Size();) {
            const uint32_t size = r.U32(at + 4);
            if (IsTag(r, at, "LIST") && r.Has(at + 8, size) && IsTag(r, at + 8, "fram"))
                return FirstIconChunk(r.Sub(at + 8, size));
            at += 8 + uint64_t(size) + (size & 1);
        }
    } catch (const ReadError&) {
    }
    return {};
}

}  // namespace tavrin
