#pragma once
// What a listing shows of an icon: its name and, per page, the header
// fields and byte size, without the page bytes themselves.

#include "model/CursorAnimation.h"
#include "platform/PageHeader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

class IconList;

struct PageOutline {
    PageHeader header;
    uint64_t size = 0;
    std::optional<Hotspot> hotspot;  // of a cursor's page
};

struct IconOutline {
    std::string name;
    std::vector<PageOutline> pages;
    IconKind kind = IconKind::Icon;
    // Of an animated cursor: the pages of frames 1, 2, ..., and its play.
    std::vector<std::vector<PageOutline>> laterFrames;
    std::vector<AnimationStep> steps;
};

// The outline of every icon of list, in order.
std::vector<IconOutline> OutlineOf(const IconList& list);

}  // namespace tavrin
