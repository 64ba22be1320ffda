// Reading icon libraries and module icons in the PE form.

#include "ModuleBuilder.h"
#include "ReaderTestSupport.h"

#include "support/Failure.h"
#include "support/PageBuilder.h"

#include <gtest/gtest.h>

namespace tavrin {

using modules::Group;
using modules::One;
using modules::Pe;
using readers::Load;
using readers::Names;
using testpages::Solid;

namespace {

// Five distinct pages with IDs 1..5.
std::vector<Bytes> FivePages() {
    return {Solid(16, 16, 4, 1), Solid(32, 32, 4, 2), Solid(16, 16, 8, 3), Solid(32, 32, 8, 4), Solid(48, 48, 32, 5)};
}

modules::ResourceType Images(const std::vector<Bytes>& pages) {
    modules::ResourceType t{3, {}};
    for (size_t i = 0; i < pages.size(); ++i) t.resources.push_back(One(static_cast<uint32_t>(i + 1), pages[i]));
    return t;
}

std::pair<uint16_t, uint32_t> Ref(uint16_t id) { return {id, 0}; }

// Three icons of one page each, with the given name table (if any).
Bytes ThreeIcons(const std::vector<std::string>* names) {
    const auto pages = FivePages();
    std::vector<modules::ResourceType> types = {
        Images(pages), {14, {One(1, Group({Ref(1)})), One(2, Group({Ref(2)})), One(3, Group({Ref(3)}))}}};
    if (names) types.push_back({301, {One(1, modules::NameTable(*names))}});
    return Pe(types);
}

}  // namespace

TEST(PeReader, GroupTakesEveryImageByIdInGroupOrder) {
    const auto pages = FivePages();
    const Bytes file = Pe({Images(pages), {14, {One(7, Group({Ref(5), Ref(3), Ref(1), Ref(2), Ref(4)}))}}});
    IconList list;
    const auto r = Load(file, list);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.count, 1);
    const Icon& icon = list[0];
    ASSERT_EQ(icon.PageCount(), 5);
    const int order[] = {5, 3, 1, 2, 4};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(icon.Page(static_cast<uint16_t>(i)), pages[order[i] - 1]) << i;
}

// A tree out of the format's order, its groups before its images (as
// other writers leave a group added to a tree whose types are unsorted):
// every group still finds its images, in the library reader and in the
// thumbnailer's search alike.
TEST(PeReader, GroupsFindImagesListedAfterThem) {
    const auto pages = FivePages();
    const Bytes file = Pe(
        {{14, {One(1, Group({Ref(2), Ref(1)})), One(2, Group({Ref(3)}))}}, {768, {One(1, pages[4])}}, Images(pages)});
    IconList list;
    const auto r = Load(file, list);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.count, 2);
    ASSERT_EQ(list[0].PageCount(), 2);
    EXPECT_EQ(list[0].Page(0), pages[1]);
    EXPECT_EQ(list[0].Page(1), pages[0]);
    EXPECT_EQ(list[1].Page(0), pages[2]);

    PeResources module;
    module.OpenModuleResources(file);
    size_t firstPages = 0;
    FindPeIcon(module, [&](std::span<const PagePlace> places) {
        firstPages = places.size();
        return true;
    });
    EXPECT_EQ(firstPages, 2u);
}

TEST(PeReader, MissingImagesAreLeftOutAndEmptyGroupsAddNoIcon) {
    const auto pages = FivePages();
    const Bytes file =
        Pe({Images(pages),
            {14, {One(1, Group({Ref(2), Ref(9)})), One(2, Group({Ref(8), Ref(9)})), One(3, Group({Ref(4)}))}}});
    IconList list;
    const auto r = Load(file, list);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.count, 2);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0].PageCount(), 1);
    EXPECT_EQ(list[1].Page(0), pages[3]);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Tools 001", "Tools 002"}));
}

// The thumbnailer's search for the first icon: groups whose pages all fail
// the page test are passed over, and the walk ends at the group taken, so a
// module damaged further on still shows its first icon, which the whole
// reader refuses.
TEST(PeReader, FirstIconSearchStopsAtTheGroupTaken) {
    const auto pages = FivePages();
    const Bytes unusable(40, 0);
    const Bytes beyondTheEnd = {0, 0, 1, 0, 0xFF, 0xFF};  // 65535 entries the file does not hold
    const Bytes file = Pe({Images({pages[0], pages[1], unusable}),
                           {14, {One(1, Group({Ref(3)})), One(2, Group({Ref(2), Ref(1)})), One(3, beyondTheEnd)}}});
    IconList list;
    EXPECT_EQ(IconLibraryFile().ReadPeLibrary(file, list), 1);  // the damaged group left out

    PeResources module;
    module.OpenModuleResources(file);
    std::vector<std::vector<FileRange>> offered;
    const auto take = [&](bool done) {
        return [&offered, done](std::span<const PagePlace> places) {
            offered.emplace_back();
            for (const PagePlace& place : places) offered.back().push_back(place.range);
            return done;
        };
    };
    FindPeIcon(module, take(true));
    ASSERT_EQ(offered.size(), 1u);
    ASSERT_EQ(offered[0].size(), 2u);
    const auto bytes = [&](const FileRange& r) {
        const auto read = module.Source().Range(r.offset, r.length).All();
        return Bytes(read.begin(), read.end());
    };
    EXPECT_EQ(bytes(offered[0][0]), pages[1]);
    EXPECT_EQ(bytes(offered[0][1]), pages[0]);
    // The walk that stops at the first group never reads the damaged
    // group's directory; walking on leaves it out and says which it was.
    std::vector<uint32_t> damaged;
    const auto walk = [&](bool stop) {
        damaged.clear();
        PeIconWalker(
            module, [&](GroupPages&&) { return stop; }, [&](uint32_t id, const std::string&) { damaged.push_back(id); })
            .Walk(module.ResourceRoot(), 0, 0);
    };
    walk(true);
    EXPECT_TRUE(damaged.empty());
    walk(false);
    EXPECT_EQ(damaged, std::vector<uint32_t>{3});
}

