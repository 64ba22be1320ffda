/*
 * Splits any picture into an opaque RGB32 colour image and a one-bit mask, the pair GetIconInfo
 * hands back.
 */
#include "MaskedImage.h"

#include "DecodedIcon.h"
#include "StandardPalette.h"

namespace tavrin {

MaskedImage MaskedImage::FromImage(const QImage& image) {
    MaskedImage h;
    // A null picture gives a handle whose colour image is null, which Valid and GetIconInfo report
    // as empty.
    if (image.isNull()) return h;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    h.color_ = QImage(argb.size(), QImage::Format_RGB32);
    h.mask_ = QImage(argb.size(), QImage::Format_Mono);
    h.mask_.setColorTable(palette::Monochrome());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(h.color_.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Alpha 127 is transparent and 128 is opaque. Opaque pixels keep their colour with
            // alpha forced to 255, and mask index 1 marks the transparent ones.
            const bool transparent = qAlpha(in[x]) < 128;
            out[x] = transparent ? qRgb(0, 0, 0) : (in[x] | 0xFF000000u);
            h.mask_.setPixel(x, y, transparent ? 1u : 0u);
        }
    }
    return h;
}

MaskedImage MaskedImage::FromIcon(const DecodedIcon& icon) { return FromImage(icon.Image()); }

bool GetIconInfo(const MaskedImage& handle, QImage& color, QImage& mask) {
    if (!handle.Valid()) return false;
    color = handle.color_;
    mask = handle.mask_;
    return true;
}

}  // namespace tavrin
