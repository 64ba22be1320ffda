/*
 * Reads and writes the BMP file header and info header field by field at their fixed offsets, and
 * derives colour-table, row, image and mask sizes from a header. Each size is computed in 64 bits
 * and checked against the 32-bit or 16-bit width it must fit before it is narrowed; a failed check
 * throws DibError.
 */
#include "DibLayout.h"

#include "platform/Messages.h"

namespace tavrin::dibwerk {

namespace {

// The largest value a 32-bit size may take.
constexpr uint64_t kMax32 = 0xFFFFFFFFu;

}  // namespace

FileHeader ReadFileHeader(const ByteReader& r) {
    FileHeader h;
    h.bfType = r.U16(0);
    h.bfSize = r.U32(2);
    h.bfReserved1 = r.U16(6);
    h.bfReserved2 = r.U16(8);
    h.bfOffBits = r.U32(10);
    return h;
}

InfoHeader ReadInfoHeader(const ByteReader& r, uint64_t offset) {
    // Sub bounds the reader to the 40 bytes at offset, so every field read below stays within
    // them.
    const ByteReader in = r.Sub(offset, kInfoHeaderSize);
    InfoHeader h;
    h.biSize = in.U32(0);
    h.biWidth = in.I32(4);
    h.biHeight = in.I32(8);
    h.biPlanes = in.U16(12);
    h.biBitCount = in.U16(14);
    h.biCompression = in.U32(16);
    h.biSizeImage = in.U32(20);
    h.biXPelsPerMeter = in.I32(24);
    h.biYPelsPerMeter = in.I32(28);
    h.biClrUsed = in.U32(32);
    h.biClrImportant = in.U32(36);
    return h;
}

void PutInfoHeader(Bytes& out, const InfoHeader& h) {
    PutU32(out, h.biSize);
    PutU32(out, static_cast<uint32_t>(h.biWidth));
    PutU32(out, static_cast<uint32_t>(h.biHeight));
    PutU16(out, h.biPlanes);
    PutU16(out, h.biBitCount);
    PutU32(out, h.biCompression);
    PutU32(out, h.biSizeImage);
    PutU32(out, static_cast<uint32_t>(h.biXPelsPerMeter));
    PutU32(out, static_cast<uint32_t>(h.biYPelsPerMeter));
    PutU32(out, h.biClrUsed);
    PutU32(out, h.biClrImportant);
}

uint32_t ColorCount(const InfoHeader& h) {
    if (h.biClrUsed != 0) return h.biClrUsed;
    switch (h.biBitCount) {
        case 1:
            return 2;
        case 4:
            return 16;
        case 8:
            return 256;
        default:
            return 0;
    }
}

uint16_t ColorTableSize(const InfoHeader& h) {
    // A larger table would wrap the 16-bit size and misplace the pixels.
    const uint64_t size = uint64_t(4) * ColorCount(h);
    // biClrUsed up to 16383 gives 65532 bytes; 16384 would give 65536 and is refused.
    if (size > 0xFFFF) throw DibError(msg::kBitmapTableLarge);
    return static_cast<uint16_t>(size);
}

uint32_t RowSize(const InfoHeader& h) {
    if (h.biWidth < 0 || h.biHeight < 0) throw DibError(msg::kBitmapNegative);
    // At most (2^16 - 1)^2 x (2^31 - 1): fits 64 bits.
    const uint64_t bits = uint64_t(h.biPlanes) * uint64_t(h.biWidth) * h.biBitCount;
    // Rounds up to whole 32-bit words. Width 33 at 1 bit gives 33 bits, then (33 + 31) / 32 = 2
    // words, which is 8 bytes.
    const uint64_t row = (bits + 31) / 32 * 4;
    if (row > kMax32) throw DibError(msg::kBitmapTooLarge);
    return static_cast<uint32_t>(row);
}

uint32_t ImageSize(const InfoHeader& h) {
    const uint64_t size = uint64_t(RowSize(h)) * uint64_t(h.biHeight);
    if (size > kMax32) throw DibError(msg::kBitmapTooLarge);
    return static_cast<uint32_t>(size);
}

// Same rounding as RowSize at 1 bit per pixel, with no checks: width 33 gives 8 bytes.
uint32_t MaskRowSize(int width) { return static_cast<uint32_t>((uint64_t(width) + 31) / 32 * 4); }

uint32_t CheckedSum(std::initializer_list<uint64_t> parts) {
    uint64_t sum = 0;
    for (uint64_t part : parts) {
        // Checking part on its own first keeps sum + part within 64 bits, because sum never
        // exceeds 2^32 - 1.
        if (part > kMax32 || sum + part > kMax32) throw DibError(msg::kBitmapTooLarge);
        sum += part;
    }
    return static_cast<uint32_t>(sum);
}

bool IsSupportedDepth(uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace tavrin::dibwerk
