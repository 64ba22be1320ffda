#include "model/IconList.h"

#include "platform/IndexError.h"

#include "support/PageBuilder.h"

#include <gtest/gtest.h>

#include <random>

namespace tavrin {

using testpages::Solid;

namespace {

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
    int removed = -1;
    EXPECT_TRUE(list.EliminateDuplicates(removed));
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "D"}));
    EXPECT_TRUE(list.Modified());

    IconList empty;
    EXPECT_TRUE(empty.EliminateDuplicates(removed));
    EXPECT_EQ(removed, 0);
    EXPECT_FALSE(empty.Modified());
}

TEST(IconList, EliminateDuplicatesMatchesThePairwiseScan) {
    std::mt19937 random(7);
    IconList list;
    for (int i = 0; i < 300; ++i)
        list.Add(MakeIcon("icon" + std::to_string(i), random() % 40, 1 + static_cast<int>(random() % 3)));
    const auto expected = PairwiseSurvivors(list);
    int removed = 0;
    list.EliminateDuplicates(removed);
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
    EXPECT_THROW(list[1], IndexError);
    EXPECT_THROW(list[-1], IndexError);
    EXPECT_THROW(list.Delete(5), IndexError);
    EXPECT_EQ(list.LastError, "");
}

}  // namespace tavrin
