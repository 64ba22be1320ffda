#pragma once
// What a listing shows of an icon: its name and, per page, the header
// fields and byte size, without the page bytes themselves.

#include "platform/PageHeader.h"

#include <cstdint>
#include <string>
#include <vector>

class TKxIconList;

struct TPageOutline {
    PageHeader header;
    uint64_t size = 0;
};

struct TIconOutline {
    std::string name;
    std::vector<TPageOutline> pages;
};

// The outline of every icon of list, in order.
std::vector<TIconOutline> OutlineOf(const TKxIconList& list);
