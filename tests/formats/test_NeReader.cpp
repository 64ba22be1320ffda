// Reading icon libraries in the 16-bit NE form.

#include "ModuleBuilder.h"
#include "ReaderTestSupport.h"

#include "support/PageBuilder.h"

#include <gtest/gtest.h>

namespace tavrin {

using modules::Group;
using modules::Ne;
using modules::NeOptions;
using readers::Load;
using readers::Names;
using testpages::Solid;

namespace {

struct NeFixture {
    std::vector<Bytes> pages = {Solid(16, 16, 4, 1), Solid(32, 32, 4, 2), Solid(32, 32, 8, 3)};

    Bytes Build(const NeOptions& options) const {
        const auto size = [&](int i) { return static_cast<uint32_t>(pages[static_cast<size_t>(i)].size()); };
        return Ne({{1, pages[0]}, {2, pages[1]}, {3, pages[2]}},
                  {{1, Group({{2, size(1)}, {1, size(0)}})},
                   // an ID of 0x8000 or more never matches an image
                   {2, Group({{3, size(2)}, {0x8003, size(2)}})},
                   {3, Group({{9, 100}})}},
                  options);
    }
};

}  // namespace

// Alignment shifts 4 and 0 (table offsets in bytes), names from the
// resident-name table when it holds an "ICL" name table.
TEST(NeReader, ReadsGroupsWithAlignmentShiftAndNameTable) {
    const NeFixture f;
    for (uint16_t shift : {uint16_t(4), uint16_t(0), uint16_t(9)}) {
        NeOptions options;
        options.shift = shift;
        options.residentNames = modules::NameTable({"ICL", "Alpha"});
        IconList list;
        const auto r = Load(f.Build(options), list, "Old.icl");
        ASSERT_TRUE(r.ok) << "shift " << shift << ": " << r.error;
        ASSERT_EQ(r.count, 2) << "shift " << shift;
        ASSERT_EQ(list[0].PageCount(), 2);
        EXPECT_EQ(list[0].Page(0), f.pages[1]);
        EXPECT_EQ(list[0].Page(1), f.pages[0]);
        ASSERT_EQ(list[1].PageCount(), 1);
        EXPECT_EQ(list[1].Page(0), f.pages[2]);
        EXPECT_EQ(Names(list), (std::vector<std::string>{"Alpha", "Old 002"}));
    }
}

// The standard resident-name layout (module name, then a 2-byte ordinal)
// ends the name table after the first name: default names throughout.
TEST(NeReader, ResidentNamesWithOrdinalsGiveDefaultNames) {
    NeOptions options;
    options.residentNames = {3, 'I', 'C', 'L', 0, 0, 5, 'F', 'i', 'r', 's', 't', 1, 0, 0};
    IconList list;
    const auto r = Load(NeFixture().Build(options), list, "Old.icl");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Old 001", "Old 002"}));
}

TEST(NeReader, NonZeroChecksumIsRejected) {
    NeOptions options;
    options.checksum = 0x1234;
    IconList list;
    const auto r = Load(NeFixture().Build(options), list);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "The file is not icon library");
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace tavrin
