#pragma once
// Icons with one page of each size of a set, each made from its best
// source: a vector picture drawn at that size; else a page of exactly
// that size the icon already has (kept byte for byte: hand-drawn pages are
// never replaced by shrunk copies); else its largest page or picture
// resampled in linear light (LinearResample), aspect kept and centred on a
// transparent square. The pages made are 32-bit with transparency: a DIB
// with its AND mask below kSmallestPngPage, a PNG from there.

#include "model/Icon.h"

#include <QImage>

#include <functional>
#include <vector>

namespace tavrin {

// A square straight-alpha picture as an icon page, stored as above.
Bytes EncodeSquarePage(const QImage& square);

// Draws the source at size x size (an SVG rendered from its vector).
using SquareRenderer = std::function<QImage(int size)>;

// Appends to icon one page per size, each drawn by render.
void AddRenderedPages(Icon& icon, const std::vector<int>& sizes, const SquareRenderer& render);

// Appends to icon one page per size, each made from picture.
void AddPicturePages(Icon& icon, const std::vector<int>& sizes, const QImage& picture);

// Leaves icon with exactly the pages of sizes: those it has of a size
// (every depth) as they are, the others made from its largest page; pages
// of other sizes go. Raises Error, leaving icon as it was, when a page
// needed fails the size rule or cannot be decoded, or the icon would hold
// more than Icon::kMaxPages.
void GivePagesOfSizes(Icon& icon, const std::vector<int>& sizes);

}  // namespace tavrin
