// Pixel-depth conversions of whole records.

#include "Records.h"

#include <algorithm>
#include <cstring>

using namespace tavrin::kxgraph;

namespace tavrin::kxgraph {

namespace {

// A record is usable for the row walks below only with a row table and both sides in
// 1..KX_MAX_SIDE; single rows may still be null, so callers skip them.
bool Consistent(const INFOSTR* info) {
    return info != nullptr && info->pp_line_addr != nullptr && info->width > 0 && info->height > 0 &&
           info->width <= KX_MAX_SIDE && info->height <= KX_MAX_SIDE;
}

// Bit i moves to bit 7-i: 0x01 becomes 0x80 and 0xC0 becomes 0x03.
uint8_t ReverseBits(uint8_t b) {
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1u << i)) r = static_cast<uint8_t>(r | (0x80u >> i));
    return r;
}

// Applies op to every byte of the used part of each row.
template <typename Op>
void ForEachByte(INFOSTR* info, uint32_t bits, Op op) {
    // A record of any other depth is left as it is, without an error.
    if (!Consistent(info) || info->bitcount != bits) return;
    // The used bytes are rounded up and figured in 64 bits: width 10 at 1 bit gives (10+7)/8 = 2
    // bytes. The row's padding past them is never touched.
    const uint32_t used = static_cast<uint32_t>((uint64_t(info->width) * bits + 7) / 8);
    for (uint32_t y = 0; y < info->height; ++y) {
        uint8_t* row = info->pp_line_addr[y];
        if (row == nullptr) continue;
        for (uint32_t i = 0; i < used; ++i) row[i] = op(row[i]);
    }
}

// A new record like info (kept values, play order, blocks are not carried:
// the caller keeps using info for those until it frees it).
INFOSTR* NewLike(const INFOSTR* info, uint32_t bits) {
    INFOSTR* out = isirw_alloc_INFOSTR();
    if (out == nullptr) return nullptr;
    out->imgtype = info->imgtype;
    out->imgformat = info->imgformat;
    out->compression = info->compression;
    out->time = info->time;
    out->colorkey = info->colorkey;
    out->data_state = info->data_state;
    // AllocPixels reports failure by throwing; the half-built record is freed here so the C
    // callers get null rather than an exception.
    try {
        AllocPixels(*out, info->width, info->height, bits);
    } catch (...) {
        isirw_free_INFOSTR(out);
        return nullptr;
    }
    return out;
}

// Moves the play order and block chain from old to out, so that freeing
// the old record leaves them alive.
void TakeOver(INFOSTR* out, INFOSTR* old) {
    out->imgnumbers = old->imgnumbers;
    out->psubimg = old->psubimg;
    out->play_number = old->play_number;
    out->play_order = old->play_order;
    // The old record's pointers are cleared so that freeing it does not free the chain that out
    // now shares.
    old->psubimg = nullptr;
    old->play_order = nullptr;
    old->play_number = 0;
    // Each block's parent is pointed at the new record.
    for (SUBIMGBLOCK* b = out->psubimg; b != nullptr; b = b->next) b->parents = out;
}

// Widens packed palette indices from lowBits..highBits to outBits. The palette is copied whole and
// its count capped at 1 << outBits (16 for a 3-bit source). Returns null on bad input or a failed
// allocation, leaving info untouched. On success, info keeps its pixels but has lost its play
// order and blocks.
INFOSTR* ToIndexed(INFOSTR* info, uint32_t lowBits, uint32_t highBits, uint32_t outBits) {
    if (!Consistent(info) || info->bitcount < lowBits || info->bitcount > highBits) return nullptr;
    INFOSTR* out = NewLike(info, outBits);
    if (out == nullptr) return nullptr;
    out->pal_count = std::min<uint32_t>(info->pal_count, 1u << outBits);
    std::memcpy(out->palette, info->palette, sizeof(out->palette));
    for (uint32_t y = 0; y < info->height; ++y) {
        const uint8_t* row = info->pp_line_addr[y];
        if (row == nullptr) continue;
        for (uint32_t x = 0; x < info->width; ++x)
            PutPackedIndex(out->pp_line_addr[y], x, outBits, PackedIndex(row, x, info->bitcount));
    }
    TakeOver(out, info);
    return out;
}

