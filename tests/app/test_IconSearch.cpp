// The folder walk and the file list behind the search dialog, without a
// window: the real registry reads real files built in the test.

#include "app/IconSearch.h"

#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "platform/FilePath.h"
#include "plugins/BuiltIn.h"
#include "plugins/FormatRegistry.h"

#include "support/IconBuilder.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>
#include <tuple>

#include <sys/stat.h>

namespace tavrin {

using testpages::MakeIcon;
using testpages::Solid;

namespace {

namespace fs = std::filesystem;

class IconSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testpages::TempPath(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_);
        io_.Init("", "");
    }

    std::string Path(const std::string& name) const { return root_ + "/" + name; }

    // An icon file of one icon; truncated when broken.
    std::string Ico(const std::string& name, bool broken = false) const {
        fs::create_directories(fs::path(Path(name)).parent_path());
        Bytes bytes = testpages::Ico({Solid(32, 32, 8, 3)});
        if (broken) bytes.resize(30);
        tools::WriteFile(Path(name), bytes);
        return Path(name);
    }

    std::string Bmp(const std::string& name) const {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        if (!image.save(QString::fromStdString(Path(name)), "BMP")) ADD_FAILURE() << "cannot write " << name;
        return Path(name);
    }

    IconSearch Walk(bool includeSub, const std::string& folder = "") {
        IconSearch search(io_, list_);
        search.IncludeSub = includeSub;
        search.WalkFolder(folder.empty() ? root_ : folder);
        return search;
    }

    std::string root_;
    FormatRegistry io_;
    IconList list_;
};

TEST_F(IconSearchTest, SubFolderIsSearchedOnlyWhenTicked) {
    Ico("top.ico");
    Ico("sub/inner.ico");

    const IconSearch flat = Walk(false);
    EXPECT_EQ(flat.IconCount, 1);
    EXPECT_EQ(flat.FolderCount, 1);
    EXPECT_EQ(flat.FileCount, 2);  // the sub-folder is met as a file
    EXPECT_EQ(list_.Count(), 1);

    list_.Clear();
    const IconSearch deep = Walk(true);
    EXPECT_EQ(deep.IconCount, 2);
    EXPECT_EQ(deep.FolderCount, 2);
    EXPECT_EQ(deep.FileCount, 2);
    EXPECT_EQ(list_.Count(), 2);
}

// The search goes by extension alone: every kind of module is read, a
// module without a claimed extension is passed over unread.
TEST_F(IconSearchTest, ModulesAreFoundByTheirExtension) {
    IconList one;
    auto icon = std::make_unique<Icon>();
    icon->AddImage(Solid(32, 32, 8, 3));
    one.Add(std::move(icon));
    IconLibraryFile writer;
    writer.SaveToFile(Path("library.icl"), one);
    const std::vector<std::string> found = {"imageres.dll.mun", "saver.SCR", "driver.sys", "old.drv", "filter.ax",
                                            "shell32.dll.mui",  "boot.efi",  "codec.acm",  "line.tsp"};
    for (const std::string& name : found) fs::copy_file(Path("library.icl"), Path(name));
    for (const char* name : {"setup", "setup.dat"}) fs::copy_file(Path("library.icl"), Path(name));

    const IconSearch search = Walk(false);
    EXPECT_EQ(search.IconCount, static_cast<int>(found.size()) + 1);
    EXPECT_EQ(search.FileCount, static_cast<int>(found.size()) + 3);
}

TEST_F(IconSearchTest, ImagesAndFailingFilesAreCountedButGiveNoIcons) {
    for (const char* name : {"a.ico", "b.ICO", "c.ico"}) Ico(name);
    Bmp("x.bmp");
    Bmp("y.bmp");
    Ico("broken.ico", true);
    tools::WriteFile(Path("notes.txt"), Bytes{'h', 'i'});
    // Neither file nor folder: not even counted, and a pipe is never opened
    // (reading it would wait for ever).
    ASSERT_EQ(mkfifo(Path("pipe.ico").c_str(), 0600), 0);
    fs::create_symlink("nowhere.ico", Path("dangling.ico"));

    const IconSearch search = Walk(false);
    EXPECT_EQ(search.IconCount, 3);
    EXPECT_EQ(search.FileCount, 7);
    EXPECT_EQ(list_.Count(), 3);
}

