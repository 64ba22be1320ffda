/*
 * Switches an icon's kind and, when given a hotspot, spreads that point from the largest page to
 * every page in proportion to the page's size.
 */
#include "CursorConversion.h"

#include <algorithm>

namespace tavrin {

namespace {

// The page with the most pixels; the first of equals.
uint16_t LargestPage(const Icon& icon) {
    uint16_t largest = 0;
    // Starting below zero lets page 0 win even when it has no pixels, and the strict comparison
    // keeps the first of equal pages.
    int64_t most = -1;
    for (int i = 0; i < icon.PageCount(); ++i) {
        const PageHeader h = icon.PageFormat(static_cast<uint16_t>(i));
        const int64_t pixels = int64_t(h.biWidth) * h.ImageHeight();
        if (pixels > most) {
            most = pixels;
            largest = static_cast<uint16_t>(i);
        }
    }
    return largest;
}

uint16_t Scaled(uint16_t value, int64_t to, int64_t from) {
    // For example, an x of 16 on a 32-wide largest page becomes 16*16/32 = 8 on a 16-wide page; a
    // source size of 0 is taken as 1.
    return static_cast<uint16_t>(std::clamp<int64_t>(int64_t(value) * to / std::max<int64_t>(from, 1), 0, 0xFFFF));
}

}  // namespace

void MakeCursor(Icon& icon, std::optional<Hotspot> hotspot) {
    if (icon.Kind() == IconKind::Icon) icon.SetKind(IconKind::Cursor);
    if (icon.Kind() == IconKind::AnimatedCursor) icon.SetAnimation(nullptr);
    if (!hotspot || icon.PageCount() == 0) return;
    const PageHeader largest = icon.PageFormat(LargestPage(icon));
    for (int i = 0; i < icon.PageCount(); ++i) {
        const auto index = static_cast<uint16_t>(i);
        const PageHeader h = icon.PageFormat(index);
        icon.SetPageHotspot(index, {Scaled(hotspot->x, h.biWidth, largest.biWidth),
                                    Scaled(hotspot->y, h.ImageHeight(), largest.ImageHeight())});
    }
}

void MakeIcon(Icon& icon) { icon.SetKind(IconKind::Icon); }

}  // namespace tavrin
