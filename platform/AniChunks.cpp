#include "AniChunks.h"

#include <cstring>

namespace tavrin {

namespace {

constexpr uint64_t kRiffHeaderSize = 12;
constexpr uint64_t kChunkHeaderSize = 8;

bool IsTag(const ByteReader& r, uint64_t offset, const char* tag) {
    return r.Has(offset, 4) && std::memcmp(r.Slice(offset, 4).data(), tag, 4) == 0;
}

std::vector<uint32_t> U32Table(const ByteReader& chunk) {
    std::vector<uint32_t> table;
    table.reserve(chunk.Size() / 4);
    for (uint64_t at = 0; at + 4 <= chunk.Size(); at += 4) table.push_back(chunk.U32(at));
    return table;
}

// Calls take(at, chunk) for each chunk of r from first on; false when a
// chunk runs past the end of r, which is then the last, cut at the end (so
// that the whole frames of a cut "fram" list are kept). Chunks are padded
// to even sizes.
template <typename Take>
bool ForEachChunk(const ByteReader& r, uint64_t first, Take take) {
    for (uint64_t at = first; at + kChunkHeaderSize <= r.Size();) {
        const uint32_t size = r.U32(at + 4);
        if (!r.Has(at + kChunkHeaderSize, size)) {
            take(at, r.Sub(at + kChunkHeaderSize, r.Size() - at - kChunkHeaderSize));
            return false;
        }
        take(at, r.Sub(at + kChunkHeaderSize, size));
        at += kChunkHeaderSize + uint64_t(size) + (size & 1);
    }
    return true;
}

}  // namespace

bool IsAniFile(std::span<const uint8_t> file) {
    const ByteReader r(file);
    return IsTag(r, 0, "RIFF") && IsTag(r, 8, "ACON");
}

AniChunks ReadAniChunks(std::span<const uint8_t> file) {
    if (!IsAniFile(file)) throw ReadError("not a RIFF ACON file", 0);
    const ByteReader r(file);
    AniChunks chunks;
    const bool fileWhole = ForEachChunk(r, kRiffHeaderSize, [&](uint64_t at, const ByteReader& chunk) {
        if (IsTag(r, at, "anih")) {
            if (chunk.Size() < kAniHeaderSize) throw ReadError("short anih", at);
            chunks.header = chunk;
        } else if (IsTag(r, at, "LIST") && IsTag(chunk, 0, "fram")) {
            const bool listWhole = ForEachChunk(chunk, 4, [&](uint64_t in, const ByteReader& frame) {
                // A cut frame is no frame.
                const bool whole = frame.Size() == chunk.U32(in + 4);
                if (IsTag(chunk, in, "icon") && whole) chunks.frames.push_back(frame.All());
            });
            chunks.truncated = chunks.truncated || !listWhole;
        } else if (IsTag(r, at, "seq ")) {
            chunks.sequence = U32Table(chunk);
        } else if (IsTag(r, at, "rate")) {
            chunks.rates = U32Table(chunk);
        }
    });
    chunks.truncated = chunks.truncated || !fileWhole;
    return chunks;
}

}  // namespace tavrin
