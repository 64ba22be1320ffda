/*
 * Tests IconList: duplicate removal, deleting and indexing, and the Modified flag. Removal keeps
 * the first icon of each group of SameAs-equal icons, must match a plain pairwise scan, and leaves
 * the list untouched when a stored page cannot be read. Modified reads through to the icons and,
 * when set false, clears them too. MakeIcon builds pages from only the fill and the page count, so
 * equal arguments give duplicates.
 */
#include "model/IconList.h"
#include "model/PageSource.h"

#include "platform/IndexError.h"
#include "platform/Messages.h"

#include "support/Failure.h"
#include "support/PageBuilder.h"

#include <gtest/gtest.h>

#include <random>

namespace tavrin {

using testpages::Solid;

namespace {

// Pages alternate 16 x 16 and 32 x 32 (16 shifted by i % 2), all 8-bit with one fill. Icons with
// the same fill and page count get identical pages; names play no part.
std::unique_ptr<Icon> MakeIcon(const std::string& name, uint32_t fill, int pages = 1) {
    auto icon = std::make_unique<Icon>();
    for (int i = 0; i < pages; ++i) icon->AddImage(Solid(16 << (i % 2), 16 << (i % 2), 8, fill));
    icon->SetName(name);
    return icon;
}

std::vector<std::string> Names(const IconList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list[i].Name());
    return names;
}

// The pairwise scan, as the straightforward definition states it.
std::vector<std::string> PairwiseSurvivors(const IconList& list) {
    // Each survivor in turn erases every later icon equal to it. j advances only when nothing was
    // erased, because an erase moves the next candidate into slot j.
    std::vector<int> alive;
    for (int i = 0; i < list.Count(); ++i) alive.push_back(i);
    for (size_t i = 0; i + 1 < alive.size(); ++i)
        for (size_t j = i + 1; j < alive.size();)
            if (list[alive[i]].SameAs(list[alive[j]]))
                alive.erase(alive.begin() + static_cast<long>(j));
            else
                ++j;
    std::vector<std::string> names;
    for (int i : alive) names.push_back(list[i].Name());
    return names;
}

}  // namespace

TEST(IconList, EliminateDuplicatesKeepsTheFirstOfEachGroup) {
    IconList list;
    list.Add(MakeIcon("A", 1));
    list.Add(MakeIcon("B", 1));
    list.Add(MakeIcon("C", 1));
    list.Add(MakeIcon("D", 2));
    list.SetModified(false);
    // A, B and C share fill 1 and one page, so B and C go; the return value is the count removed.
    EXPECT_EQ(list.EliminateDuplicates(), 2);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "D"}));
    EXPECT_TRUE(list.Modified());

    IconList empty;
    // An empty list removes nothing and stays unmodified.
    EXPECT_EQ(empty.EliminateDuplicates(), 0);
    EXPECT_FALSE(empty.Modified());
}

// A page that can no longer be read from its file stops the removal before
// any icon goes: the list keeps every icon, none left empty.
TEST(IconList, EliminateDuplicatesLeavesTheListWholeWhenAPageCannotBeRead) {
    // Every read fails as if the file had changed. C's page has the same bytes as A's and B's, so
    // C would be a duplicate if it could be read.
    struct ChangedFile : PageSource {
        Bytes Read(uint64_t, uint64_t) const override { throw Error(msg::kFileChangedWhileOpen); }
    };
    IconList list;
    list.Add(MakeIcon("A", 1));
    list.Add(MakeIcon("B", 1));
    auto stored = std::make_unique<Icon>();
    const Bytes page = Solid(16, 16, 8, 1);
    ASSERT_TRUE(stored->AddStoredImage(std::make_shared<ChangedFile>(), 0, page.size(), *ReadPageHeader(page)));
    stored->SetName("C");
    list.Add(std::move(stored));
    list.SetModified(false);

    // The error reaches the caller, and every name is still there with Modified false, so not even
    // B was removed.
    EXPECT_EQ(FailureOf([&] { list.EliminateDuplicates(); }), msg::kFileChangedWhileOpen);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(list.Modified());
}

TEST(IconList, EliminateDuplicatesMatchesThePairwiseScan) {
    // The fixed seed keeps the list the same on every run. 40 fills times 1 to 3 pages allow at
    // most 120 distinct icons among 300, so many have duplicates.
    std::mt19937 random(7);
    IconList list;
    for (int i = 0; i < 300; ++i)
        list.Add(MakeIcon("icon" + std::to_string(i), random() % 40, 1 + static_cast<int>(random() % 3)));
    const auto expected = PairwiseSurvivors(list);
    const int removed = list.EliminateDuplicates();
    EXPECT_EQ(Names(list), expected);
    EXPECT_EQ(removed, 300 - static_cast<int>(expected.size()));
}

TEST(IconList, ModifiedReadAndWriteRules) {
    IconList list;
    EXPECT_FALSE(list.Modified());
    list.Add(MakeIcon("a", 1));
    list.Add(MakeIcon("b", 2));
    EXPECT_TRUE(list.Modified());

    list.SetModified(false);  // clears the icons too
    EXPECT_FALSE(list.Modified());
    EXPECT_FALSE(list[0].Modified);

    list[1].SetName("renamed");  // an icon's flag shows through
    EXPECT_TRUE(list.Modified());

    list.SetModified(true);  // writing True leaves the icons' flags alone
    list[0].Modified = false;
    list.SetModified(true);
    EXPECT_FALSE(list[0].Modified);
    EXPECT_TRUE(list[1].Modified);

    IconList cleared;
    cleared.Clear();  // even on an empty list
    EXPECT_TRUE(cleared.Modified());
}

TEST(IconList, DeleteAndBadIndexes) {
    IconList list;
    list.Add(MakeIcon("a", 1));
    list.Add(MakeIcon("b", 2));
    list.Delete(0);
    EXPECT_EQ(Names(list), std::vector<std::string>{"b"});
    // Indexing past either end throws IndexError, and so does Delete.
    EXPECT_THROW(list[1], IndexError);
    EXPECT_THROW(list[-1], IndexError);
    EXPECT_THROW(list.Delete(5), IndexError);
}

}  // namespace tavrin
