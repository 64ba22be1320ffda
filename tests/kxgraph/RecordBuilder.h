#pragma once
// Fills KxGraph records by hand for tests, in malloc'd memory that the
// library's isirw_free_INFOSTR releases.

#include "kxgraph/kxgraph.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace tavrin {

namespace records {

// A record the library allocated, freed with everything it points to.
struct FreeRecord {
    void operator()(INFOSTR* r) const { isirw_free_INFOSTR(r); }
};
using Record = std::unique_ptr<INFOSTR, FreeRecord>;

// Pixel data for rows given top first as unpadded bytes, stored in memory
// top row first for order 0 and bottom row first otherwise.
template <typename Block>
void SetPixels(Block& r, uint32_t width, uint32_t bits, uint32_t order, const std::vector<std::vector<uint8_t>>& rows) {
    const auto height = static_cast<uint32_t>(rows.size());
    const uint32_t stored = bits <= 8 ? bits : (bits + 7) / 8 * 8;
    const uint32_t stride = (stored * width + 31) / 32 * 4;
    r.width = width;
    r.height = height;
    r.bitcount = bits;
    r.order = order;
    r.p_bit_data = static_cast<uint8_t*>(std::calloc(height, stride));
    r.pp_line_addr = static_cast<uint8_t**>(std::calloc(height, sizeof(uint8_t*)));
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = r.p_bit_data + (order == 0 ? y : height - 1 - y) * stride;
        std::memcpy(row, rows[y].data(), std::min<size_t>(rows[y].size(), stride));
        r.pp_line_addr[y] = row;
    }
}

template <typename Block>
void SetMasks(Block& r, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha = 0) {
    r.r_mask = red;
    r.g_mask = green;
    r.b_mask = blue;
    r.a_mask = alpha;
}

template <typename Block>
void SetPalette(Block& r, const std::vector<uint32_t>& colours) {
    r.pal_count = static_cast<uint32_t>(colours.size());
    std::copy(colours.begin(), colours.end(), r.palette);
}

}  // namespace records

}  // namespace tavrin
