#pragma once
// Builds animated cursor files (RIFF "ACON") chunk by chunk inside tests,
// so that each can say what a test needs it to, true or not.

#include "platform/ByteReader.h"

#include <vector>

namespace tavrin::testani {

inline Bytes Chunk(const char* tag, const Bytes& data) {
    Bytes out(tag, tag + 4);
    PutU32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() % 2 != 0) out.push_back(0);
    return out;
}

// An "anih" chunk; flags 1: the frames are icon streams, 2: "seq " gives the order.
inline Bytes Anih(uint32_t frames, uint32_t steps, uint32_t rate, uint32_t flags = 1) {
    Bytes out;
    for (uint32_t v : {36u, frames, steps, 0u, 0u, 0u, 0u, rate, flags}) PutU32(out, v);
    return Chunk("anih", out);
}

// A "seq " or "rate" chunk.
inline Bytes Table(const char* tag, const std::vector<uint32_t>& values) {
    Bytes out;
    for (uint32_t v : values) PutU32(out, v);
    return Chunk(tag, out);
}

// The "LIST" "fram" chunk of the frames, each an "icon" chunk.
inline Bytes Frames(const std::vector<Bytes>& frames) {
    Bytes list{'f', 'r', 'a', 'm'};
    for (const Bytes& f : frames) {
        const Bytes chunk = Chunk("icon", f);
        list.insert(list.end(), chunk.begin(), chunk.end());
    }
    return Chunk("LIST", list);
}

inline Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body{'A', 'C', 'O', 'N'};
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return Chunk("RIFF", body);
}

}  // namespace tavrin::testani
