#include "LibraryStatistics.h"

#include "uIconList.h"

#include <algorithm>

long long IconByteSize(const TKxIcon& icon) {
    long long size = static_cast<long long>(icon.Name().size());
    for (int i = 0; i < icon.PageCount(); ++i) size += icon.PageSize(static_cast<uint16_t>(i));
    return size;
}

TLibraryStatistics ComputeLibraryStatistics(const TKxIconList& list) {
    TLibraryStatistics stats;
    stats.Icons = list.Count();
    for (int i = 0; i < list.Count(); ++i) {
        const TKxIcon& icon = list.Items(i);
        stats.Images += icon.PageCount();
        stats.Size += IconByteSize(icon);
        for (int p = 0; p < icon.PageCount(); ++p) {
            const TImageFormat format = PageImageFormat(icon, p);
            if (std::find(stats.Formats.begin(), stats.Formats.end(), format) == stats.Formats.end())
                stats.Formats.push_back(format);
        }
    }
    return stats;
}
