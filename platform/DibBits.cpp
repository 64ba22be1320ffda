/*
 * Packs a QImage into DIB pixel rows. Depths up to 8 first become one index byte per pixel against
 * the depth's table, and deeper images become ARGB32. Each row is then bit-packed or written as
 * BGR(A) into a zero-filled buffer, bottom row first.
 */
#include "DibBits.h"

#include "Bitmap.h"
#include "StandardPalette.h"

namespace tavrin {

uint32_t DibRowSize(int width, uint16_t bitCount) {
    // Width 3 at 4 bits gives 12 bits, rounded up to 32 bits, which is 4 bytes; the 64-bit product
    // keeps wide rows from overflowing.
    return static_cast<uint32_t>(((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4);
}

QList<QRgb> DibColorTable(uint16_t bitCount) {
    switch (bitCount) {
        case 1:
            return palette::Monochrome();
        case 4:
            return palette::Standard16();
        case 8:
            return palette::Halftone256();
        default:
            return {};
    }
}

namespace {

QImage IndexedFor(const QImage& image, uint16_t bitCount) {
    // A Mono image keeps its own table, so its 0 and 1 indices pass through unchanged instead of
    // being remapped to black and white.
    if (bitCount == 1 && (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB))
        return image.convertToFormat(QImage::Format_Indexed8, image.colorTable());
    return ConvertToBitDepth(image, BitDepthForBitCount(bitCount)).convertToFormat(QImage::Format_Indexed8);
}

void PackRow(const QImage& source, int y, uint16_t bitCount, uint8_t* out) {
    const int width = source.width();
    if (bitCount <= 8) {
        const uint8_t* in = source.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const int bit = x * bitCount;
            // Pixels fill each byte from the high bits down: at 4 bits x=0 shifts by 4 and x=1 by
            // 0, and at 1 bit x=0 shifts by 7.
            const int shift = 8 - bitCount - bit % 8;
            // Bits are ORed in, so the row must start zeroed, as GetDibBits makes it.
            out[bit / 8] = static_cast<uint8_t>(out[bit / 8] | (in[x] << shift));
        }
        return;
    }
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    const int step = bitCount / 8;
    for (int x = 0; x < width; ++x) {
        uint8_t* p = out + x * step;
        p[0] = static_cast<uint8_t>(qBlue(in[x]));
        p[1] = static_cast<uint8_t>(qGreen(in[x]));
        p[2] = static_cast<uint8_t>(qRed(in[x]));
        // At 24 bits alpha is dropped; at 32 bits it is kept as the fourth byte, giving BGRA
        // order.
        if (step == 4) p[3] = static_cast<uint8_t>(qAlpha(in[x]));
    }
}

}  // namespace

Bytes GetDibBits(const QImage& image, uint16_t bitCount) {
    if (image.isNull()) return {};
    const QImage source = bitCount <= 8 ? IndexedFor(image, bitCount) : image.convertToFormat(QImage::Format_ARGB32);
    const uint32_t row = DibRowSize(source.width(), bitCount);
    Bytes bits(static_cast<size_t>(row) * static_cast<size_t>(source.height()), 0);
    for (int y = 0; y < source.height(); ++y)
        PackRow(source, y, bitCount, bits.data() + static_cast<size_t>(source.height() - 1 - y) * row);
    return bits;
}

}  // namespace tavrin
