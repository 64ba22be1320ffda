#include "IconOutline.h"

#include "model/IconList.h"

namespace tavrin {

std::vector<IconOutline> OutlineOf(const IconList& list) {
    std::vector<IconOutline> icons(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        const Icon& icon = list[i];
        IconOutline& outline = icons[static_cast<size_t>(i)];
        outline.name = icon.Name();
        for (int p = 0; p < icon.PageCount(); ++p) {
            const auto index = static_cast<uint16_t>(p);
            outline.pages.push_back({icon.PageFormat(index), static_cast<uint64_t>(icon.PageSize(index))});
        }
    }
    return icons;
}

}  // namespace tavrin
