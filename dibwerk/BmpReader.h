#pragma once
// Reading a BMP file image that arrives without a length: nothing is read
// beyond the bfSize bytes its file header claims.

#include "DibLayout.h"

namespace tavrin::dibwerk {

struct BmpLayout {
    FileHeader file;
    InfoHeader info;  // the 40-byte info header after the file header
    uint16_t tableSize = 0;
    uint32_t imageSize = 0;
    uint32_t dibSize = 0;  // 40 + colour table + pixels: the packed DIB's size
};

// Checks the file header and reads the two headers; throws DibError, for
// OS/2 and other than 40-byte info headers among others.
BmpLayout ReadBmpLayout(const uint8_t* bmp);

// Copies the packed DIB (dibSize bytes) of a layout ReadBmpLayout gave into
// output. Throws DibError, before writing anything, for colour tables or
// pixels outside the file.
void CopyPackedDib(const uint8_t* bmp, const BmpLayout& layout, uint8_t* output);

}  // namespace tavrin::dibwerk
