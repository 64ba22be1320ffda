// Malformed libraries and modules: each fails with a message or reads what
// can be read; none crashes, hangs or allocates without bound.

#include "ModuleBuilder.h"
#include "ReaderTestSupport.h"

#include "support/Failure.h"
#include "support/PageBuilder.h"

#include <gtest/gtest.h>

namespace tavrin {

using readers::Load;
using testpages::Solid;

namespace {

constexpr uint32_t S = 352;  // resource section of a library we write
constexpr uint32_t kSub = 0x80000000u;

// A written library of two icons: pages of 744 and 296 bytes, then one of 1384.
// Resource numbers: pages 1..3, groups 4..5, names 6.
struct Library {
    Bytes file;
    static constexpr uint32_t N = 3, M = 2, K = 6;
    static constexpr uint32_t D = 88 + 8 * K, E = D + 24 * K;

    Library() {
        IconList list;
        for (const auto& pages :
             {std::vector<Bytes>{Solid(32, 32, 4), Solid(16, 16, 4)}, std::vector<Bytes>{Solid(16, 16, 8)}}) {
            auto icon = std::make_unique<Icon>();
            for (const auto& p : pages) icon->AddImage(p);
            list.Add(std::move(icon));
        }
        IconLibraryFile icl;
        file = icl.LibraryImage(list);
    }
    // File offset of data entry j.
    static uint32_t DataEntry(uint32_t j) { return S + E + 16 * (j - 1); }
};

}  // namespace

// Every prefix of a good library: a clean failure with a message, or the
// icons that lie wholly inside the prefix.
TEST(Malformed, EveryTruncationFailsCleanlyOrReadsWhatIsThere) {
    const Library lib;
    for (size_t length = 0; length < lib.file.size(); ++length) {
        const Bytes cut(lib.file.begin(), lib.file.begin() + static_cast<long>(length));
        IconList list;
        const auto r = Load(cut, list);
        if (!r.ok) {
            EXPECT_FALSE(r.error.empty()) << "length " << length;
        }
        EXPECT_LE(list.Count(), 2);
    }
    struct Case {
        size_t length;
        const char* pe;
    };
    for (const Case& c : {Case{0, "未能识识的文件格式"}, Case{1, "未能识识的文件格式"}, Case{40, "非Win32可执行文件"},
                          Case{80, "非Win32可执行文件"}, Case{330, "非Win32可执行文件"}}) {
        const Bytes cut(lib.file.begin(), lib.file.begin() + static_cast<long>(c.length));
        IconList list;
        EXPECT_EQ(FailureOf([&] { IconLibraryFile().ReadPeLibrary(cut, list); }), c.pe) << "length " << c.length;
    }
}

TEST(Malformed, ImageOffsetOutsideFileSkipsThatImage) {
    for (uint32_t address : {0xFFFFFF00u, 0x10u /* before the section */}) {
        Library lib;
        PutU32At(&lib.file[Library::DataEntry(1)], address);
        IconList list;
        const auto r = Load(lib.file, list);
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list[0].PageCount(), 1);
        EXPECT_EQ(list[0].PageSize(0), 296);
    }
    // A size that runs past the end of the file.
    Library lib;
    PutU32At(&lib.file[Library::DataEntry(3) + 4], 0x7FFFFFFF);
    IconList list;
    ASSERT_TRUE(Load(lib.file, list).ok);
    EXPECT_EQ(list.Count(), 1);
}

// A group whose directory cannot be read is left out (with a warning); the
// other icon is read. The entries a directory claims past its resource are
// not read from the bytes after it, even where the file has them.
TEST(Malformed, UnreadableGroupIsLeftOutAndTheOthersRead) {
    struct Case {
        const char* what;
        uint32_t offset;  // of the field patched
        uint32_t value;
        bool u16;
    };
    const uint32_t secondGroup = ByteReader(Library().file).U32(Library::DataEntry(Library::N + 2));
    for (const Case& c : {Case{"data outside the file", Library::DataEntry(Library::N + 1), 0x7FFFFFF0, false},
                          Case{"65535 entries in 20 bytes", secondGroup + 4, 0xFFFF, true},
                          Case{"2 entries in 20 bytes, the second in the file", secondGroup + 4, 2, true}}) {
        SCOPED_TRACE(c.what);
        Library lib;
        if (c.u16)
            PutU16At(&lib.file[c.offset], static_cast<uint16_t>(c.value));
        else
            PutU32At(&lib.file[c.offset], c.value);
        IconList list;
        const auto r = Load(lib.file, list);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(list.Count(), 1);
    }
}

// Directories that point back at themselves or at the root end the walk.
TEST(Malformed, SelfReferencingDirectoriesDoNotLoop) {
    {
        Library lib;  // RT_GROUP_ICON entry of the root points at the root
        PutU32At(&lib.file[S + 28], kSub + 0);
        IconList list;
        EXPECT_TRUE(Load(lib.file, list).ok);
        EXPECT_EQ(list.Count(), 0);
    }
    {
        Library lib;  // first RT_ICON name entry points at its own directory
        PutU32At(&lib.file[S + 60], kSub + 40);
        IconList list;
        const auto r = Load(lib.file, list);
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(list.Count(), 2);
    }
}

TEST(Malformed, CountsThatDoNotFitFailWithMessage) {
    struct Patch {
        const char* label;
        uint32_t offset;
        uint16_t value;
    };
    for (const Patch& p : {Patch{"root entries", S + 14, 0xFFFF}, Patch{"root named entries", S + 12, 0xFFFF},
                           Patch{"icon directory entries", S + 40 + 14, 0xFFFF}}) {
        Library lib;
        PutU16At(&lib.file[p.offset], p.value);
        IconList list;
        const auto r = Load(lib.file, list);
        EXPECT_FALSE(r.ok) << p.label;
        EXPECT_FALSE(r.error.empty()) << p.label;
    }
}

TEST(Malformed, BadNeTablesFailWithMessage) {
    const Bytes page = Solid(16, 16, 4);
    modules::NeOptions options;
    Bytes good = modules::Ne({{1, page}}, {{1, modules::Group({{1, static_cast<uint32_t>(page.size())}})}}, options);
    IconList list;
    ASSERT_TRUE(Load(good, list).ok);

    Bytes shifted = good;
    PutU16At(&shifted[128], 40);  // alignment shift
    IconList a;
    const auto r1 = Load(shifted, a);
    EXPECT_FALSE(r1.ok);
    EXPECT_NE(r1.error.find("alignment"), std::string::npos) << r1.error;

    Bytes counted = good;
    PutU16At(&counted[128 + 4], 0xFFFF);  // resource count of the first type
    IconList b;
    EXPECT_FALSE(Load(counted, b).ok);

    Bytes truncated(good.begin(), good.begin() + 140);
    IconList c;
    const auto r3 = Load(truncated, c);
    EXPECT_FALSE(r3.ok);
    EXPECT_FALSE(r3.error.empty());
}

}  // namespace tavrin