// At 16 bits this packs RGB565 from the top 5, 6 and 5 bits of red, green and blue, low byte
// first. For example, 0xFF8040 gives 0xF800|0x400|0x08 = 0xFC08, stored as 08 FC. Otherwise the
// bytes are stored blue, green, red, with alpha fourth only at 32 bits.
void PutRgb(uint8_t* p, uint32_t argb, uint32_t bits) {
    if (bits == 16) {
        const uint32_t v = ((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) | ((argb >> 3) & 0x001F);
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        return;
    }
    p[0] = static_cast<uint8_t>(argb);
    p[1] = static_cast<uint8_t>(argb >> 8);
    p[2] = static_cast<uint8_t>(argb >> 16);
    if (bits == 32) p[3] = static_cast<uint8_t>(argb >> 24);
}

INFOSTR* ToDirect(INFOSTR* info, uint32_t lowBits, uint32_t highBits, uint32_t outBits) {
    if (!Consistent(info) || info->bitcount < lowBits || info->bitcount > highBits) return nullptr;
    INFOSTR* out = NewLike(info, outBits);
    if (out == nullptr) return nullptr;
    // The masks describe the layout PutRgb writes.
    if (outBits == 16) {
        out->r_mask = 0xF800;
        out->g_mask = 0x07E0;
        out->b_mask = 0x001F;
    } else {
        out->r_mask = 0xFF0000;
        out->g_mask = 0xFF00;
        out->b_mask = 0xFF;
        out->a_mask = outBits == 32 ? 0xFF000000u : 0;
    }
    // PixelAt decodes each source pixel through this view into an ARGB word.
    const ImageView view = ViewOf(*info);
    const uint32_t bytes = outBits / 8;
    for (uint32_t y = 0; y < info->height; ++y) {
        const uint8_t* row = info->pp_line_addr[y];
        if (row == nullptr) continue;
        for (uint32_t x = 0; x < info->width; ++x)
            PutRgb(out->pp_line_addr[y] + uint64_t(x) * bytes, PixelAt(view, row, x), outBits);
    }
    TakeOver(out, info);
    return out;
}

// Works on anything with the record's pixel fields, so both INFOSTR and SUBIMGBLOCK. It assumes
// the rows lie contiguously from p_bit_data, RowStride bytes apart. With an odd height the middle
// row stays in place.
template <typename Record>
void FlipRows(Record& r) {
    if (r.p_bit_data == nullptr || r.pp_line_addr == nullptr || r.height == 0) return;
    const uint32_t stride = RowStride(r.width, r.bitcount);
    std::vector<uint8_t> top(stride);
    for (uint32_t y = 0; y < r.height / 2; ++y) {
        uint8_t* a = r.p_bit_data + uint64_t(y) * stride;
        uint8_t* b = r.p_bit_data + uint64_t(r.height - 1 - y) * stride;
        std::memcpy(top.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, top.data(), stride);
    }
    // Memory now holds the bottom row first; row addresses still count
    // from the top.
    for (uint32_t y = 0; y < r.height; ++y) r.pp_line_addr[y] = r.p_bit_data + uint64_t(r.height - 1 - y) * stride;
    // Marks the rows as stored bottom-up; _v_conv uses this to leave the record alone on a later
    // call.
    r.order = 1;
}

}  // namespace
}  // namespace tavrin::kxgraph

extern "C" {

// Reverses each byte of a 1-bit record so that its first pixel moves from the high bit to the low
// bit, or back.
void _1_to_cross(INFOSTR* info) { ForEachByte(info, 1, ReverseBits); }

void _4_to_cross(INFOSTR* info) {
    // Swaps the two 4-bit pixels of each byte: 0x12 becomes 0x21.
    ForEachByte(info, 4, [](uint8_t b) { return static_cast<uint8_t>((b << 4) | (b >> 4)); });
}

// Each wrapper fixes the accepted source depths; _23to4 takes 2- or 3-bit records, for example.
INFOSTR* _23to4(INFOSTR* info) { return ToIndexed(info, 2, 3, 4); }
INFOSTR* _567to8(INFOSTR* info) { return ToIndexed(info, 5, 7, 8); }
INFOSTR* _9_10_11_12_13_14_15to16(INFOSTR* info) { return ToDirect(info, 9, 16, 16); }
INFOSTR* _17_18_19_20_21_22_23to24(INFOSTR* info) { return ToDirect(info, 17, 24, 24); }
INFOSTR* _25_26_27_28_29_30_31to32(INFOSTR* info) { return ToDirect(info, 25, 32, 32); }

// Flips the record and each block still in top-down order, so calling it again changes nothing.
void _v_conv(INFOSTR* info) {
    if (info == nullptr || info->order != 0) return;
    FlipRows(*info);
    for (SUBIMGBLOCK* b = info->psubimg; b != nullptr; b = b->next)
        if (b->order == 0) FlipRows(*b);
}

}  // extern "C"
