#include "ThumbnailPage.h"

#include "PngChunks.h"

#include <algorithm>

namespace tavrin {

int ThumbnailPage(std::span<const PageHeader> pages, int size) {
    // The smallest page at least as large as asked (scaling down keeps
    // detail), else the largest; of pages of one size, the deepest.
    int best = -1;
    long long bestSide = 0;
    int bestBits = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const PageHeader& h = pages[i];
        const long long side = std::max<long long>(h.biWidth, h.ImageHeight());
        const bool better = best < 0 || (side >= size && (bestSide < size || side < bestSide)) ||
                            (side < size && bestSide < size && side > bestSide) ||
                            (side == bestSide && h.biBitCount > bestBits);
        if (better) {
            best = static_cast<int>(i);
            bestSide = side;
            bestBits = h.biBitCount;
        }
    }
    return std::max(best, 0);
}

bool FitsUnchanged(const PageHeader& page, int size) {
    return page.isPng && page.biWidth <= size && page.ImageHeight() <= size;
}

bool PassesUnchanged(std::span<const uint8_t> page, int size) {
    const auto header = ReadPageHeader(page);
    return header && FitsUnchanged(*header, size) && PngChunksIntact(page);
}

}  // namespace tavrin
