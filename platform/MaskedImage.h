#pragma once
// A colour image plus a mask: the form a module's icon takes when it is
// extracted at one size. In the mask a set (white) pixel is transparent; the
// colour image is black there.

#include <QImage>

namespace tavrin {

class DecodedIcon;

class MaskedImage {
public:
    MaskedImage() = default;
    // From any picture: pixels under half opacity become transparent.
    static MaskedImage FromImage(const QImage& image);
    static MaskedImage FromIcon(const DecodedIcon& icon);

    bool Valid() const { return !color_.isNull(); }

private:
    friend bool GetIconInfo(const MaskedImage& handle, QImage& color, QImage& mask);
    QImage color_;  // RGB32
    QImage mask_;   // Mono, table {black, white}
};

// The handle's colour and mask bitmaps; False for an empty handle.
bool GetIconInfo(const MaskedImage& handle, QImage& color, QImage& mask);

}  // namespace tavrin
