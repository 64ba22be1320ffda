#pragma once
// A bitmap with a colour depth, over QImage.
//
//   pf1bit  -> QImage::Format_Mono (black and white)
//   pf4bit  -> QImage::Format_Indexed8 holding the 16 standard colours
//   pf8bit  -> QImage::Format_Indexed8 holding the halftone palette
//   pf15bit -> QImage::Format_RGB555      pf16bit -> QImage::Format_RGB16 (5-6-5)
//   pf24bit -> QImage::Format_RGB888      pf32bit -> QImage::Format_ARGB32
// Indexed bitmaps are painted through a 32-bit copy that is mapped back to
// the colour table (nearest colour) when the painting ends.

#include "ByteReader.h"

#include <QImage>

#include <cstdint>

namespace tavrin {

enum class PixelFormat { pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

uint16_t BitCountOf(PixelFormat format);
PixelFormat PixelFormatForBitCount(uint16_t bits);

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, PixelFormat format = PixelFormat::pf32bit);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull(); }
    PixelFormat Format() const { return format_; }

    // New size; the content is cleared to white, as a fresh bitmap is.
    void SetSize(int width, int height);
    // Converts the content to the new depth (nearest colour for indexed depths).
    void SetFormat(PixelFormat format);

    const QImage& Image() const { return image_; }
    QImage& Image() { return image_; }
    // Replaces the content with image, converted to this bitmap's depth.
    void Assign(const QImage& image);
    // Takes image and format as they are: an indexed image keeps its own
    // colour table (Assign would map it onto the depth's standard one).
    void SetImage(const QImage& image, PixelFormat format);

    // The picture as a complete 24-bit BMP file image (file header, 40-byte
    // info header, bottom-up rows), whatever this bitmap's depth; any alpha
    // is dropped, not blended. Empty for an empty bitmap.
    Bytes SaveToBmp24() const;

private:
    QImage image_;
    PixelFormat format_ = PixelFormat::pf32bit;
};

QImage ConvertToPixelFormat(const QImage& image, PixelFormat format);
// The picture, made opaque, at the indexed depth format (1, 4 or 8 bits)
// with its own colours as the colour table, in the order they first appear
// row by row; a null image when it has more colours than the depth holds.
// Unlike ConvertToPixelFormat no colour moves to a standard table's.
QImage WithOwnColourTable(const QImage& image, PixelFormat format);

}  // namespace tavrin
