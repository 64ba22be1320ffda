#pragma once
// A DIB icon page of side x side at bits per pixel whose colour table,
// pixels and mask are random bytes from seed: pages that never compare
// equal and cost a real decode.

#include "platform/ByteReader.h"

#include <random>

namespace tavrin {

inline Bytes RandomPage(int side, int bits, uint32_t seed) {
    const int row = ((side * bits + 31) / 32) * 4;
    const int mask = ((side + 31) / 32) * 4;
    const int table = bits <= 8 ? (1 << bits) * 4 : 0;
    Bytes page(static_cast<size_t>(40 + table + (row + mask) * side), 0);
    PutU32At(&page[0], 40);
    PutU32At(&page[4], static_cast<uint32_t>(side));
    PutU32At(&page[8], static_cast<uint32_t>(side * 2));
    PutU16At(&page[12], 1);
    PutU16At(&page[14], static_cast<uint16_t>(bits));
    std::mt19937 random(seed);
    for (size_t i = 40; i < page.size(); ++i) page[i] = static_cast<uint8_t>(random());
    return page;
}

}  // namespace tavrin
