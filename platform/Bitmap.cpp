/*
 * Maps BitDepth values to Qt image formats, bit counts and standard palettes, and keeps a Bitmap's
 * QImage at its depth. SetSize, SetDepth, Assign and Paint all pass through ConvertToBitDepth, so
 * indexed images end up with the depth's standard table; SetImage alone stores an image as given.
 * WithOwnColourTable builds the table from the picture's own colours instead. SaveToBmp24 prepends
 * BMP headers to the rows that GetDibBits packs.
 */
#include "Bitmap.h"

#include "DibBits.h"
#include "StandardPalette.h"

#include <QSet>

namespace tavrin {

namespace {

QImage::Format QtFormat(BitDepth depth) {
    switch (depth) {
        case BitDepth::Bits1:
            return QImage::Format_Mono;
        case BitDepth::Bits4:
        case BitDepth::Bits8:
            return QImage::Format_Indexed8;
        case BitDepth::Bits15:
            return QImage::Format_RGB555;
        case BitDepth::Bits16:
            return QImage::Format_RGB16;
        case BitDepth::Bits24:
            return QImage::Format_RGB888;
        case BitDepth::Bits32:
            return QImage::Format_ARGB32;
    }
    // Reached only for a value outside the enum; such a depth is treated as 32-bit ARGB.
    return QImage::Format_ARGB32;
}

// Non-indexed depths get an empty table, which ConvertToBitDepth takes as the sign to convert the
// format directly.
QList<QRgb> ColorTable(BitDepth depth) {
    switch (depth) {
        case BitDepth::Bits1:
            return palette::Monochrome();
        case BitDepth::Bits4:
            return palette::Standard16();
        case BitDepth::Bits8:
            return palette::Halftone256();
        default:
            return {};
    }
}

}  // namespace

uint16_t BitCountOf(BitDepth depth) {
    switch (depth) {
        case BitDepth::Bits1:
            return 1;
        case BitDepth::Bits4:
            return 4;
        case BitDepth::Bits8:
            return 8;
        case BitDepth::Bits15:
            return 15;
        case BitDepth::Bits16:
            return 16;
        case BitDepth::Bits24:
            return 24;
        case BitDepth::Bits32:
            return 32;
    }
    // A value outside the enum counts as 32 bits, matching QtFormat's fallback.
    return 32;
}

// Any count other than 1, 4, 8, 15, 16 or 24, for example 0 or 2, becomes Bits32.
BitDepth BitDepthForBitCount(uint16_t bits) {
    switch (bits) {
        case 1:
            return BitDepth::Bits1;
        case 4:
            return BitDepth::Bits4;
        case 8:
            return BitDepth::Bits8;
        case 15:
            return BitDepth::Bits15;
        case 16:
            return BitDepth::Bits16;
        case 24:
            return BitDepth::Bits24;
        default:
            return BitDepth::Bits32;
    }
}

QImage ConvertToBitDepth(const QImage& image, BitDepth depth) {
    const QList<QRgb> table = ColorTable(depth);
    if (table.isEmpty()) return image.convertToFormat(QtFormat(depth));
    // Qt maps each pixel to the closest table entry when given a table.
    // Go through opaque 32-bit first so that alpha plays no part.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    // Dithering is turned off, so each pixel takes its nearest table colour instead of a pattern
    // of neighbouring ones.
    return opaque.convertToFormat(QtFormat(depth), table, Qt::ThresholdDither | Qt::AvoidDither);
}

QImage WithOwnColourTable(const QImage& image, BitDepth depth) {
    // Room for 2 colours at Bits1, 16 at Bits4 and 256 at Bits8.
    const qsizetype room = qsizetype(1) << BitCountOf(depth);
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> table;
    QSet<QRgb> seen;
    for (int y = 0; y < opaque.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        for (int x = 0; x < opaque.width(); ++x) {
            if (seen.contains(row[x])) continue;
            // The test runs only when a new colour appears, so a picture with exactly room colours
            // succeeds; the first colour beyond that returns a null image.
            if (table.size() == room) return {};
            seen.insert(row[x]);
            table.append(row[x]);
        }
    }
    // Every pixel has its colour in the table, so the nearest is the same.
    return opaque.convertToFormat(QtFormat(depth), table, Qt::ThresholdDither | Qt::AvoidDither);
}

Bitmap::Bitmap(int width, int height, BitDepth depth) : depth_(depth) { SetSize(width, height); }

void Bitmap::SetSize(int width, int height) {
    // A zero or negative side leaves a null image, so Empty is true while the depth is kept.
    if (width <= 0 || height <= 0) {
        image_ = QImage();
        return;
    }
    // Starting from opaque white makes the conversion pick each table's white entry, so every
    // depth starts out white.
    QImage white(width, height, QImage::Format_RGB32);
    white.fill(Qt::white);
    image_ = ConvertToBitDepth(white, depth_);
}

void Bitmap::SetDepth(BitDepth depth) {
    if (depth == depth_) return;
    depth_ = depth;
    // A null image stays null; only the recorded depth changes.
    if (!image_.isNull()) image_ = ConvertToBitDepth(image_, depth_);
}

void Bitmap::Assign(const QImage& image) { image_ = image.isNull() ? QImage() : ConvertToBitDepth(image, depth_); }

void Bitmap::Paint(const std::function<void(QPainter&)>& draw) {
    // QPainter draws on no indexed format.
    if (depth_ == BitDepth::Bits1 || depth_ == BitDepth::Bits4 || depth_ == BitDepth::Bits8) {
        // Indexed content is painted on a 32-bit copy; the inner block destroys the painter before
        // Assign maps the copy back to the depth's table.
        QImage work = image_.convertToFormat(QImage::Format_RGB32);
        {
            QPainter painter(&work);
            draw(painter);
        }
        Assign(work);
        return;
    }
    // Depths from 15 to 32 bits have formats QPainter draws on, so painting happens in place.
    QPainter painter(&image_);
    draw(painter);
}

Bytes Bitmap::SaveToBmp24() const {
    if (image_.isNull()) return {};
    // Straight RGB of every pixel: transparency is switched off, not blended.
    const Bytes bits = GetDibBits(image_, 24);
    // A 14-byte file header plus a 40-byte info header puts the pixels at offset 54; a 2x2 bitmap
    // has 8-byte rows, 16 bytes of pixels and a file size of 70.
    constexpr uint32_t kHeaders = 14 + 40;
    Bytes out;
    out.reserve(kHeaders + bits.size());
    PutU16(out, 0x4D42);  // "BM"
    PutU32(out, static_cast<uint32_t>(kHeaders + bits.size()));
    PutU16(out, 0);
    PutU16(out, 0);
    PutU32(out, kHeaders);
    PutU32(out, 40);
    PutU32(out, static_cast<uint32_t>(Width()));
    // A positive height declares bottom-up rows, the order GetDibBits writes.
    PutU32(out, static_cast<uint32_t>(Height()));
    PutU16(out, 1);
    PutU16(out, 24);
    PutU32(out, 0);  // BI_RGB
    PutU32(out, static_cast<uint32_t>(bits.size()));
    for (int i = 0; i < 4; ++i) PutU32(out, 0);  // resolution, colours
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

void Bitmap::SetImage(const QImage& image, BitDepth depth) {
    // Nothing is converted, so the caller must pass a depth that matches the image's format.
    image_ = image;
    depth_ = depth;
}

}  // namespace tavrin
