#pragma once
// Which page of an icon a thumbnail shows, and when that page goes out as
// the thumbnail byte for byte.

#include "platform/PageHeader.h"

#include <cstdint>
#include <span>

namespace tavrin {

// The page to show at size x size, of pages with these headers: the
// smallest at least that large, else the largest; the deepest of pages of
// one size.
int ThumbnailPage(std::span<const PageHeader> pages, int size);

// True for a page that is a PNG no larger than size x size by its header.
bool FitsUnchanged(const PageHeader& page, int size);
// True for such a page whose chunks are whole (PngChunksIntact): it is the
// thumbnail as it is, without being decoded.
bool PassesUnchanged(std::span<const uint8_t> page, int size);

}  // namespace tavrin
