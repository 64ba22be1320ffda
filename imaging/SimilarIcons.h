#pragma once
// Similar icons across one or more icon lists: the search behind
// `tavrin-cli similar`, `dedupe --similar` and the window's "Find similar
// icons" (a library alone, or against other library files).

#include "IconFingerprint.h"

#include <vector>

namespace tavrin {

class FingerprintCache;
class IconList;

struct SimilarIcon {
    int list = 0;      // which of the lists searched
    int position = 0;  // in that list, from 0
    int distance = 0;  // to the first icon of its group
};

struct SimilarSearch {
    int threshold = kDefaultSimilarThreshold;
    // Keep only the groups that hold an icon of the first list (a library
    // searched against other files).
    bool onlyWithFirstList = false;
    // The page size compared: 0 for each icon's largest page.
    int pageSize = 0;
};

// The groups of similar icons among lists, in the order of the lists and
// positions within a group, the largest groups first; an icon that
// resembles no other is in none. caches, when given, holds one cache per
// list (the window's for its open library, fresh ones for files read for
// the search), which keeps what was computed; without them the
// fingerprints are computed on every core. A cache's own page size wins
// over pageSize.
std::vector<std::vector<SimilarIcon>> FindSimilarIcons(const std::vector<const IconList*>& lists,
                                                       const SimilarSearch& search,
                                                       const std::vector<FingerprintCache*>& caches = {});

}  // namespace tavrin
