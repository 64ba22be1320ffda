#pragma once
// Turns one raw icon image page into pixels.
//
// DIB pages of 1, 4, 8, 16 (5-5-5, or the masks of BI_BITFIELDS), 24 and 32
// bits per pixel with their colour table and AND mask; PNG pages through
// QImage. A 32-bit page takes its transparency from its alpha channel unless
// every alpha byte is 0: then, as Windows draws such icons, the AND mask
// decides. Pixels whose mask bit is set come out fully transparent.

#include "PageHeader.h"

#include <QImage>

#include <cstdint>
#include <span>
#include <string>

namespace tavrin {

// Largest width or height we decode; anything beyond is a broken file.
constexpr int kMaxIconImageSide = kMaxPageSide;

// The page as ARGB32 premultiplied (for drawing) or in format (straight
// ARGB32 for writers that must keep the exact colours of translucent
// pixels); throws Error with the reason when it cannot be decoded. A page
// the size rule (CheckPageSize) refuses is refused before any allocation.
QImage ReadIconImage(std::span<const uint8_t> page, QImage::Format format = QImage::Format_ARGB32_Premultiplied);
// The same, or a null image, for drawing, where a bad page shows as nothing.
QImage DecodeIconImage(std::span<const uint8_t> page);

}  // namespace tavrin
