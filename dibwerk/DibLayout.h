#pragma once
// The arithmetic of BMP file images, packed DIBs and icon images: header
// fields, colour counts, row and image sizes, all checked so that no size
// silently wraps around 32 bits.

#include "platform/ByteReader.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tavrin::dibwerk {

// A failure with the message the exports hand back to their caller.
class DibError : public Error {
public:
    using Error::Error;
};

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint16_t kBmpSignature = 0x4D42;  // "BM"

struct FileHeader {
    uint16_t bfType = 0;
    uint32_t bfSize = 0;
    uint16_t bfReserved1 = 0;
    uint16_t bfReserved2 = 0;
    uint32_t bfOffBits = 0;
};

struct InfoHeader {
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};

FileHeader ReadFileHeader(const ByteReader& r);
InfoHeader ReadInfoHeader(const ByteReader& r, uint64_t offset);
void PutInfoHeader(Bytes& out, const InfoHeader& h);

// biClrUsed when not 0, else 2, 16 or 256 for 1, 4 or 8 bits, else 0.
uint32_t ColorCount(const InfoHeader& h);
// 4 x the colour count; a table that does not fit 16 bits is refused.
uint16_t ColorTableSize(const InfoHeader& h);
// ((planes x width x bits + 31) div 32) x 4 and that times the height;
// negative sizes and sizes beyond 32 bits are refused.
uint32_t RowSize(const InfoHeader& h);
uint32_t ImageSize(const InfoHeader& h);
// Bytes of one row of a 1-bit mask.
uint32_t MaskRowSize(int width);
// a + b + ... refused when it leaves 32 bits.
uint32_t CheckedSum(std::initializer_list<uint64_t> parts);

bool IsSupportedDepth(uint16_t bits);

}  // namespace tavrin::dibwerk
