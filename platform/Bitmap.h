#pragma once
// A bitmap with a colour depth, over QImage.
//
//   Bits1  -> QImage::Format_Mono (black and white)
//   Bits4  -> QImage::Format_Indexed8 holding the 16 standard colours
//   Bits8  -> QImage::Format_Indexed8 holding the halftone palette
//   Bits15 -> QImage::Format_RGB555       Bits16 -> QImage::Format_RGB16 (5-6-5)
//   Bits24 -> QImage::Format_RGB888       Bits32 -> QImage::Format_ARGB32
// Indexed bitmaps are painted through a 32-bit copy that is mapped back to
// the colour table (nearest colour) when the painting ends.

#include "ByteReader.h"

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <functional>

namespace tavrin {

// The depths a bitmap is kept at; 4 and 8 bits share one QImage format, so
// the depth is kept beside the image.
enum class BitDepth { Bits1, Bits4, Bits8, Bits15, Bits16, Bits24, Bits32 };

uint16_t BitCountOf(BitDepth depth);
BitDepth BitDepthForBitCount(uint16_t bits);

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, BitDepth depth = BitDepth::Bits32);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull(); }
    BitDepth Depth() const { return depth_; }

    // New size; the content is cleared to white, as a fresh bitmap is.
    void SetSize(int width, int height);
    // Converts the content to the new depth (nearest colour for indexed depths).
    void SetDepth(BitDepth depth);

    const QImage& Image() const { return image_; }
    QImage& Image() { return image_; }
    // Replaces the content with image, converted to this bitmap's depth.
    void Assign(const QImage& image);
    // Takes image and depth as they are: an indexed image keeps its own
    // colour table (Assign would map it onto the depth's standard one).
    void SetImage(const QImage& image, BitDepth depth);
    // Draws into the bitmap with the painter handed to draw; an indexed
    // bitmap gets the result, mapped to its colour table, once draw returns.
    void Paint(const std::function<void(QPainter&)>& draw);

    // The picture as a complete 24-bit BMP file image (file header, 40-byte
    // info header, bottom-up rows), whatever this bitmap's depth; any alpha
    // is dropped, not blended. Empty for an empty bitmap.
    Bytes SaveToBmp24() const;

private:
    QImage image_;
    BitDepth depth_ = BitDepth::Bits32;
};

QImage ConvertToBitDepth(const QImage& image, BitDepth depth);
// The picture, made opaque, at the indexed depth (1, 4 or 8 bits)
// with its own colours as the colour table, in the order they first appear
// row by row; a null image when it has more colours than the depth holds.
// Unlike ConvertToBitDepth no colour moves to a standard table's.
QImage WithOwnColourTable(const QImage& image, BitDepth depth);

}  // namespace tavrin
