// Writing icon libraries: the byte layout, names, IDs and failed saves.

#include "formats/IclWriter.h"
#include "formats/IconLibraryFile.h"
#include "model/IconList.h"

#include "support/IconBuilder.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavrin {

using testpages::MakeIcon;
using testpages::Solid;

namespace {

const QDate kDay(2024, 3, 15);

Bytes Write(const IconList& list) {
    IconLibraryFile icl;
    icl.Today = [] { return kDay; };
    return icl.LibraryImage(list);
}

IconList& ReadBack(const Bytes& file, IconList& into, const std::string& name = "Lib.icl") {
    IconLibraryFile().LoadFromMemory(file, name, into);
    return into;
}

struct Field {
    uint32_t offset;
    int width;
    uint32_t value;
};

uint32_t ValueAt(const Bytes& b, const Field& f) {
    const ByteReader r(b);
    return f.width == 1 ? r.U8(f.offset) : f.width == 2 ? r.U16(f.offset) : r.U32(f.offset);
}

}  // namespace

TEST(IclWriter, DayNumberCountsFromFirstOfJanuaryYearOne) {
    EXPECT_EQ(DayNumber(QDate(1, 1, 1)), 1u);
    EXPECT_EQ(DayNumber(QDate(1899, 12, 30)), 693594u);
    EXPECT_EQ(DayNumber(QDate(2000, 1, 1)), 730120u);
}

// One icon "Tools" with pages of 744 and 296 bytes: every offset of the
// resource section and every header field, byte for byte.
TEST(IclWriter, WorkedExampleByteForByte) {
    IconList list;
    list.Add(MakeIcon("Tools", {Solid(32, 32, 4), Solid(16, 16, 4)}));
    ASSERT_EQ(list[0].PageSize(0), 744);
    ASSERT_EQ(list[0].PageSize(1), 296);
    const Bytes f = Write(list);
    ASSERT_EQ(f.size(), 1728u);
    const uint32_t day = DayNumber(kDay), S = 352, sub = 0x80000000u;

    const std::vector<Field> fields = {
        // DOS and PE headers
        {0, 2, 0x5A4D},
        {0x3C, 4, 64},
        {64, 4, 0x4550},
        {68, 2, 0x014C},
        {70, 2, 1},
        {72, 4, day},
        {84, 2, 224},
        {86, 2, 0x010F},
        {88, 2, 0x010B},
        {90, 1, 6},
        {96, 4, 1376},
        {108, 4, 352},
        {112, 4, 352},
        {116, 4, 0x400000},
        {120, 4, 16},
        {124, 4, 16},
        {128, 2, 4},
        {144, 4, 1728},
        {148, 4, 352},
        {156, 2, 2},
        {160, 4, 0x100000},
        {164, 4, 0x1000},
        {168, 4, 0x100000},
        {172, 4, 0x1000},
        {180, 4, 16},
        {200, 4, 352},
        {204, 4, 1365},
        // section header
        {312, 4, 0x7273722E},
        {316, 4, 0x63},
        {320, 4, 1365},
        {324, 4, 352},
        {328, 4, 1376},
        {332, 4, 352},
        {348, 4, 0x40000040},
        // root directory and its three entries
        {S + 4, 4, day},
        {S + 14, 2, 3},
        {S + 16, 4, 3},
        {S + 20, 4, sub + 40},
        {S + 24, 4, 14},
        {S + 28, 4, sub + 72},
        {S + 32, 4, 301},
        {S + 36, 4, sub + 96},
        // RT_ICON directory at 40, RT_GROUP_ICON at 72, type 301 at 96
        {S + 40 + 14, 2, 2},
        {S + 56, 4, 1},
        {S + 60, 4, sub + 120},
        {S + 64, 4, 2},
        {S + 68, 4, sub + 144},
        {S + 72 + 14, 2, 1},
        {S + 88, 4, 1},
        {S + 92, 4, sub + 168},
        {S + 96 + 14, 2, 1},
        {S + 112, 4, 1},
        {S + 116, 4, sub + 192},
        // language directories pointing at the data entries
        {S + 120 + 4, 4, day},
        {S + 120 + 14, 2, 1},
        {S + 136, 4, 0},
        {S + 140, 4, 216},
        {S + 164, 4, 232},
        {S + 188, 4, 248},
        {S + 212, 4, 264},
        // data entries: address and size
        {S + 216, 4, 632},
        {S + 220, 4, 744},
        {S + 232, 4, 1376},
        {S + 236, 4, 296},
        {S + 248, 4, 1672},
        {S + 252, 4, 34},
        {S + 264, 4, 1706},
        {S + 268, 4, 11},
        // the group: two entries with IDs 1 and 2
        {1672 + 2, 2, 1},
        {1672 + 6, 1, 32},
        {1672 + 7, 1, 32},
        {1672 + 10, 2, 1},
        {1672 + 12, 2, 4},
        {1672 + 14, 4, 744},
        {1672 + 18, 2, 1},
        {1672 + 20, 1, 16},
        {1672 + 28, 4, 296},
        {1672 + 32, 2, 2},
    };
    for (const Field& field : fields) EXPECT_EQ(ValueAt(f, field), field.value) << "at file offset " << field.offset;
    EXPECT_EQ(ValueAt(f, {1672 + 4, 2, 0}), 2u);  // page count of the group

    // The pages themselves, then the name table "ICL", "Tools", 0.
    const Bytes& p0 = list[0].Page(0);
    EXPECT_TRUE(std::equal(p0.begin(), p0.end(), f.begin() + 632));
    const Bytes names = {3, 'I', 'C', 'L', 5, 'T', 'o', 'o', 'l', 's', 0};
    EXPECT_TRUE(std::equal(names.begin(), names.end(), f.begin() + 1706));
}

