#pragma once
// The Apple icon file (.icns): a big-endian "icns" header and one element
// per picture type. 16, 32, 48 and 128 px go in the older pair of types
// (is32/s8mk, il32/l8mk, ih32/h8mk, it32/t8mk): PackBits-compressed RGB and
// an 8-bit mask; 32 px and up also as PNG (the @2x types included).

#include "platform/ByteReader.h"

#include <QImage>

#include <cstdint>
#include <map>
#include <span>

namespace tavrin {

// Whether some ICNS type holds square pictures of size pixels.
bool IcnsHoldsSize(int size);

// The file image holding every type the pictures (size to straight ARGB32
// picture of that size) fill; sizes no type holds are left out.
Bytes IcnsStream(const std::map<int, QImage>& pictures);

// Apple's run-length form of the RGB types is32 to it32: each channel on its own
// (all red, then all green, then all blue). A header byte below 0x80 copies
// the next header + 1 bytes, one from 0x80 up repeats the next byte
// header - 0x80 + 3 times. Never exactly as long as the raw channels, which
// readers would take for uncompressed data.
Bytes PackChannels(std::span<const std::span<const uint8_t>> channels);

}  // namespace tavrin
