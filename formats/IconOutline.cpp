#include "IconOutline.h"

#include "model/uIconList.h"

std::vector<TIconOutline> OutlineOf(const TKxIconList& list) {
    std::vector<TIconOutline> icons(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        const TKxIcon& icon = list.Items(i);
        TIconOutline& outline = icons[static_cast<size_t>(i)];
        outline.name = icon.Name();
        for (int p = 0; p < icon.PageCount(); ++p) {
            const auto index = static_cast<uint16_t>(p);
            outline.pages.push_back({icon.PageFormat(index), static_cast<uint64_t>(icon.PageSize(index))});
        }
    }
    return icons;
}
