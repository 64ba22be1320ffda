// A library opened with its pages left in the file (LoadFromFileLazily):
// the pages are read when first needed, from the file as it was opened.
// Whether the lazy reader gives the same icons as the whole read is checked
// by every reader test (ReaderTestSupport.h); here, what happens to the
// file in between.

#include "ModuleBuilder.h"

#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "platform/Messages.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>

namespace tavrin {

using modules::Group;
using modules::One;
using testpages::Solid;

namespace {

namespace fs = std::filesystem;

// Two icons: a 16 x 16 and a 32 x 32 page, and a 48 x 48 PNG page.
std::vector<Bytes> Pages() {
    return {Solid(16, 16, 4, 1), Solid(32, 32, 8, 2), testpages::Png(48, 48, qRgba(9, 8, 7, 255))};
}

Bytes Library() {
    const std::vector<Bytes> pages = Pages();
    modules::ResourceType images{3, {}};
    for (size_t i = 0; i < pages.size(); ++i) images.resources.push_back(One(uint32_t(i + 1), pages[i]));
    return modules::Pe({images, {14, {One(1, Group({{1, 0}, {2, 0}})), One(2, Group({{3, 0}}))}}});
}

struct OpenLazily {
    QTemporaryDir folder;
    std::string path = folder.path().toStdString() + "/library.icl";
    IconList list;
    int count = 0;
    OpenLazily() {
        tools::WriteFile(path, Library());
        IconLibraryFile reader;
        count = reader.LoadFromFileLazily(path, list);
    }
    int Stored() const { return list[0].StoredPageCount() + list[1].StoredPageCount(); }
};

void ExpectMessageOnRead(const Icon& icon, uint16_t page, const char* message) {
    try {
        icon.Page(page);
        ADD_FAILURE() << "page read from a changed file";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), message);
    }
}

}  // namespace

TEST(LazyLibrary, OnlyHeadersAreReadUntilAPageIsNeeded) {
    OpenLazily lib;
    ASSERT_EQ(lib.count, 2);
    EXPECT_EQ(lib.Stored(), 3);
    const std::vector<Bytes> pages = Pages();
    EXPECT_EQ(lib.list[1].PageSize(0), static_cast<int>(pages[2].size()));
    EXPECT_TRUE(lib.list[1].PageFormat(0).isPng);
    EXPECT_EQ(lib.Stored(), 3);
    EXPECT_EQ(lib.list[0].Page(1), pages[1]);
    EXPECT_EQ(lib.Stored(), 2);
    lib.list[1].ReadStoredPages();
    EXPECT_EQ(lib.list[1].Page(0), pages[2]);
    EXPECT_EQ(lib.Stored(), 1);
}

// A file replaced (as every careful save does) or removed after the open
// still gives the bytes that were opened: the reader holds it open.
TEST(LazyLibrary, ReplacedOrRemovedFileStillGivesTheOpenedPages) {
    OpenLazily lib;
    const std::string other = lib.path + ".new";
    tools::WriteFile(other, Bytes(4096, 0x5A));
    fs::rename(other, lib.path);
    EXPECT_EQ(lib.list[0].Page(0), Pages()[0]);
    fs::remove(lib.path);
    EXPECT_EQ(lib.list[1].Page(0), Pages()[2]);
}

// Written into by another program, cut short: the pages left in it are
// not read, with a message, rather than other bytes taken for them.
TEST(LazyLibrary, FileChangedInPlaceGivesAMessageNotOtherBytes) {
    {
        OpenLazily lib;
        const Bytes library = Library();
        fs::resize_file(lib.path, library.size() / 2);
        ExpectMessageOnRead(lib.list[1], 0, msg::kFileChangedWhileOpen);
    }
    {
        // Same size, new pixels, written a moment later.
        OpenLazily lib;
        std::fstream file(lib.path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(fs::file_size(lib.path) - 8));
        file.write("XXXXXXXX", 8);
        file.close();
        const timespec later[2] = {{0, UTIME_OMIT}, {time(nullptr) + 5, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, lib.path.c_str(), later, 0), 0);
        ExpectMessageOnRead(lib.list[0], 0, msg::kFileChangedWhileOpen);
        EXPECT_EQ(lib.Stored(), 3);
    }
}

}  // namespace tavrin
