#pragma once
// Small documents for the view tests: icons built from solid pages.

#include "model/IconList.h"
#include "support/PageBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrin {

namespace viewfixtures {

struct PageSpec {
    int width;
    int height;
    int bits = 24;
    uint32_t value = 0xFF808080;  // colour (or colour-table index up to 8 bits)
};

inline std::unique_ptr<Icon> MakeIcon(const std::string& name, const std::vector<PageSpec>& pages) {
    auto icon = std::make_unique<Icon>();
    icon->SetName(name);
    for (const PageSpec& p : pages) icon->AddImage(testpages::Solid(p.width, p.height, p.bits, p.value));
    icon->Modified = false;
    return icon;
}

// A page whose header states any size; its pixels are not meant to be drawn.
inline Bytes HeaderOnly(int width, int biHeight, int bits) {
    Bytes page = testpages::Solid(1, 1, 24);
    PutU32At(&page[4], static_cast<uint32_t>(width));
    PutU32At(&page[8], static_cast<uint32_t>(biHeight));
    PutU16At(&page[14], static_cast<uint16_t>(bits));
    return page;
}

// count icons named "0", "1", ... with one 32 x 32 page each.
inline void Fill(IconList& list, int count, const std::vector<PageSpec>& pages = {{32, 32}}) {
    for (int i = 0; i < count; ++i) list.Add(MakeIcon(std::to_string(i), pages));
}

}  // namespace viewfixtures

}  // namespace tavrin
