#pragma once
// Icon pages made from bitmaps: a bitmap turned into a 24-bit page through
// Dibwerk, a page of a size an icon lacks converted from its nearest page,
// and a one-image ICO file of such a page. Each raises Error saying why
// when it cannot.

#include "model/Icon.h"
#include "platform/Bitmap.h"

#include <string>

namespace tavrin {

// The longest side of a page made at a bitmap's own size.
inline constexpr int kLargestOwnSizePage = 128;

// Converts bitmap into one 24-bit page and appends it to icon: at
// width x height, stretched, when useGivenSize; otherwise at the bitmap's own
// size with each side cut to kLargestOwnSizePage separately, stretched when
// a side was longer. A full icon raises as Icon::AddImage does.
void AddFromBitmap(Icon& icon, const Bitmap& bitmap, bool useGivenSize, int width, int height);

// A page of exactly width x height: the icon's own when it has one,
// otherwise the nearest page drawn stretched and converted to 24 bits.
// Raises when there is no page, or the page fails the size rule (even the
// icon's own) or cannot be converted.
Bytes PageOfSize(const Icon& icon, int width, int height);

// A one-image ICO file holding PageOfSize(icon, width, height); raises
// FileError when it cannot be written.
void SaveSizeToIcoFile(const Icon& icon, const std::string& fileName, int width, int height);

// The target Kx_DIBToIconImage is asked for when a bitmap becomes a page.
struct BitmapPageTarget {
    int width = 0;
    int height = 0;
    bool stretch = false;
};
BitmapPageTarget ChooseBitmapPageTarget(int bitmapWidth, int bitmapHeight, bool useGivenSize, int width, int height);

}  // namespace tavrin
