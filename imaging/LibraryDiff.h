#pragma once
// LibraryDiff: what changed between two versions of an icon list. Icons
// are paired, in this order of trust, by name and bytes together, then by
// bytes (renamed), then by name (changed), then by fingerprint within the
// threshold (renamed and changed); the k-th of several icons with one key
// in the old list pairs with the k-th in the new. An icon left unpaired
// was added or removed. A paired icon was moved when it is not among the
// most icons that kept their order (the longest run of pairs in the old
// order whose new positions rise), so an icon inserted at the front does
// not make every later one "moved".

#include <string>
#include <vector>

namespace tavrin {

class IconList;

struct PageChange {
    enum class Kind { Added, Removed, Altered };
    Kind kind = Kind::Altered;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    // For an altered page: the share of pixels that differ, from 0 to 1;
    // -1 when either page cannot be decoded or their sizes differ.
    double differingPixels = -1;
};

struct IconDifference {
    int oldPosition = -1;  // from 0; -1 for an added icon
    int newPosition = -1;  // from 0; -1 for a removed icon
    std::string oldName;
    std::string newName;
    bool renamed = false;
    bool changed = false;  // its pages differ
    bool moved = false;
    int distance = 0;               // of the fingerprints, for a changed icon
    std::vector<PageChange> pages;  // of a changed icon

    bool Added() const { return oldPosition < 0; }
    bool Removed() const { return newPosition < 0; }
};

struct LibraryDiff {
    // Only icons that differ: removed ones in their old order first, then
    // the others in their new order.
    std::vector<IconDifference> differences;
    bool Same() const { return differences.empty(); }
};

// Compares before with after; threshold is the largest fingerprint distance
// at which two icons of other names and bytes still count as one changed
// icon. A stored page that cannot be read raises as Icon::Page does.
LibraryDiff DiffLibraries(const IconList& before, const IconList& after, int threshold);

}  // namespace tavrin
