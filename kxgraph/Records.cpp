/*
 * Manages the C records' pixel memory and converts between decoded Frames and records. StoreFrames
 * turns a reader's frames into a record. It picks an indexed depth for a lone opaque frame with a
 * usable palette; otherwise the main image and every chained SUBIMGBLOCK share one depth of 24 or
 * 32 bits. SavableView and LoadFrame go the other way for writers, reading any supported depth
 * through PixelAt. Pixel memory comes from calloc and is released with free, and result codes come
 * from the exception types through ResultCodeOf.
 */
#include "Records.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

namespace tavrin::kxgraph {

// thread_local, so each thread sees only the message of its own last failure.
std::string& LastFileFailure() {
    thread_local std::string message;
    return message;
}

int ResultCodeOf(const Error& e) {
    // FileContentError must be tested before CodecError, from which it derives. In the other order
    // its code would be returned without keeping its message.
    if (const auto* content = dynamic_cast<const FileContentError*>(&e)) {
        LastFileFailure() = e.what();
        return content->code;
    }
    if (const auto* codec = dynamic_cast<const CodecError*>(&e)) return codec->code;
    if (dynamic_cast<const FileError*>(&e)) {
        LastFileFailure() = e.what();
        return ER_FILERWERR;
    }
    return ER_BADIMAGE;
}

// Any alpha byte other than 0xFF counts, even an almost opaque one. An empty frame has no alpha.
bool Frame::HasAlpha() const {
    for (uint32_t p : argb)
        if ((p >> 24) != 0xFF) return true;
    return false;
}

void CheckSize(uint64_t width, uint64_t height) {
    if (width == 0 || height == 0 || width > KX_MAX_SIDE || height > KX_MAX_SIDE || width * height > KX_MAX_PIXELS)
        throw CodecError(ER_BADIMAGE, "implausible image size");
}

// Rows are padded to a multiple of 4 bytes. Width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12
// bytes. Width 3 at 4 bits gives (12 + 31) / 32 * 4 = 4. Width 33 at 1 bit gives 8.
uint32_t RowStride(uint32_t width, uint32_t bits) {
    // Pixels above 8 bits take whole bytes.
    const uint64_t stored = bits <= 8 ? bits : (uint64_t(bits) + 7) / 8 * 8;
    return static_cast<uint32_t>(((stored * width + 31) / 32) * 4);
}

ImageView ViewOf(const INFOSTR& info) {
    return {info.width,  info.height, info.bitcount,  info.order,   info.r_mask,      info.g_mask,
            info.b_mask, info.a_mask, info.pal_count, info.palette, info.pp_line_addr};
}

ImageView ViewOf(const SUBIMGBLOCK& block) {
    return {block.width,  block.height, block.bitcount,  block.order,   block.r_mask,      block.g_mask,
            block.b_mask, block.a_mask, block.pal_count, block.palette, block.pp_line_addr};
}

namespace {

template <typename Record>
void AllocPixelsOf(Record& r, uint32_t width, uint32_t height, uint32_t bits) {
    // Freeing comes first, so a failed size check or a failed allocation leaves the record with no
    // pixels rather than stale ones. calloc zeroes the data, so every pixel starts at index or
    // value 0.
    FreePixels(r);
    CheckSize(width, height);
    const uint64_t stride = RowStride(width, bits);
    auto* data = static_cast<uint8_t*>(std::calloc(height, stride));
    auto* rows = static_cast<uint8_t**>(std::calloc(height, sizeof(uint8_t*)));
    if (data == nullptr || rows == nullptr) {
        std::free(data);
        std::free(rows);
        throw CodecError(ER_MEMORYERR, "out of memory");
    }
    // All row pointers point into the one block, top row first.
    for (uint32_t y = 0; y < height; ++y) rows[y] = data + y * stride;
    r.p_bit_data = data;
    r.pp_line_addr = rows;
    r.width = width;
    r.height = height;
    r.bitcount = bits;
    r.order = 0;
}

template <typename Record>
void FreePixelsOf(Record& r) {
    std::free(r.p_bit_data);
    std::free(r.pp_line_addr);
    // The pointers are nulled, and free of null does nothing, so freeing a record twice is
    // harmless.
    r.p_bit_data = nullptr;
    r.pp_line_addr = nullptr;
}

// The 8-bit value of the channel that mask selects.
uint32_t Channel(uint32_t value, uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const uint32_t max = mask >> shift;
    const uint32_t v = (value & mask) >> shift;
    return max == 0xFF ? v : static_cast<uint32_t>(uint64_t(v) * 255 / max);
}

// bits must be 24 or 32. Bytes are stored blue, green, red and then alpha, so reading them
// little-endian through the masks set here returns the same pixel.
template <typename Record>
void StoreFrame(Record& r, const Frame& frame, uint32_t bits) {
    AllocPixelsOf(r, frame.width, frame.height, bits);
    r.r_mask = 0xFF0000;
    r.g_mask = 0xFF00;
    r.b_mask = 0xFF;
    r.a_mask = bits == 32 ? 0xFF000000u : 0;
    r.pal_count = 0;
    r.colorkey = -1;
    const uint32_t bytes = bits / 8;
    for (uint32_t y = 0; y < frame.height; ++y) {
        uint8_t* row = r.pp_line_addr[y];
        const uint32_t* src = frame.argb.data() + uint64_t(y) * frame.width;
        for (uint32_t x = 0; x < frame.width; ++x) {
            const uint32_t p = src[x];
            uint8_t* out = row + uint64_t(x) * bytes;
            out[0] = static_cast<uint8_t>(p);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p >> 16);
            if (bytes == 4) out[3] = static_cast<uint8_t>(p >> 24);
        }
    }
}

}  // namespace

