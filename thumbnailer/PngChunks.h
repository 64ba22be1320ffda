#pragma once
// Whether a PNG stream is whole, checked without decoding it: a page that
// passes goes out as the thumbnail byte for byte, so it must be one that a
// PNG reader will take.

#include <cstdint>
#include <span>

namespace tavrin {

// True when png is a PNG signature followed by a well-formed chunk
// sequence: an IHDR with a valid depth and colour type first, a PLTE
// before the image data where the colour type needs one, at least one
// IDAT, an IEND, and every chunk's CRC right. Bytes after IEND are ignored,
// as readers ignore them. It does not inflate the image data.
bool PngChunksIntact(std::span<const uint8_t> png);

}  // namespace tavrin
