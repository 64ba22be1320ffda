#pragma once
// Builds small raw icon image pages and ICO streams inside tests.

#include "platform/ByteReader.h"

#include <QColor>

#include <string>
#include <vector>

namespace tavrin {

namespace testpages {

// A DIB page. pixels holds, top row first, a colour-table index for depths
// up to 8 and a 0xAARRGGBB value above; mask holds, top row first, 1 for
// transparent pixels (empty: all opaque). The header states clrUsed = 0
// unless table is shorter than 2^bits.
Bytes Dib(int width, int height, int bits, const std::vector<QRgb>& table, const std::vector<uint32_t>& pixels,
          const std::vector<int>& mask = {});

// A solid page of any size and depth, filled with index/colour value.
Bytes Solid(int width, int height, int bits, uint32_t value = 0);

// A PNG page of the given size (RGBA unless opaque).
Bytes Png(int width, int height, QRgb colour, bool withAlpha = true);

// An ICO stream of type 1 or 2 holding the pages; for type 2 the hotspot
// fields carry hotspotX/hotspotY.
Bytes Ico(const std::vector<Bytes>& pages, int type = 1, int hotspotX = 0, int hotspotY = 0);

// Pages whose header promises more than their bytes hold. The 1-bit DIB
// says 65535 x 32767 in 176 bytes (header, two colours, 128 bytes of bits);
// the PNG is a 32 x 32 picture whose IHDR says 469762080 x 32, CRC intact.
Bytes OversizedDib();
Bytes LyingPng();
// A one-page ICO whose directory entry says width x height (low bytes) and
// bits: 198 bytes for OversizedDib at 65535 x 32767, as the file that once
// took all memory.
Bytes IcoSaying(const Bytes& page, int width, int height, int bits);

std::string TempPath(const std::string& name);

}  // namespace testpages

}  // namespace tavrin