void AllocPixels(INFOSTR& info, uint32_t width, uint32_t height, uint32_t bits) {
    AllocPixelsOf(info, width, height, bits);
}
void AllocPixels(SUBIMGBLOCK& block, uint32_t width, uint32_t height, uint32_t bits) {
    AllocPixelsOf(block, width, height, bits);
}
void FreePixels(INFOSTR& info) { FreePixelsOf(info); }
void FreePixels(SUBIMGBLOCK& block) { FreePixelsOf(block); }

// Bit i of the index is bit x * bits + i of the row, counted from the low bit of each byte. At 4
// bits, pixel 0 is the low nibble of byte 0 and pixel 1 the high nibble.
uint32_t PackedIndex(const uint8_t* row, uint32_t x, uint32_t bits) {
    const uint64_t bit = uint64_t(x) * bits;
    uint32_t value = 0;
    for (uint32_t i = 0; i < bits; ++i) {
        const uint64_t b = bit + i;
        value |= ((row[b / 8] >> (b % 8)) & 1u) << i;
    }
    return value;
}

// Mirrors PackedIndex. Each bit is set or cleared, so the old contents are overwritten.
void PutPackedIndex(uint8_t* row, uint32_t x, uint32_t bits, uint32_t index) {
    const uint64_t bit = uint64_t(x) * bits;
    for (uint32_t i = 0; i < bits; ++i) {
        const uint64_t b = bit + i;
        const auto m = static_cast<uint8_t>(1u << (b % 8));
        if ((index >> i) & 1u)
            row[b / 8] = static_cast<uint8_t>(row[b / 8] | m);
        else
            row[b / 8] = static_cast<uint8_t>(row[b / 8] & ~m);
    }
}

uint32_t PixelAt(const ImageView& view, const uint8_t* row, uint32_t x) {
    // Indexed pixels are always opaque. An index at or past pal_count, or past 255, shows black.
    if (view.bitcount <= 8) {
        const uint32_t index = PackedIndex(row, x, view.bitcount);
        const uint32_t colour = index < view.pal_count && index < 256 ? view.palette[index] : 0;
        return 0xFF000000u | (colour & 0xFFFFFF);
    }
    // Deeper pixels are read as little-endian integers of 2, 3 or 4 bytes, and the masks pick out
    // the channels. With no alpha mask the pixel is opaque.
    const uint32_t bytes = (view.bitcount + 7) / 8;
    const uint8_t* p = row + uint64_t(x) * bytes;
    uint32_t value = 0;
    for (uint32_t i = 0; i < bytes; ++i) value |= uint32_t(p[i]) << (8 * i);
    const uint32_t alpha = view.a_mask != 0 ? Channel(value, view.a_mask) : 0xFF;
    return (alpha << 24) | (Channel(value, view.r_mask) << 16) | (Channel(value, view.g_mask) << 8) |
           Channel(value, view.b_mask);
}

namespace {

// The frame at the smallest indexed depth its palette fits; false when a
// pixel is not in the palette.
bool StoreIndexed(INFOSTR& info, const Frame& frame) {
    const size_t colours = frame.palette.size();
    if (colours == 0 || colours > 256) return false;
    std::unordered_map<uint32_t, uint32_t> index;
    // Filled from the last entry back, so a colour listed twice maps to its lowest index.
    for (size_t i = colours; i-- > 0;) index[frame.palette[i] & 0xFFFFFF] = static_cast<uint32_t>(i);
    // Up to 2 colours use 1 bit, up to 16 use 4, and the rest 8; 2 bits is never chosen. For
    // example, 5 colours -> 4 bits.
    const uint32_t bits = colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
    AllocPixelsOf(info, frame.width, frame.height, bits);
    for (uint32_t y = 0; y < frame.height; ++y)
        for (uint32_t x = 0; x < frame.width; ++x) {
            // Alpha is masked off here, since the caller has already checked that the frame is
            // opaque.
            const auto found = index.find(frame.argb[uint64_t(y) * frame.width + x] & 0xFFFFFF);
            if (found == index.end()) {
                // Freeing here leaves nothing behind when the caller falls back to a direct depth.
                FreePixelsOf(info);
                return false;
            }
            PutPackedIndex(info.pp_line_addr[y], x, bits, found->second);
        }
    info.pal_count = static_cast<uint32_t>(colours);
    std::copy(frame.palette.begin(), frame.palette.end(), info.palette);
    info.imgnumbers = 1;
    return true;
}

}  // namespace

