#pragma once
// Internal helpers around the C records: pixel buffers, and the step
// between a decoded picture (Frame) and a record in either direction.

#include "kxgraph/kxgraph.h"
#include "platform/ErrorAdapter.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrin::kxgraph {

// A failure inside a codec, carrying the result code to return.
struct CodecError : Error {
    CodecError(int code_, const std::string& what) : Error(what), code(code_) {}
    int code;
};

// A codec failure whose text tells the user what is wrong with the file,
// more than its code's fixed text does ("The BMP file is truncated: ...");
// isirw_last_file_failure hands the text over.
struct FileContentError : CodecError {
    using CodecError::CodecError;
};

// One decoded picture: non-premultiplied 0xAARRGGBB pixels, top row first.
struct Frame {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> argb;
    int32_t left = 0;
    int32_t top = 0;
    uint32_t values[3] = {0, 0, 0};  // frame values carried in the block
    // The file's own colour table (0x00RRGGBB, at most 256 entries) when
    // every pixel is one of its colours; empty otherwise.
    std::vector<uint32_t> palette;

    bool HasAlpha() const;
};

// Throws ER_BADIMAGE unless width x height is a size we are willing to hold.
void CheckSize(uint64_t width, uint64_t height);

uint32_t RowStride(uint32_t width, uint32_t bits);

// The shape of a record or block's image, whichever it is.
struct ImageView {
    uint32_t width = 0, height = 0, bitcount = 0, order = 0;
    uint32_t r_mask = 0, g_mask = 0, b_mask = 0, a_mask = 0;
    uint32_t pal_count = 0;
    const uint32_t* palette = nullptr;
    uint8_t** rows = nullptr;  // rows[i] = row i from the top
};
ImageView ViewOf(const INFOSTR& info);
ImageView ViewOf(const SUBIMGBLOCK& block);

// Allocates pixel data and row table for width x height x bits, rows top
// first (order 0). Frees what was there. Throws ER_MEMORYERR on failure.
void AllocPixels(INFOSTR& info, uint32_t width, uint32_t height, uint32_t bits);
void AllocPixels(SUBIMGBLOCK& block, uint32_t width, uint32_t height, uint32_t bits);
void FreePixels(INFOSTR& info);
void FreePixels(SUBIMGBLOCK& block);

// Pixel x of a row of the view as 0xAARRGGBB (alpha 0xFF unless the view
// has an alpha mask). Indexed pixels are packed from the low bits up.
uint32_t PixelAt(const ImageView& view, const uint8_t* row, uint32_t x);
uint32_t PackedIndex(const uint8_t* row, uint32_t x, uint32_t bits);
void PutPackedIndex(uint8_t* row, uint32_t x, uint32_t bits, uint32_t index);

// Fills info with frames[0] and chains the others as blocks; 32 bits with
// alpha when any frame has transparency, else 24 bits. A single opaque
// frame with a palette is stored indexed at 1, 4 or 8 bits.
void StoreFrames(INFOSTR& info, const std::vector<Frame>& frames);
// The record's main image as a writer reads it, and as a frame; both throw
// ER_BADIMAGE when the record is not a consistent image of 1, 2, 4, 8, 16,
// 24 or 32 bits.
ImageView SavableView(const INFOSTR& info);
Frame LoadFrame(const INFOSTR& info);

// The result code of one of our failures: a codec's own code, the read
// or write code for a file that failed, else ER_BADIMAGE.
int ResultCodeOf(const Error& e);

// The message of the file failure behind the last ER_FILERWERR a reader or
// writer returned on this thread, or of the FileContentError behind its
// code; empty after any other result.
std::string& LastFileFailure();

// Runs body, turning exceptions into result codes.
template <typename Body>
int Guard(Body body) {
    LastFileFailure().clear();
    return CaptureFailureCode({ER_SUCCESS, ER_MEMORYERR, ER_BADIMAGE}, ResultCodeOf, body);
}

}  // namespace tavrin::kxgraph
