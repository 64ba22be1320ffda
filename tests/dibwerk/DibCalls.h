#pragma once
// Small helpers for the Dibwerk tests: packed DIBs and BMP file images built
// in the test, and the two-call pattern of the exports wrapped up.

#include "dibwerk/kxdib.h"
#include "platform/ByteReader.h"

#include <QColor>

#include <string>
#include <vector>

namespace tavrin {

namespace dibtest {

// A packed DIB; pixels top row first, as for testpages::Dib.
Bytes PackedDib(int width, int height, int bits, const std::vector<QRgb>& table, const std::vector<uint32_t>& pixels);

// dib behind a 14-byte BMP file header; bfOffBits points at the pixels, or is
// 0 when zeroOffBits, and bfSize is the file's length.
Bytes BmpOf(const Bytes& dib, bool zeroOffBits = false);

// A copy of bytes with change applied to it.
template <class Change>
Bytes Changed(Bytes bytes, Change change) {
    change(bytes);
    return bytes;
}

struct Result {
    bool ok = false;
    uint32_t size = 0;  // the size result of the last call
    Bytes out;
    std::string error;
};

// Kx_ReadBitmapFromStream: size query, then fill unless the query failed.
Result ReadBmp(const Bytes& bmp);
// Kx_DIBToIconImage the same way.
Result ToIconImage(const Bytes& dib, int width, int height, int bits, bool stretch);

// Colour-table entry i of a packed DIB or icon image (40-byte header).
QRgb TableEntry(const Bytes& dib, int i);
// Colour-table index or 0xRRGGBB of pixel (x, y), y counted from the top, of
// an icon image (height halved) or a packed DIB.
uint32_t PixelAt(const Bytes& dib, int x, int y, bool iconImage = true);

}  // namespace dibtest

}  // namespace tavrin