struct NameCase {
    const char* label;
    bool hasTable;
    std::vector<std::string> table;
    std::vector<std::string> expected;
};

class PeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(PeNames, NamesFromTableThenDefaults) {
    const NameCase& c = GetParam();
    IconList list;
    const auto r = Load(ThreeIcons(c.hasTable ? &c.table : nullptr), list);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Names(list), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, PeNames,
    ::testing::Values(NameCase{"full", true, {"ICL", "A", "B", "C"}, {"A", "B", "C"}},
                      NameCase{"marker_later_any_case", true, {"x", "y", "icl", "A"}, {"A", "Tools 002", "Tools 003"}},
                      NameCase{"no_marker", true, {"A", "B", "C"}, {"Tools 001", "Tools 002", "Tools 003"}},
                      NameCase{"extra_names_ignored", true, {"ICL", "A", "B", "C", "D"}, {"A", "B", "C"}},
                      NameCase{"blank_name_defaulted", true, {"ICL", "  ", "B"}, {"Tools 001", "B", "Tools 003"}},
                      NameCase{"no_table", false, {}, {"Tools 001", "Tools 002", "Tools 003"}}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(PeReader, DefaultNamesCountFromPositionInWholeList) {
    IconList list;
    for (int i = 0; i < 10; ++i) {
        auto icon = std::make_unique<Icon>();
        icon->SetName("Old");
        list.Add(std::move(icon));
    }
    const std::vector<std::string> table = {"ICL", "New"};
    const auto r = Load(ThreeIcons(&table), list, "/some/folder/My.Lib.icl");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(list[10].Name(), "New");
    EXPECT_EQ(list[11].Name(), "My.Lib 012");
    EXPECT_EQ(list[9].Name(), "Old");
}

TEST(PeReader, FirstLanguageIsRead) {
    const Bytes english = Solid(16, 16, 4, 1), german = Solid(16, 16, 4, 2);
    const Bytes file = Pe({{3, {{1, {{0x409, english}, {0x407, german}}}}}, {14, {One(1, Group({Ref(1)}))}}});
    IconList list;
    ASSERT_TRUE(Load(file, list).ok);
    EXPECT_EQ(list[0].Page(0), english);
}

// 64-bit modules, and resources in a section with another name, read like
// any module: the section table follows the optional header whose size the
// file header gives, and the data directory locates the resources.
TEST(PeReader, ReadsPe32PlusAndResourcesOutsideRsrcName) {
    const auto pages = FivePages();
    const std::vector<modules::ResourceType> types = {Images(pages), {14, {One(1, Group({Ref(1), Ref(5)}))}}};
    for (const modules::PeOptions& options :
         {modules::PeOptions{true, ".rsrc", 0x3000}, modules::PeOptions{false, "UPX1", 0x5000},
          modules::PeOptions{true, ".data", 0x2000}}) {
        IconList list;
        const auto r = Load(Pe(types, options), list);
        ASSERT_TRUE(r.ok) << options.sectionName << ": " << r.error;
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list[0].Page(1), pages[4]);
    }
}

TEST(PeReader, MessagesForFilesThatAreNotModules) {
    IconLibraryFile icl;
    IconList list;
    const Bytes text = {'h', 'e', 'l', 'l', 'o', '\n'};
    EXPECT_EQ(FailureOf([&] { icl.ReadPeLibrary(text, list); }), "未能识识的文件格式");

    const Bytes ne = modules::Ne({}, {});
    EXPECT_EQ(FailureOf([&] { icl.ReadPeLibrary(ne, list); }), "非Win32可执行文件");

    // A module without any resources: no ".rsrc" and no resource directory.
    Bytes bare = Pe({}, {false, ".data", 0x3000});
    PutU32At(&bare[0x98 + 96 + 16], 0);
    EXPECT_EQ(FailureOf([&] { icl.ReadPeLibrary(bare, list); }), "没找到PE文件的资源");

    // Neither form: the NE reader's message is the one reported, naming
    // the file it concerns.
    const auto failure = [](auto&& read) -> std::pair<std::string, std::string> {
        try {
            read();
        } catch (const Error& e) {
            return {e.what(), e.Context()};
        }
        return {};
    };
    using Failure = std::pair<std::string, std::string>;
    EXPECT_EQ(failure([&] { icl.LoadFromMemory(text, "x.icl", list); }),
              Failure("This file is not icon library", "x.icl"));
    EXPECT_EQ(failure([&] { icl.LoadFromMemory(bare, "x.icl", list); }),
              Failure("The file is not icon library", "x.icl"));
    EXPECT_EQ(failure([&] { icl.LoadFromFile("/no/such/file.icl", list); }),
              Failure("Cannot open file: /no/such/file.icl", "/no/such/file.icl"));
    EXPECT_EQ(list.Count(), 0);

    PeResources module;
    try {
        module.OpenModuleResources(std::string("/no/such/file.icl"));
        ADD_FAILURE() << "opened a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "不能打开文件:/no/such/file.icl");
    }
}

}  // namespace tavrin
