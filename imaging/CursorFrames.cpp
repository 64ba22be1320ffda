/*
 * Turns each step of an icon's play into pixels for one nominal size. CursorFrames walks PlaySteps
 * and hands each step's frame to FramePixels. FramePixels picks a page with BestPage, checks that
 * it is usable, decodes it and copies it row by row into 0xAARRGGBB values. Cursors also take that
 * page's hotspot, and animated cursors take the step's delay.
 */
#include "CursorFrames.h"

#include "model/CursorAnimation.h"
#include "platform/Error.h"
#include "platform/IconImageDecoder.h"
#include "platform/Messages.h"

#include <QImage>

namespace tavrin {

namespace {

// The nearest page; of several pages of exactly that size, the deepest,
// which shows the cursor best.
uint16_t BestPage(const Icon& frame, int size) {
    const auto side = static_cast<uint16_t>(size);
    // Only a page of exactly size x size that is deeper than the current best replaces the nearest
    // page, so at equal depth the nearest one stays.
    auto best = static_cast<uint16_t>(frame.NearestPage(side, side));
    for (int i = 0; i < frame.PageCount(); ++i) {
        const auto index = static_cast<uint16_t>(i);
        const PageHeader h = frame.PageFormat(index);
        if (h.IsExactly(side, side) && h.biBitCount > frame.PageFormat(best).biBitCount) best = index;
    }
    return best;
}

CursorFramePixels FramePixels(const Icon& frame, int size) {
    const uint16_t index = BestPage(frame, size);
    frame.RequireUsablePage(index);
    const QImage image = DecodeIconImage(frame.Page(index)).convertToFormat(QImage::Format_ARGB32);
    // A page the decoder cannot read gives a null image, and this raises with the page's width and
    // height.
    if (image.isNull()) {
        const PageHeader h = frame.PageFormat(index);
        throw Error(msg::SizeCannotBeConverted(h.biWidth, h.ImageHeight()));
    }
    CursorFramePixels out;
    out.width = image.width();
    out.height = image.height();
    out.pixels.reserve(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) out.pixels.push_back(image.pixel(x, y));
    out.hotspot = frame.IsCursor() ? frame.PageHotspot(index) : Hotspot{};
    return out;
}

}  // namespace

std::vector<CursorFramePixels> CursorFrames(const Icon& icon, int size) {
    if (icon.PageCount() == 0) throw Error(msg::kIconHasNoImages);
    std::vector<CursorFramePixels> steps;
    const bool animated = icon.Kind() == IconKind::AnimatedCursor;
    for (const AnimationStep& step : PlaySteps(icon)) {
        CursorFramePixels frame = FramePixels(icon.Frame(static_cast<int>(step.frame)), size);
        // A jiffy is 1/60 s.
        frame.delayMs = animated ? step.rate * 1000 / 60 : 0;
        steps.push_back(std::move(frame));
    }
    return steps;
}

}  // namespace tavrin
