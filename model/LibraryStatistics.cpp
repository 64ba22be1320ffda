/*
 * Sums figures over a library: icon and page counts, the byte size of each icon (name length plus
 * page sizes), and the distinct image formats of all pages in order of first appearance.
 */
#include "LibraryStatistics.h"

#include "IconList.h"

#include <algorithm>

namespace tavrin {

long long IconByteSize(const Icon& icon) {
    long long size = static_cast<long long>(icon.Name().size());
    for (int i = 0; i < icon.PageCount(); ++i) size += icon.PageSize(static_cast<uint16_t>(i));
    return size;
}

LibraryStatistics ComputeLibraryStatistics(const IconList& list) {
    LibraryStatistics stats;
    stats.Icons = list.Count();
    for (int i = 0; i < list.Count(); ++i) {
        const Icon& icon = list[i];
        stats.Images += icon.PageCount();
        stats.Size += IconByteSize(icon);
        for (int p = 0; p < icon.PageCount(); ++p) {
            const ImageFormat format = PageImageFormat(icon, p);
            // A linear search keeps Formats distinct and in first-seen order, so the list holds
            // one entry per distinct format.
            if (std::find(stats.Formats.begin(), stats.Formats.end(), format) == stats.Formats.end())
                stats.Formats.push_back(format);
        }
    }
    return stats;
}

}  // namespace tavrin
