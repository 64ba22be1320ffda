#pragma once
// The platform icon: one image loaded from an ICO stream, ready to draw.

#include <QImage>

#include <cstdint>
#include <span>
#include <string>

namespace tavrin {

class DecodedIcon {
public:
    // Loads the first image of an ICO or CUR stream. False, and empty, when
    // the stream or its image cannot be read: its users show nothing then.
    bool LoadFromStream(std::span<const uint8_t> stream);

    bool Empty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // ARGB32 premultiplied.
    const QImage& Image() const { return image_; }

private:
    QImage image_;
};

}  // namespace tavrin