void StoreFrames(INFOSTR& info, const std::vector<Frame>& frames) {
    if (frames.empty()) throw CodecError(ER_BADIMAGE, "no image");
    // Only a lone opaque frame is tried indexed. When StoreIndexed returns false, the frame is
    // stored at 24 bits instead.
    if (frames.size() == 1 && !frames[0].HasAlpha() && StoreIndexed(info, frames[0])) return;
    bool alpha = false;
    for (const Frame& f : frames) alpha = alpha || f.HasAlpha();
    // All frames share one depth, so a single transparent frame makes every frame 32 bits.
    const uint32_t bits = alpha ? 32 : 24;
    StoreFrame(info, frames[0], bits);
    info.imgnumbers = 1;
    SUBIMGBLOCK* last = nullptr;
    for (size_t i = 1; i < frames.size(); ++i) {
        SUBIMGBLOCK* block = isirw_alloc_SUBIMGBLOCK();
        if (block == nullptr) throw CodecError(ER_MEMORYERR, "out of memory");
        // Chain first, so that freeing the record frees the block on failure.
        block->parents = &info;
        block->prev = last;
        if (last != nullptr)
            last->next = block;
        else
            info.psubimg = block;
        last = block;
        block->number = static_cast<uint32_t>(i);
        StoreFrame(*block, frames[i], bits);
        block->left = frames[i].left;
        block->top = frames[i].top;
        // values[0], [1] and [2] go to dowith, userinput and time, in that order.
        block->dowith = frames[i].values[0];
        block->userinput = frames[i].values[1];
        block->time = frames[i].values[2];
        ++info.imgnumbers;
    }
}

// Checks only the size, the depth and the row table itself. Individual row pointers are left to
// the reader, as LoadFrame checks them.
ImageView SavableView(const INFOSTR& info) {
    const ImageView view = ViewOf(info);
    CheckSize(view.width, view.height);
    switch (view.bitcount) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            throw CodecError(ER_BADIMAGE, "unsupported depth");
    }
    if (view.rows == nullptr) throw CodecError(ER_BADIMAGE, "no pixels");
    return view;
}

Frame LoadFrame(const INFOSTR& info) {
    const ImageView view = SavableView(info);
    Frame frame;
    frame.width = view.width;
    frame.height = view.height;
    frame.argb.resize(uint64_t(view.width) * view.height);
    for (uint32_t y = 0; y < view.height; ++y) {
        const uint8_t* row = view.rows[y];
        if (row == nullptr) throw CodecError(ER_BADIMAGE, "missing row");
        for (uint32_t x = 0; x < view.width; ++x) frame.argb[uint64_t(y) * view.width + x] = PixelAt(view, row, x);
    }
    return frame;
}

}  // namespace tavrin::kxgraph

using namespace tavrin::kxgraph;

extern "C" {

const char* isirw_last_file_failure(void) { return LastFileFailure().c_str(); }

INFOSTR* isirw_alloc_INFOSTR(void) {
    // calloc zeroes every field. colorkey starts at -1, the same value StoreFrame sets.
    auto* info = static_cast<INFOSTR*>(std::calloc(1, sizeof(INFOSTR)));
    if (info != nullptr) info->colorkey = -1;
    return info;
}

SUBIMGBLOCK* isirw_alloc_SUBIMGBLOCK(void) {
    auto* block = static_cast<SUBIMGBLOCK*>(std::calloc(1, sizeof(SUBIMGBLOCK)));
    if (block != nullptr) block->colorkey = -1;
    return block;
}

void isirw_free_SUBIMGBLOCK(SUBIMGBLOCK* block) {
    if (block == nullptr) return;
    FreePixels(*block);
    std::free(block);
}

// Frees the chained blocks first, then the record's own pixels and play_order, and last the
// record. A null record is ignored.
void isirw_free_INFOSTR(INFOSTR* info) {
    if (info == nullptr) return;
    SUBIMGBLOCK* block = info->psubimg;
    while (block != nullptr) {
        SUBIMGBLOCK* next = block->next;
        isirw_free_SUBIMGBLOCK(block);
        block = next;
    }
    FreePixels(*info);
    std::free(info->play_order);
    std::free(info);
}

}  // extern "C"
