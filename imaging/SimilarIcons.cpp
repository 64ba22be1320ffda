/*
 * Gathers the fingerprints of every icon of every list into one flat vector, beside a parallel
 * vector of each icon's list and position. It groups them with GroupSimilar and maps each member's
 * index back to its place. Each list's fingerprints come from its cache when one is given, else
 * they are computed at search.pageSize. Groups without an icon of the first list can be dropped.
 */
#include "SimilarIcons.h"

#include "FingerprintCache.h"
#include "SimilarityIndex.h"
#include "model/IconList.h"

#include <algorithm>

namespace tavrin {

std::vector<std::vector<SimilarIcon>> FindSimilarIcons(const std::vector<const IconList*>& lists,
                                                       const SimilarSearch& search,
                                                       const std::vector<FingerprintCache*>& caches) {
    std::vector<IconFingerprint> fingerprints;
    // places[k] and fingerprints[k] describe the same icon only if each cache or
    // ComputeFingerprints returns one fingerprint per icon, in the icons' order.
    std::vector<SimilarIcon> places;  // of each fingerprint
    for (size_t l = 0; l < lists.size(); ++l) {
        std::vector<const Icon*> icons;
        for (int i = 0; i < lists[l]->Count(); ++i) {
            icons.push_back(&(*lists[l])[i]);
            places.push_back({static_cast<int>(l), i, 0});
        }
        // caches may be shorter than lists; any list past its end has its fingerprints computed
        // directly.
        FingerprintCache* cache = l < caches.size() ? caches[l] : nullptr;
        const std::vector<IconFingerprint> computed =
            cache ? cache->Fingerprints(icons) : ComputeFingerprints(icons, search.pageSize);
        fingerprints.insert(fingerprints.end(), computed.begin(), computed.end());
    }
    std::vector<std::vector<SimilarIcon>> groups;
    for (const SimilarGroup& group : GroupSimilar(fingerprints, search.threshold)) {
        std::vector<SimilarIcon> icons;
        for (const SimilarMember& member : group) {
            // Each member's distance replaces the 0 stored in places.
            SimilarIcon icon = places[static_cast<size_t>(member.index)];
            icon.distance = member.distance;
            icons.push_back(icon);
        }
        const bool holdsFirst =
            std::any_of(icons.begin(), icons.end(), [](const SimilarIcon& i) { return i.list == 0; });
        if (!search.onlyWithFirstList || holdsFirst) groups.push_back(std::move(icons));
    }
    return groups;
}

}  // namespace tavrin
