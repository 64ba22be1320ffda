#pragma once
// Pictures shrunk (or enlarged) with a Lanczos-3 filter in linear light:
// sRGB is turned into linear values, the colour premultiplied by alpha,
// resampled in two separable passes and turned back, so that edges of
// transparent pictures keep their colour and dark lines do not thin out.

#include <QImage>

#include <vector>

namespace tavrin {

// picture (any format) scaled to fit a size x size square, its aspect
// kept and centred on transparency, as straight ARGB32. A picture
// already of that square size comes back as it is (converted).
QImage FitIntoSquare(const QImage& picture, int size);

// picture scaled to exactly width x height, as straight ARGB32.
QImage ResampleLinear(const QImage& picture, int width, int height);

// FitIntoSquare for each of sizes, in their order. The picture is turned
// into linear light once, and each square is resampled from the smallest
// one already made that is at least twice its size (the picture itself
// when none is), so that many sizes of a large picture cost little more
// than the largest.
std::vector<QImage> FitIntoSquares(const QImage& picture, const std::vector<int>& sizes);

}  // namespace tavrin
