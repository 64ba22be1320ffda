/*
 * Splits a picture into an opaque RGB32 colour image and a 1-bit mask, in which a set pixel marks
 * a transparent pixel that is black in the colour image.
 */
#include "ColourAndMask.h"

#include "StandardPalette.h"

namespace tavrin {

ColourAndMask SplitAtHalfOpacity(const QImage& image) {
    ColourAndMask split;
    if (image.isNull()) return split;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    split.colour = QImage(argb.size(), QImage::Format_RGB32);
    split.mask = QImage(argb.size(), QImage::Format_Mono);
    split.mask.setColorTable(palette::Monochrome());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(split.colour.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Alpha 127 and below is transparent and 128 and above opaque.
            const bool transparent = qAlpha(in[x]) < 128;
            // Opaque pixels are forced to full alpha so partial transparency does not survive in
            // the colour image.
            out[x] = transparent ? qRgb(0, 0, 0) : (in[x] | 0xFF000000u);
            split.mask.setPixel(x, y, transparent ? 1u : 0u);
        }
    }
    return split;
}

}  // namespace tavrin