TEST_F(IconSearchTest, HiddenAndMissingFoldersAreNotEnteredReadOnlyOnesAre) {
    Ico(".hidden/a.ico");
    Ico("locked/b.ico");
    fs::permissions(Path("locked"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const IconSearch search = Walk(true);
    fs::permissions(Path("locked"), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(search.IconCount, 1);  // b.ico, in the folder we may not write
    EXPECT_EQ(search.FolderCount, 2);
    EXPECT_EQ(search.FileCount, 2);  // .hidden counts as a file, as does b.ico

    const IconSearch missing = Walk(true, Path("no-such-folder"));
    EXPECT_EQ(missing.FolderCount, 1);
    EXPECT_EQ(missing.FileCount, 0);
}

TEST_F(IconSearchTest, SymbolicLinksIntoLoopsAreWalkedOnce) {
    Ico("a.ico");
    Ico("sub/b.ico");
    fs::create_directory_symlink("..", Path("sub/up"));           // back to the root
    fs::create_directory_symlink(root_ + "/sub", Path("again"));  // a second way into sub
    const IconSearch search = Walk(true);
    EXPECT_EQ(search.IconCount, 2);
    EXPECT_EQ(search.FolderCount, 2);
}

TEST_F(IconSearchTest, CancelStopsTheWalkAtEveryLevelAndKeepsWhatWasFound) {
    std::string folder;
    for (int depth = 0; depth < 40; ++depth) {
        folder += "d/";
        Ico(folder + "a.ico");  // met before the folder beside it
    }
    IconSearch search(io_, list_);
    search.IncludeSub = true;
    int entries = 0;
    int filesAfterCancel = 0;
    search.OnIdle = [&] {
        if (++entries == 30) search.CancelRequested = true;
    };
    search.OnFile = [&](const std::string&) { filesAfterCancel += search.CancelRequested ? 1 : 0; };
    search.WalkFolder(root_);
    EXPECT_EQ(entries, 30);  // no level went on after the request
    EXPECT_EQ(filesAfterCancel, 0);
    EXPECT_GT(search.IconCount, 0);
    EXPECT_LT(search.IconCount, 40);
    EXPECT_EQ(list_.Count(), search.IconCount);
}

// The walk meets files in the order of their whole paths, as tavrin-cli
// -r lists them, whatever order the file system keeps: "b-x.ico" comes
// before the folder "b" ('-' sorts before '/'), upper case before lower.
TEST_F(IconSearchTest, FilesComeInTheOrderOfTheirPaths) {
    const std::vector<std::string> names = {"c.ico",   "b/x.ico", "b-x.ico", "a.ico",  "B.ico", "c/d/e.ico",
                                            "a b.ico", "b/a.ico", "c/d.ico", "ba.ico", "0.ico", "z/y/x.ico"};
    for (const std::string& name : names) Ico(name);
    std::vector<std::string> sorted;
    for (const std::string& name : names) sorted.push_back(Path(name));
    std::sort(sorted.begin(), sorted.end());

    IconSearch search(io_, list_);
    search.IncludeSub = true;
    std::vector<std::string> met;
    search.OnFile = [&](const std::string& path) { met.push_back(path); };
    search.WalkFolder(root_);
    EXPECT_EQ(met, sorted);
    ASSERT_EQ(list_.Count(), static_cast<int>(names.size()));
    for (size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(list_[static_cast<int>(i)].Name(), WithExtension(FileNamePart(sorted[i]), "")) << i;
}

// An icon importer that may not be called from several threads at once (as
// a plug-in's): it reads its files on the walking thread, in their turn
// among the others.
class TextIconImporter : public BuiltInImporter {
public:
    TextIconImporter() : BuiltInImporter(kFacts, {.iconLists = true, .concurrent = false}) {}
    mutable std::set<std::thread::id> threads;  // what the test watches, not the importer's state
    int ReadIcons(const std::string& path, IconList& list) const override {
        threads.insert(std::this_thread::get_id());
        list.Add(MakeIcon("text " + FileNamePart(path), {Solid(16, 16, 4, 9)}));
        return 1;
    }

private:
    static constexpr BuiltInFacts kFacts = {.fileName = "IconText.ipl", .extension = "TXI", .description = "Text icon"};
};

// Files read on workers join the list in the order the walk met them: the
// list (names, order, every page byte) and the counters are those of
// reading each file in turn on the walking thread.
TEST_F(IconSearchTest, WorkersGiveTheListReadingInTurnGives) {
    auto text = std::make_unique<TextIconImporter>();
    TextIconImporter& textImporter = *text;
    io_.AddImporter(std::move(text));
    IconList library;
    for (int i = 0; i < 3; ++i) library.Add(MakeIcon("lib" + std::to_string(i), {Solid(32, 32, 8, uint32_t(i))}));
    for (int n = 0; n < 240; ++n) {
        const std::string folder = "f" + std::to_string(n % 6) + (n % 4 == 0 ? "/deep" : "") + "/";
        const std::string name = folder + "file" + std::to_string(n);
        fs::create_directories(Path(folder));
        switch (n % 8) {
            case 0:
                tools::WriteFile(Path(name + ".ico"),
                                 testpages::Ico({Solid(16, 16, 4, uint32_t(n)), Solid(32, 32, 8, uint32_t(n))}));
                break;
            case 1:
                Ico(name + ".ico", true);
                break;
            case 2:
                IconLibraryFile().SaveToFile(Path(name + (n % 16 == 2 ? ".icl" : ".dll")), library);
                break;
            case 3:
                tools::WriteFile(Path(name + ".cur"), testpages::Ico({Solid(32, 32, 1, uint32_t(n))}, 2, 3, 4));
                break;
            case 4:
                tools::WriteFile(Path(name + ".txi"), Bytes{'x'});
                break;
            case 5:
                Bmp(name + ".bmp");
                break;
            case 6:
                tools::WriteFile(Path(name + ".dll"), Bytes{'M', 'Z', 0});
                break;
            default:
                tools::WriteFile(Path(name + ".txt"), Bytes{'t'});
                break;
        }
    }
    struct Outcome {
        std::vector<std::string> names;
        std::vector<Bytes> pages;
        int icons = 0, files = 0, folders = 0, found = 0;
    };
    const auto search = [&](int workers) {
        IconList list;
        IconSearch walk(io_, list);
        walk.IncludeSub = true;
        walk.Workers = workers;
        Outcome outcome;
        walk.OnFound = [&] {
            ++outcome.found;
            EXPECT_EQ(list.Count(), walk.IconCount);  // the last icon is the found file's
        };
        walk.WalkFolder(root_);
        for (int i = 0; i < list.Count(); ++i) {
            outcome.names.push_back(list[i].Name());
            for (int p = 0; p < list[i].PageCount(); ++p) outcome.pages.push_back(list[i].Page(uint16_t(p)));
        }
        outcome.icons = walk.IconCount;
        outcome.files = walk.FileCount;
        outcome.folders = walk.FolderCount;
        return outcome;
    };
    const Outcome inTurn = search(0);
    EXPECT_EQ(inTurn.icons, 30 + 30 * 3 + 30 + 30);
    EXPECT_EQ(textImporter.threads, std::set<std::thread::id>{std::this_thread::get_id()});
    for (int workers : {1, 2, 5, IconSearch::DefaultWorkers()}) {
        SCOPED_TRACE(workers);
        const Outcome parallel = search(workers);
        EXPECT_EQ(parallel.names, inTurn.names);
        EXPECT_TRUE(parallel.pages == inTurn.pages);
        EXPECT_EQ(std::tie(parallel.icons, parallel.files, parallel.folders, parallel.found),
                  std::tie(inTurn.icons, inTurn.files, inTurn.folders, inTurn.found));
    }
    EXPECT_EQ(textImporter.threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

// An iconset or icon theme met in the walk is read whole, as one file,
// rather than entered: its pictures, which the search passes over alone,
// become its icons, and the icon file inside the theme is none of its own.
TEST_F(IconSearchTest, IconsetsAndThemesAreReadAsOneFile) {
    const auto png = [&](const std::string& name, int size) {
        fs::create_directories(fs::path(Path(name)).parent_path());
        QImage picture(size, size, QImage::Format_ARGB32);
        picture.fill(0x80FF0000);
        ASSERT_TRUE(picture.save(QString::fromStdString(Path(name))));
    };
    png("App.iconset/icon_16x16.png", 16);
    png("App.iconset/icon_32x32.png", 32);
    tools::WriteFile(Path("theme/index.theme"), Bytes{'[', 'I', 'c', 'o', 'n', ' ', 'T', 'h', 'e', 'm', 'e', ']'});
    png("theme/16x16/apps/x.png", 16);
    png("theme/16x16/apps/y.png", 16);
    Ico("theme/16x16/apps/z.ico");
    Ico("a.ico");

    const IconSearch search = Walk(true);
    std::vector<std::pair<std::string, int>> icons;
    for (int i = 0; i < list_.Count(); ++i) icons.emplace_back(list_[i].Name(), list_[i].PageCount());
    EXPECT_EQ(icons, (std::vector<std::pair<std::string, int>>{{"App", 2}, {"a", 1}, {"x", 1}, {"y", 1}}));
    EXPECT_EQ(search.FileCount, 3);
    EXPECT_EQ(search.FolderCount, 1);

    list_.Clear();
    const IconSearch chosen = Walk(true, Path("App.iconset"));
    ASSERT_EQ(list_.Count(), 1);
    EXPECT_EQ(list_[0].PageCount(), 2);
    EXPECT_EQ(chosen.FileCount, 1);
}

TEST_F(IconSearchTest, FileListTurnsImagesIntoIconsAndSkipsFailures) {
    const std::vector<std::string> files = {Bmp("one.bmp"), Ico("broken.ico", true), Ico("two.ico"), Path("gone.ico")};
    IconSearch search(io_, list_);
    std::vector<int> shownCounts;
    search.OnFile = [&](const std::string&) { shownCounts.push_back(search.FileCount); };
    search.ImportList(files);
    EXPECT_EQ(search.IconCount, 2);
    EXPECT_EQ(list_.Count(), 2);
    EXPECT_EQ(shownCounts, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace

}  // namespace tavrin
