#pragma once
// A colour image plus a mask: the form a module's icon takes when it is
// extracted at one size. In the mask a set (white) pixel is transparent; the
// colour image is black there.

#include <QImage>

namespace tavrin {

struct ColourAndMask {
    QImage colour;  // RGB32
    QImage mask;    // Mono, table {black, white}

    bool Empty() const { return colour.isNull(); }
};

// The picture split into colour and mask: pixels under half opacity become
// transparent. Empty for a null picture.
ColourAndMask SplitAtHalfOpacity(const QImage& image);

}  // namespace tavrin
