#pragma once
// Packed DIBs to icon images and to and from QImage. The header arithmetic
// is ours; depth conversion and scaling are Qt's (nearest colour, nearest
// neighbour).

#include "DibLayout.h"

#include <QImage>

#include <span>

namespace tavrin::dibwerk {

// A packed DIB checked to be one this library converts: uncompressed,
// bottom-up, one plane, 1, 4, 8, 16 (5-5-5), 24 or 32 bits, not empty.
struct SourceDib {
    InfoHeader header;
    std::span<const uint8_t> table;   // colour-table size bytes of RGBQUADs
    std::span<const uint8_t> pixels;  // image size bytes
    uint32_t size = 0;                // biSize + colour table + pixels
};

// Reads the DIB at dib. It carries no length of its own, so its header is
// trusted to state the size; maxSize (when given) bounds it.
SourceDib ReadSourceDib(const uint8_t* dib, uint64_t maxSize = UINT64_MAX);

struct IconTarget {
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t bitCount = 0;
    bool stretch = false;
};

// Bytes of the icon image for target; throws DibError for unsupported ones.
uint32_t IconImageSize(const IconTarget& target);

// The icon image of source at target: header with doubled height, colour
// table, converted pixels, all-opaque mask.
Bytes MakeIconImage(const SourceDib& source, const IconTarget& target);

// The source's pixels as an opaque image (top row first).
QImage DibToImage(const SourceDib& source);

// An image as a packed 32-bit DIB (the fourth byte holds alpha).
Bytes ImageToPackedDib(const QImage& image);

}  // namespace tavrin::dibwerk