TEST(IclWriter, EmptyLibraryIs496BytesAndReadsBackEmpty) {
    IconList list;
    const Bytes f = Write(list);
    ASSERT_EQ(f.size(), 496u);
    EXPECT_EQ(ValueAt(f, {204, 4, 0}), 141u);
    EXPECT_EQ(ValueAt(f, {96, 4, 0}), 144u);
    IconList back;
    IconLibraryFile icl;
    int count = -1;
    count = icl.LoadFromMemory(f, "Empty.icl", back);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(back.Count(), 0);
}

// Names are trimmed, blank ones written as "Icon <position>"; pages and
// their order survive; page IDs run on across icons.
TEST(IclWriter, RoundTripsNamesPagesAndIds) {
    const Bytes a = Solid(16, 16, 8, 3), b = Solid(32, 32, 32, 0xFF00FF00), c = Solid(256, 256, 32, 0x80112233),
                d = testpages::Png(256, 256, 0xFF102030), e = Solid(48, 48, 1, 1);
    IconList list;
    list.Add(MakeIcon("  Padded  ", {a, b, c}));
    list.Add(MakeIcon("   ", {d}));
    list.Add(MakeIcon("Third", {e, a}));
    const Bytes f = Write(list);

    IconList back;
    ReadBack(f, back);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back[0].Name(), "Padded");
    EXPECT_EQ(back[1].Name(), "Icon 2");
    EXPECT_EQ(back[2].Name(), "Third");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(back[i].SameAs(list[i])) << "icon " << i;

    // Group of the third icon: its first page has ID 3 + 1 + 1 = 5; the
    // 256 x 256 page of the first icon has width and height bytes 0.
    const ByteReader r(f);
    const uint32_t N = 6, M = 3, K = N + M + 1;
    const uint64_t E = 88 + 8 * K + 24 * K;
    const auto dataOf = [&](uint32_t j) { return r.U32(352 + E + 16 * (j - 1)); };
    const uint32_t group1 = dataOf(N + 1), group3 = dataOf(N + 3);
    EXPECT_EQ(r.U16(group3 + 6 + 12), 5);
    EXPECT_EQ(r.U16(group3 + 6 + 14 + 12), 6);
    EXPECT_EQ(r.U8(group1 + 6 + 28), 0);      // width of the 256 page
    EXPECT_EQ(r.U8(group1 + 6 + 28 + 1), 0);  // height
    EXPECT_EQ(r.U16(group1 + 6 + 28 + 6), 32);
}

TEST(IclWriter, SaveReplacesFileAndFailedSaveKeepsOldOne) {
    const std::string path = testpages::TempPath("keep.icl");
    IconList list;
    list.Add(MakeIcon("One", {Solid(16, 16, 4)}));
    IconLibraryFile icl;
    icl.SaveToFile(path, list);
    const Bytes good = tools::ReadFile(path);
    EXPECT_EQ(icl.NameList, (std::vector<std::string>{"ICL", "One"}));

    // More pages than 16-bit resource IDs can number: refused, nothing lost.
    IconList huge;
    const Bytes tiny = Solid(1, 1, 1);
    for (int i = 0; i * Icon::kMaxPages <= 0xFFFF; ++i) {
        auto icon = std::make_unique<Icon>();
        for (int p = 0; p < Icon::kMaxPages; ++p) icon->AddImage(tiny);
        huge.Add(std::move(icon));
    }
    try {
        icl.SaveToFile(path, huge);
        ADD_FAILURE() << "saved";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()), "");
        EXPECT_EQ(e.Context(), path);
    }
    EXPECT_EQ(tools::ReadFile(path), good);

    const std::string nowhere = testpages::TempPath("no/such/folder/x.icl");
    EXPECT_THROW(icl.SaveToFile(nowhere, list), FileError);
}

}  // namespace tavrin
