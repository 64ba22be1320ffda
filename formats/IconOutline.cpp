/*
 * Builds the listing view of icons already in memory: each icon's name, kind and, per page, its
 * format, byte size and, for cursors only, its hotspot. An animated cursor also gets its play
 * steps and the pages of every frame after the first.
 */
#include "IconOutline.h"

#include "model/IconList.h"

namespace tavrin {

namespace {

std::vector<PageOutline> PagesOf(const Icon& icon) {
    std::vector<PageOutline> pages;
    for (int p = 0; p < icon.PageCount(); ++p) {
        const auto index = static_cast<uint16_t>(p);
        pages.push_back({icon.PageFormat(index), static_cast<uint64_t>(icon.PageSize(index)),
                         icon.IsCursor() ? icon.PageHotspot(index) : std::optional<Hotspot>()});
    }
    return pages;
}

}  // namespace

std::vector<IconOutline> OutlineOf(const IconList& list) {
    std::vector<IconOutline> icons(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        const Icon& icon = list[i];
        IconOutline& outline = icons[static_cast<size_t>(i)];
        outline.name = icon.Name();
        outline.kind = icon.Kind();
        outline.pages = PagesOf(icon);
        if (icon.Kind() != IconKind::AnimatedCursor) continue;
        // Frame 0's pages are already in outline.pages, so this starts at 1. A one-frame animated
        // cursor leaves laterFrames empty.
        for (int f = 1; f < icon.FrameCount(); ++f) outline.laterFrames.push_back(PagesOf(icon.Frame(f)));
        outline.steps = PlaySteps(icon);
    }
    return icons;
}

}  // namespace tavrin
