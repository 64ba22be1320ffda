// What changed between two icon lists: each kind of change, found by the
// way of pairing it needs.

#include "imaging/IconFingerprint.h"
#include "imaging/LibraryDiff.h"
#include "model/IconList.h"
#include "support/IconVariants.h"

#include <gtest/gtest.h>

namespace tavrin {

namespace {

using namespace variants;

// Distinct drawn icons: arrows and one glyph on other backgrounds.
std::vector<Pictures> DrawnIcons() {
    std::vector<Pictures> icons = GlyphOnBackgrounds();
    for (const auto& [right, left] : MirroredArrows()) icons.push_back(right);
    return icons;
}

void Add(IconList& list, const Pictures& pictures, const std::string& name, int bits = 32) {
    list.Add(IconOf(pictures, bits, name));
}

const IconDifference* Find(const LibraryDiff& diff, const std::string& name) {
    for (const IconDifference& icon : diff.differences)
        if (icon.oldName == name || (icon.Added() && icon.newName == name)) return &icon;
    return nullptr;
}

TEST(LibraryDiff, TellsEachKindOfChange) {
    const auto drawn = DrawnIcons();
    const Pictures& a = drawn[0];
    const Pictures& b = drawn[4];
    const Pictures& c = drawn[5];
    const Pictures& d = drawn[6];
    const Pictures& e = drawn[7];
    const Pictures& x = drawn[2];
    IconList before;
    Add(before, a, "alpha");
    Add(before, b, "beta");
    Add(before, c, "gamma");
    Add(before, d, "delta");
    Add(before, e, "eps");

    // gamma: its 16 px page redrawn brighter and a 64 px page added.
    Pictures newC = c;
    newC[0] = Brightness(c[0], 1.3);
    newC.push_back(newC.back().scaled(64, 64));
    IconList after;
    Add(after, x, "new");
    Add(after, a, "alpha");
    Add(after, newC, "gamma");
    Add(after, e, "epsilon", 8);  // renamed and re-saved: found by its picture
    Add(after, b, "beta2");       // renamed, and now after epsilon

    const LibraryDiff diff = DiffLibraries(before, after, kDefaultSimilarThreshold);
    EXPECT_EQ(Find(diff, "alpha"), nullptr);
    ASSERT_EQ(diff.differences.size(), 5U);

    const IconDifference* removed = Find(diff, "delta");
    ASSERT_TRUE(removed);
    EXPECT_TRUE(removed->Removed());
    EXPECT_EQ(removed->oldPosition, 3);
    const IconDifference* added = Find(diff, "new");
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->Added());
    EXPECT_EQ(added->newPosition, 0);

    const IconDifference* gamma = Find(diff, "gamma");
    ASSERT_TRUE(gamma);
    EXPECT_TRUE(gamma->changed);
    EXPECT_FALSE(gamma->renamed || gamma->moved);
    ASSERT_EQ(gamma->pages.size(), 2U);
    EXPECT_EQ(gamma->pages[0].kind, PageChange::Kind::Altered);
    EXPECT_EQ(gamma->pages[0].width, 16);
    EXPECT_GT(gamma->pages[0].differingPixels, 0.05);
    EXPECT_LE(gamma->pages[0].differingPixels, 1.0);
    EXPECT_EQ(gamma->pages[1].kind, PageChange::Kind::Added);
    EXPECT_EQ(gamma->pages[1].width, 64);

    const IconDifference* beta = Find(diff, "beta");
    ASSERT_TRUE(beta);
    EXPECT_EQ(beta->newName, "beta2");
    EXPECT_TRUE(beta->renamed && beta->moved);
    EXPECT_FALSE(beta->changed);

    const IconDifference* eps = Find(diff, "eps");
    ASSERT_TRUE(eps);
    EXPECT_EQ(eps->newName, "epsilon");
    EXPECT_TRUE(eps->renamed && eps->changed);
    EXPECT_FALSE(eps->moved);
    EXPECT_LE(eps->distance, kDefaultSimilarThreshold);
    // Every 32-bit page went, an 8-bit one of each size came.
    EXPECT_EQ(eps->pages.size(), 6U);

    // Removed icons first, then the rest in their new order.
    EXPECT_EQ(&diff.differences.front(), removed);
}

TEST(LibraryDiff, SameListsAndShiftedOrder) {
    const auto drawn = DrawnIcons();
    IconList before;
    IconList after;
    for (size_t i = 0; i < 4; ++i) {
        Add(before, drawn[i], "icon");  // one name for all: paired by bytes, k-th with k-th
        Add(after, drawn[i], "icon");
    }
    EXPECT_TRUE(DiffLibraries(before, after, kDefaultSimilarThreshold).Same());

    // One icon inserted at the front moves no other.
    IconList inserted;
    Add(inserted, drawn[6], "first");
    for (size_t i = 0; i < 4; ++i) Add(inserted, drawn[i], "icon");
    const LibraryDiff diff = DiffLibraries(before, inserted, kDefaultSimilarThreshold);
    ASSERT_EQ(diff.differences.size(), 1U);
    EXPECT_TRUE(diff.differences[0].Added());
}

TEST(LibraryDiff, DifferentPicturesAreNotPaired) {
    const auto drawn = DrawnIcons();
    IconList before;
    IconList after;
    Add(before, drawn[4], "right");
    Add(after, Each(drawn[4], Mirror), "left");
    const LibraryDiff diff = DiffLibraries(before, after, kDefaultSimilarThreshold);
    ASSERT_EQ(diff.differences.size(), 2U);
    EXPECT_TRUE(diff.differences[0].Removed());
    EXPECT_TRUE(diff.differences[1].Added());
}

}  // namespace

}  // namespace tavrin
