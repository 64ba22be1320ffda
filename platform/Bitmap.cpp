#include "Bitmap.h"

#include "DibBits.h"
#include "StandardPalette.h"

#include <QSet>

namespace tavrin {

namespace {

QImage::Format QtFormat(PixelFormat f) {
    switch (f) {
        case PixelFormat::pf1bit: return QImage::Format_Mono;
        case PixelFormat::pf4bit:
        case PixelFormat::pf8bit: return QImage::Format_Indexed8;
        case PixelFormat::pf15bit: return QImage::Format_RGB555;
        case PixelFormat::pf16bit: return QImage::Format_RGB16;
        case PixelFormat::pf24bit: return QImage::Format_RGB888;
        case PixelFormat::pf32bit: return QImage::Format_ARGB32;
    }
    return QImage::Format_ARGB32;
}

QList<QRgb> ColorTable(PixelFormat f) {
    switch (f) {
        case PixelFormat::pf1bit: return palette::Monochrome();
        case PixelFormat::pf4bit: return palette::Standard16();
        case PixelFormat::pf8bit: return palette::Halftone256();
        default: return {};
    }
}

}  // namespace

uint16_t BitCountOf(PixelFormat format) {
    switch (format) {
        case PixelFormat::pf1bit: return 1;
        case PixelFormat::pf4bit: return 4;
        case PixelFormat::pf8bit: return 8;
        case PixelFormat::pf15bit: return 15;
        case PixelFormat::pf16bit: return 16;
        case PixelFormat::pf24bit: return 24;
        case PixelFormat::pf32bit: return 32;
    }
    return 32;
}

PixelFormat PixelFormatForBitCount(uint16_t bits) {
    switch (bits) {
        case 1: return PixelFormat::pf1bit;
        case 4: return PixelFormat::pf4bit;
        case 8: return PixelFormat::pf8bit;
        case 15: return PixelFormat::pf15bit;
        case 16: return PixelFormat::pf16bit;
        case 24: return PixelFormat::pf24bit;
        default: return PixelFormat::pf32bit;
    }
}

QImage ConvertToPixelFormat(const QImage& image, PixelFormat format) {
    const QList<QRgb> table = ColorTable(format);
    if (table.isEmpty()) return image.convertToFormat(QtFormat(format));
    // Qt maps each pixel to the closest table entry when given a table.
    // Go through opaque 32-bit first so that alpha plays no part.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    return opaque.convertToFormat(QtFormat(format), table, Qt::ThresholdDither | Qt::AvoidDither);
}

QImage WithOwnColourTable(const QImage& image, PixelFormat format) {
    const qsizetype room = qsizetype(1) << BitCountOf(format);
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> table;
    QSet<QRgb> seen;
    for (int y = 0; y < opaque.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        for (int x = 0; x < opaque.width(); ++x) {
            if (seen.contains(row[x])) continue;
            if (table.size() == room) return {};
            seen.insert(row[x]);
            table.append(row[x]);
        }
    }
    // Every pixel has its colour in the table, so the nearest is the same.
    return opaque.convertToFormat(QtFormat(format), table, Qt::ThresholdDither | Qt::AvoidDither);
}

Bitmap::Bitmap(int width, int height, PixelFormat format) : format_(format) { SetSize(width, height); }

void Bitmap::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        image_ = QImage();
        return;
    }
    QImage white(width, height, QImage::Format_RGB32);
    white.fill(Qt::white);
    image_ = ConvertToPixelFormat(white, format_);
}

void Bitmap::SetFormat(PixelFormat format) {
    if (format == format_) return;
    format_ = format;
    if (!image_.isNull()) image_ = ConvertToPixelFormat(image_, format_);
}

void Bitmap::Assign(const QImage& image) { image_ = image.isNull() ? QImage() : ConvertToPixelFormat(image, format_); }

Bytes Bitmap::SaveToBmp24() const {
    if (image_.isNull()) return {};
    // Straight RGB of every pixel: transparency is switched off, not blended.
    const Bytes bits = GetDibBits(image_, 24);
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
    PutU32(out, static_cast<uint32_t>(Height()));
    PutU16(out, 1);
    PutU16(out, 24);
    PutU32(out, 0);  // BI_RGB
    PutU32(out, static_cast<uint32_t>(bits.size()));
    for (int i = 0; i < 4; ++i) PutU32(out, 0);  // resolution, colours
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

void Bitmap::SetImage(const QImage& image, PixelFormat format) {
    image_ = image;
    format_ = format;
}

}  // namespace tavrin
