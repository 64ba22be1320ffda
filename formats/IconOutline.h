#pragma once
// What a listing shows of an icon: its name and, per page, the header
// fields and byte size, without the page bytes themselves.

#include "platform/PageHeader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavrin {

class IconList;

struct PageOutline {
    PageHeader header;
    uint64_t size = 0;
};

struct IconOutline {
    std::string name;
    std::vector<PageOutline> pages;
};

// The outline of every icon of list, in order.
std::vector<IconOutline> OutlineOf(const IconList& list);

}  // namespace tavrin
