// The document and its commands without a window: every question and
// dialog is answered by a scripted host.

#include "app/Document.h"
#include "app/IconSearch.h"
#include "app/PutIntoProgram.h"
#include "app/Settings.h"

#include "formats/IconLibraryFile.h"
#include "formats/ProgramIcons.h"
#include "model/IconList.h"
#include "platform/Bitmap.h"
#include "platform/IconImageDecoder.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "plugins/FormatRegistry.h"
#include "view/IconGridModel.h"

#include "support/IconBuilder.h"
#include "support/Faults.h"
#include "support/PageBuilder.h"
#include "support/SignedProgram.h"
#include "support/ScriptedPluginUi.h"
#include "support/Tools.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>

namespace tavrin {

using testpages::MakeIcon;
using testpages::Solid;
using Answer = DocumentHost::Answer;

namespace {

// Answers from queues; unset answers cancel. Searches and imports of
// several files run the dialog's work without the dialog.
class ScriptedHost : public DocumentHost {
public:
    // Answers to AskYesNoCancel, taken from the front; once the queue is empty every question is
    // cancelled.
    std::deque<Answer> answers;
    // Every question text asked, in order, for checking wording and count.
    std::vector<std::string> questions;
    std::vector<std::string> messages;
    // Each entry is the file list one Open dialog returns. An empty list, also given when the
    // queue is empty, is a cancelled dialog.
    std::deque<std::vector<std::string>> openAnswers;
    std::vector<std::string> openFilters;
    // Each entry is the path one Save dialog returns; an empty string, also given when the queue
    // is empty, means cancelled.
    std::deque<std::string> saveAnswers;
    std::vector<std::string> saveFilters;
    std::vector<std::string> suggestions;  // the file each Open or Save dialog offered
    // Returned as is by the export folder picker; left empty, the tests expect nothing to be
    // written.
    std::string exportFolder;
    std::string searchFolder;  // empty: the picker is cancelled
    bool searchSub = false;
    // The file lists handed to the several-file import, so a test can tell whether an import took
    // that path.
    std::vector<std::vector<std::string>> importLists;
    // The outside editor replaces its file with these pages, unless a real
    // program runs.
    std::vector<Bytes> editedPages;
    // Program and file of each run, pushed as a pair, so index 1 is the first file.
    std::vector<std::string> editorCalls;
    bool realEditor = false;
    // The icon groups offered, and the answers of the group chooser.
    std::vector<std::vector<ProgramIconGroup>> offeredGroups;
    // An empty optional is a cancelled chooser.
    std::deque<std::optional<IconGroupTarget>> groupAnswers;
    // Counts ShowChanges calls, the way the document reports each change to its window.
    int changes = 0;

    // Records the text first, so even a cancelled question is counted.
    Answer AskYesNoCancel(const std::string& text) override {
        questions.push_back(text);
        return Next(answers, Answer::Cancel);
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    // Records the filter and the suggested name, then returns the next scripted list.
    std::vector<std::string> ChooseOpenFiles(const std::string& filter, bool, const std::string& suggested) override {
        openFilters.push_back(filter);
        suggestions.push_back(suggested);
        return Next(openAnswers, {});
    }
    std::string ChooseSaveFile(const std::string& filter, const std::string&, const std::string& suggested,
                               const std::function<void()>& options) override {
        saveFilters.push_back(filter);
        suggestions.push_back(suggested);
        // Runs the options action at once, as if "Options..." were pressed in every save dialog
        // that offers one. The plug-in UI counts those edits.
        if (options) options();
        return Next(saveAnswers, {});
    }
    std::string ChooseExportFolder(const std::function<void()>&) override { return exportFolder; }
    bool ChooseSearchFolder(std::string& folder, bool& includeSub) override {
        folder = searchFolder;
        includeSub = searchSub;
        // The folder name is the only sign of acceptance: an empty one means the picker was
        // cancelled, and false is returned.
        return !folder.empty();
    }
    // With realEditor the program is started with the file as its only argument, without a shell,
    // and waited for with no time limit. It succeeds only if it both started and finished.
    // Otherwise the call is recorded, an empty program fails, and the file is replaced by an ICO
    // of editedPages, as an editor saving its work would.
    bool RunEditor(const std::string& program, const std::string& file) override {
        if (realEditor) {
            QProcess process;
            process.start(QString::fromStdString(program), {QFile::decodeName(file.c_str())});
            return process.waitForStarted() && process.waitForFinished(-1);
        }
        editorCalls.insert(editorCalls.end(), {program, file});
        if (program.empty()) return false;
        tools::WriteFile(file, testpages::Ico(editedPages));
        return true;
    }
    // Walks the folder straight into the list with IconSearch, doing the search dialog's work
    // without showing it.
    void SearchFolder(FormatRegistry& registry, IconList& list, const std::string& folder, bool includeSub) override {
        IconSearch search(registry, list);
        search.IncludeSub = includeSub;
        search.WalkFolder(folder);
    }
    // Records the list, then imports every file with the page sizes the document passed in.
    void ImportFileList(FormatRegistry& registry, IconList& list, const std::vector<std::string>& files,
                        const std::vector<int>& pageSizes) override {
        importLists.push_back(files);
        IconSearch search(registry, list);
        search.PageSizes = pageSizes;
        search.ImportList(files);
    }
    std::optional<IconGroupTarget> ChooseIconGroup(const std::vector<ProgramIconGroup>& groups) override {
        offeredGroups.push_back(groups);
        return Next(groupAnswers, std::optional<IconGroupTarget>());
    }
    void ShowChanges(bool, bool) override { ++changes; }

private:
    // Moves the front out of the queue and removes it, or returns fallback when the queue is
    // empty.
    template <typename T>
    static T Next(std::deque<T>& queue, T fallback) {
        if (queue.empty()) return fallback;
        T next = std::move(queue.front());
        queue.pop_front();
        return next;
    }
};

}  // namespace

class DocumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The clipboard and the outside editor's process need the
        // application object.
        static int argc = 1;
        static char name[] = "test_Document";
        static char* argv[] = {name, nullptr};
        // Made only if no application exists yet, and never deleted, so it lives until the process
        // ends and serves every test.
        if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    }

    // The registry's settings file lies in the test's temporary folder, so no test reads or writes
    // a shared one.
    DocumentTest() { registry_.Init("", Path("tavrin.ini")); }

    // Every test file is named inside dir_, which is built before any member that could call this.
    std::string Path(const std::string& name) const {
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }

    // A library of count icons "icon0", "icon1", ...
    std::string Library(const std::string& name, int count = 2) const {
        IconList list;
        for (int i = 0; i < count; ++i)
            list.Add(MakeIcon("icon" + std::to_string(i), {Solid(32, 32, 4, static_cast<uint32_t>(i))}));
        IconLibraryFile icl;
        icl.SaveToFile(Path(name), list);
        return Path(name);
    }

    // One icon made of two pages, 16 x 16 and 32 x 32.
    std::string IcoFile(const std::string& name) const {
        tools::WriteFile(Path(name), testpages::Ico({Solid(16, 16, 4), Solid(32, 32, 8)}));
        return Path(name);
    }

    // The icon list and the view are kept apart: the new last index is appended to the view as a
    // range of one. Without that step the icon would exist but never be shown or selectable.
    void Add(std::unique_ptr<Icon> icon) {
        doc_.Icons().Add(std::move(icon));
        doc_.View().AppendItems(doc_.Icons().Count() - 1, doc_.Icons().Count() - 1);
    }

    // The same derivation the window uses, applied to the document's present facts.
    CommandState State() const { return DecideCommandState(doc_.Facts()); }

    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < doc_.View().Count(); ++i) names.push_back(doc_.View().Names(i));
        return names;
    }

    // Members are built in declaration order: dir_ before any path is made, ui_ before registry_
    // takes its address, and registry_ and host_ before doc_ binds to both.
    QTemporaryDir dir_;
    ScriptedPluginUi ui_;
    FormatRegistry registry_{&ui_};
    ScriptedHost host_;
    Document doc_{registry_, host_};
};

// ---- Open, save, new ----

TEST_F(DocumentTest, OpeningTheOpenLibraryAgainDoesNothing) {
    const std::string lib = Library("same.icl");
    ASSERT_TRUE(doc_.Open(lib));
    // Marked modified, so a real reopening would have to ask the save question.
    doc_.Icons().SetModified(true);
    // Only the letter case of the path differs, and it counts as the open file: true, no question,
    // changes kept and two icons still shown.
    EXPECT_TRUE(doc_.Open(QString::fromStdString(lib).toUpper().toStdString()));  // same path, other case
    EXPECT_TRUE(host_.questions.empty());
    EXPECT_TRUE(doc_.Icons().Modified());
    EXPECT_EQ(doc_.View().Count(), 2);
}

TEST_F(DocumentTest, AnIconFileGivesAnUntitledModifiedDocument) {
    ASSERT_TRUE(doc_.Open(IcoFile("one.ico")));
    const CommandState state = State();
    EXPECT_EQ(state.windowCaption, "Tavrin 1.0 -- Untitled");
    EXPECT_EQ(state.modifiedText, "Modified");
    EXPECT_EQ(state.iconCountText, "1 icons");
    EXPECT_TRUE(state.saveEnabled);
    EXPECT_EQ(doc_.RecentFiles.Count(), 0);
    // With no save answer queued, the dialog returns an empty path, which is a cancel. Only the
    // library type is offered, and the document stays untitled and modified.
    doc_.SaveIfModified();  // cancelled in the dialog
    EXPECT_EQ(host_.saveFilters, std::vector<std::string>{"Icon Library (*.ICL)|*.icl"});
    EXPECT_TRUE(doc_.FileName().empty());
    EXPECT_TRUE(doc_.Modified());
}

TEST_F(DocumentTest, RecentFilesKeepTheLastFourInTheirOrder) {
    std::vector<std::string> libs;
    for (const char* name : {"r1.icl", "r2.icl", "r3.icl", "r4.icl", "r5.icl"}) {
        libs.push_back(Library(name));
        ASSERT_TRUE(doc_.Open(libs.back()));
    }
    // Five opens keep the last four, oldest first, so r1 has dropped out.
    const std::vector<std::string> lastFour(libs.begin() + 1, libs.end());
    EXPECT_EQ(doc_.RecentFiles.Items(), lastFour);
    const CommandState state = State();
    EXPECT_EQ(state.recentEntries[0].caption, "&1 r2.icl");
    EXPECT_EQ(state.recentEntries[3].caption, "&4 r5.icl");
    EXPECT_EQ(state.recentEntries[0].hint, "Open icon library - " + libs[1]);
    EXPECT_TRUE(state.recentEntries[3].shown);

    // Reopening a listed file does not move it.
    EXPECT_TRUE(doc_.OpenRecent(1));
    // Place 1 of the list is r3, that is libs[2], and it stays at that place after opening.
    EXPECT_EQ(doc_.FileName(), libs[2]);
    EXPECT_EQ(doc_.RecentFiles.Items(), lastFour);
}

// A file that cannot be read costs nothing: the open library stays as it
// was, changes and selection included, and the message names the file.
TEST_F(DocumentTest, AFailedOpenKeepsTheOpenLibraryAndNamesTheFile) {
    // kept has three icons, so any fall back to gone's two would show.
    const std::string kept = Library("kept.icl", 3);
    const std::string gone = Library("gone.icl");
    // A five-byte .icl file that no reader accepts, and a text file with no extension.
    tools::WriteFile(Path("bad.icl"), Bytes{'M', 'Z', 1, 2, 3});
    tools::WriteFile(Path("notes"), Bytes{'t', 'e', 'x', 't'});
    // gone is opened first so it sits in the recent list ahead of kept, then it is deleted from
    // disk.
    ASSERT_TRUE(doc_.Open(gone));
    ASSERT_TRUE(doc_.Open(kept));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(gone)));
    doc_.View().SetSelected(1, true);
    doc_.View().SetNames(2, "renamed");
    doc_.Icons().SetModified(true);
    host_.answers = {Answer::No, Answer::No, Answer::No};  // the changes are not saved

    // After every failure the document must still be kept.icl, with its rename, the selection of
    // icon1 and the modified flag.
    const auto expectKept = [&] {
        EXPECT_EQ(doc_.FileName(), kept);
        EXPECT_EQ(ShownNames(), (std::vector<std::string>{"icon0", "icon1", "renamed"}));
        EXPECT_EQ(doc_.SelectionInfo().substr(0, 5), "icon1");
        EXPECT_TRUE(doc_.Modified());
        EXPECT_EQ(State().windowCaption, "Tavrin 1.0 -- kept.icl");
    };
    // A recent file that is gone leaves the list.
    EXPECT_FALSE(doc_.OpenRecent(0));
    EXPECT_EQ(doc_.RecentFiles.Items(), std::vector<std::string>{kept});
    expectKept();
    // A file of the library type that cannot be read gives the same result.
    EXPECT_FALSE(doc_.Open(Path("bad.icl")));
    expectKept();
    EXPECT_FALSE(doc_.Open(Path("notes")));
    expectKept();
    ASSERT_EQ(host_.messages.size(), 3u);
    // The first message names the missing file somewhere in it. The second starts with the path, a
    // colon and a blank before the reader's reason. The third is the fixed text for a content that
    // no reader supports.
    EXPECT_NE(host_.messages[0].find(gone), std::string::npos) << host_.messages[0];
    EXPECT_TRUE(host_.messages[1].starts_with(Path("bad.icl") + ": ")) << host_.messages[1];
    EXPECT_EQ(host_.messages[2], Path("notes") + ": Not support this file.");
    EXPECT_EQ(host_.questions.size(), 3u);  // each time asked whether to save, and not saved
}

// A library opens with its pages left in the file; idle turns read them,
// and the library saved over itself in between keeps every page.
TEST_F(DocumentTest, ALibraryOpensAtOnceAndItsPagesAreReadInTurns) {
    // Forty icons, so the stored pages cannot all be read in one turn.
    const std::string lib = Library("big.icl", 40);
    ASSERT_TRUE(doc_.Open(lib));
    EXPECT_EQ(doc_.View().Count(), 40);
    // The last icon is read last, so its one page is surely still in the file here.
    EXPECT_TRUE(doc_.HasStoredPages());
    EXPECT_EQ(doc_.Icons()[39].StoredPageCount(), 1);
    int turns = 0;
    while (doc_.ReadStoredPages(3000)) ++turns;
    EXPECT_GE(turns, 3);  // a few icons at a time
    EXPECT_FALSE(doc_.HasStoredPages());
    for (int i = 0; i < 40; ++i) EXPECT_EQ(doc_.Icons()[i].StoredPageCount(), 0) << i;
    // Once read, the last icon holds the page of its own colour, 39.
    EXPECT_EQ(doc_.Icons()[39].Page(0), Solid(32, 32, 4, 39));

    // Saved over itself while no page is read yet.
    doc_.New();
    ASSERT_TRUE(doc_.Open(lib));
    doc_.Icons()[0].SetName("renamed");
    // The document has its file name, so saving writes over the library without a dialog. It must
    // do so without a message and keep every page, though those pages were still in that same
    // file.
    doc_.SaveIfModified();
    EXPECT_TRUE(host_.messages.empty());
    IconList reread;
    int count = 0;
    // The file read back holds forty icons, the first renamed, each with its first page.
    count = IconLibraryFile().LoadFromFile(lib, reread);
    ASSERT_EQ(count, 40);
    EXPECT_EQ(reread[0].Name(), "renamed");
    for (int i = 0; i < 40; ++i) EXPECT_EQ(reread[i].Page(0), Solid(32, 32, 4, uint32_t(i))) << i;

    // Files other than libraries are read whole.
    ASSERT_TRUE(doc_.Open(IcoFile("one.ico")));
    EXPECT_FALSE(doc_.HasStoredPages());
}

// Written into by another program before its pages were read: said once,
// nothing further read from it, and no save replaces anything with less.
TEST_F(DocumentTest, ALibraryChangedOnDiskWhileOpenIsSaidOnce) {
    const std::string lib = Library("changing.icl", 4);
    ASSERT_TRUE(doc_.Open(lib));
    // Cuts 100 bytes off the end while the pages are still unread.
    std::filesystem::resize_file(lib, std::filesystem::file_size(lib) - 100);
    // Reading meets the changed file: it returns false, drops the stored pages and tells the host
    // once.
    EXPECT_FALSE(doc_.ReadStoredPages(1 << 20));
    EXPECT_FALSE(doc_.HasStoredPages());
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0], msg::kFileChangedWhileOpen);

    doc_.Icons()[0].SetName("renamed");
    // The cut file is kept, to check that the save below leaves it untouched.
    const Bytes cut = tools::ReadFile(lib);
    // The save is refused with the same message, rather than writing a library that lacks the
    // unread pages, and the file stays byte for byte as it was.
    doc_.SaveIfModified();
    ASSERT_EQ(host_.messages.size(), 2u);
    EXPECT_EQ(host_.messages[1], msg::kFileChangedWhileOpen);
    EXPECT_EQ(tools::ReadFile(lib), cut);
}

// Opening another file, or a new document, while the pages are read in
// turns: the turns go on with the new document's icons, never the old.
TEST_F(DocumentTest, OpeningAnotherFileWhilePagesAreReadInTurns) {
    const std::string first = Library("first.icl", 30), second = Library("second.icl", 20);
    ASSERT_TRUE(doc_.Open(first));
    // One turn over first is done, so reading is under way when second opens.
    ASSERT_TRUE(doc_.ReadStoredPages(1000));
    ASSERT_TRUE(doc_.Open(second));
    // The new document's first icon still has its page unread, so the turns start again from the
    // start.
    EXPECT_EQ(doc_.Icons()[0].StoredPageCount(), 1);  // reading starts again from the first icon
    while (doc_.ReadStoredPages(1000)) {
    }
    // All twenty are read with their own colours; nothing from the first library got into them.
    ASSERT_EQ(doc_.Icons().Count(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(doc_.Icons()[i].StoredPageCount(), 0) << i;
        EXPECT_EQ(doc_.Icons()[i].Page(0), Solid(32, 32, 4, uint32_t(i))) << i;
    }

    ASSERT_TRUE(doc_.Open(first));
    ASSERT_TRUE(doc_.ReadStoredPages(1000));
    // New while reading: nothing is left to read, further calls return false, and nothing is said.
    doc_.New();
    EXPECT_FALSE(doc_.HasStoredPages());
    EXPECT_FALSE(doc_.ReadStoredPages(1000));
    EXPECT_TRUE(host_.messages.empty());
}

// Icons whose pages still lie in the library file export and copy as
// read ones do; once the file was written into, the export and the copy say
// so and write nothing.
TEST_F(DocumentTest, IconsStillInTheLibraryFileExportAndCopyWhole) {
    const std::string lib = Library("stored.icl", 3);
    ASSERT_TRUE(doc_.Open(lib));
    // The last icon's page is still in the file, so the export has to fetch it from there.
    ASSERT_EQ(doc_.Icons()[2].StoredPageCount(), 1);
    doc_.View().SetSelected(0, true);
    doc_.View().SetSelected(2, true);
    host_.exportFolder = Path("stored");
    QDir().mkpath(QString::fromStdString(host_.exportFolder));
    // Two icons are selected, so the folder picker is used and each file is named after its icon.
    doc_.ExportSelected(ExportType::Ico);
    EXPECT_TRUE(host_.messages.empty());
    for (const int i : {0, 2}) {
        IconList exported;
        // OpenFile reports one icon for each exported file, holding the page of that icon's
        // colour.
        ASSERT_EQ(registry_.OpenFile(exported, Path("stored/icon" + std::to_string(i) + ".ico")), 1) << i;
        ASSERT_EQ(exported.Count(), 1);
        EXPECT_EQ(exported[0].Page(0), Solid(32, 32, 4, uint32_t(i))) << i;
    }

    doc_.View().UnselectAll();
    doc_.View().SetSelected(1, true);
    ASSERT_EQ(doc_.Icons()[1].StoredPageCount(), 1);
    doc_.CopyImage();
    EXPECT_TRUE(host_.messages.empty());
    // Both sides are converted to RGB32, so alpha and pixel format differences between clipboard
    // and decoder do not count.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              DecodeIconImage(Solid(32, 32, 4, 1)).convertToFormat(QImage::Format_RGB32));

    // The same library opened again, then cut short by another program.
    doc_.New();
    ASSERT_TRUE(doc_.Open(lib));
    // Cut while every page is still unread.
    std::filesystem::resize_file(lib, std::filesystem::file_size(lib) - 100);
    doc_.View().SelectAll();
    host_.exportFolder = Path("changed");
    QDir().mkpath(QString::fromStdString(host_.exportFolder));
    // All three selected: the folder gets nothing and the host one message.
    doc_.ExportSelected(ExportType::Ico);
    EXPECT_EQ(host_.messages, std::vector<std::string>{msg::kFileChangedWhileOpen});
    EXPECT_TRUE(QDir(QString::fromStdString(host_.exportFolder)).isEmpty());
    doc_.View().UnselectAll();
    doc_.View().SetSelected(2, true);
    // One icon selected goes through the save dialog with this answer, and is refused in the same
    // way.
    host_.saveAnswers = {Path("changed/one.ico")};
    doc_.ExportSelected(ExportType::Ico);
    // Text is set first, so an untouched clipboard can be told from a written one.
    QGuiApplication::clipboard()->setText("before");
    doc_.CopyImage();
    // Three messages in all, from the folder export, the one-icon export and the copy.
    EXPECT_EQ(host_.messages, std::vector<std::string>(3, msg::kFileChangedWhileOpen));
    EXPECT_TRUE(QDir(QString::fromStdString(host_.exportFolder)).isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

TEST_F(DocumentTest, UnsavedChangesQuestion) {
    struct Case {
        const char* what;
        Answer answer;
        bool opens;             // the other library is opened
        std::string savedName;  // the first icon's name in the file afterwards
    };
    const Case cases[] = {
        {"cancel keeps the document", Answer::Cancel, false, "icon0"},
        {"no drops the changes", Answer::No, true, "icon0"},
        {"yes saves first", Answer::Yes, true, "changed"},
    };
    // b is made once; a is made again each round, so its file starts with "icon0" again.
    const std::string b = Library("ask_b.icl", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string a = Library("ask_a.icl", 2);
        ASSERT_TRUE(doc_.Open(a));
        // A rename through the view marks the document modified.
        doc_.View().SetNames(0, "changed");
        host_.answers = {c.answer};
        EXPECT_EQ(doc_.Open(b), c.opens);
        // The question names the file by its last path part only.
        EXPECT_EQ(host_.questions.back(), "Icon library [ask_a.icl] has changed. Do you want to save the changes?");
        EXPECT_EQ(doc_.FileName(), c.opens ? b : a);
        EXPECT_EQ(doc_.Icons().Count(), c.opens ? 3 : 2);
        // Cancel keeps the changed document; Yes and No leave the newly opened library unmodified.
        EXPECT_EQ(doc_.Modified(), !c.opens);
        IconList reread;
        IconLibraryFile icl;
        icl.LoadFromFile(a, reread);
        EXPECT_EQ(reread[0].Name(), c.savedName);
        // New asks about any changes left; No drops them, so each round starts clean.
        host_.answers = {Answer::No};
        doc_.New();
    }
    // A recent entry chosen while answering Cancel leaves the list.
    ASSERT_TRUE(doc_.Open(b));
    doc_.RecentFiles.Clear();
    // b is added first and then ask_a, so place 1 is ask_a.
    doc_.RecentFiles.Add(b);
    doc_.RecentFiles.Add(Path("ask_a.icl"));
    doc_.View().SetNames(0, "changed");
    host_.answers = {Answer::Cancel};
    // Cancel to the save question makes OpenRecent return false, and the list keeps b alone.
    EXPECT_FALSE(doc_.OpenRecent(1));
    EXPECT_EQ(doc_.RecentFiles.Items(), std::vector<std::string>{b});
}

TEST_F(DocumentTest, SaveAsAndSavingAnUntitledDocument) {
    const std::string lib = Library("saveas.icl");
    ASSERT_TRUE(doc_.Open(lib));
    // No save answer is queued, so the dialog is cancelled and the name stays.
    doc_.SaveAs();  // cancelled
    EXPECT_EQ(doc_.FileName(), lib);
    host_.saveAnswers = {Path("copy.icl")};
    doc_.SaveAs();
    EXPECT_EQ(doc_.FileName(), Path("copy.icl"));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("copy.icl"))));
    // The new name joins the recent list at its end.
    EXPECT_EQ(doc_.RecentFiles.Items().back(), Path("copy.icl"));

    // New, then files added: untitled and modified until saved.
    doc_.New();
    EXPECT_FALSE(doc_.Modified());
    doc_.ImportFiles({IcoFile("add.ico")});
    EXPECT_TRUE(doc_.Modified());
    host_.saveAnswers = {Path("new.icl")};
    // Untitled, so the save dialog is asked and its answer becomes the file name and caption.
    doc_.SaveIfModified();
    EXPECT_FALSE(doc_.Modified());
    EXPECT_EQ(State().windowCaption, "Tavrin 1.0 -- new.icl");
}

TEST_F(DocumentTest, OpenDialogFilterAndCancel) {
    // An empty path shows the Open dialog; with no answer queued it is cancelled and false
    // returned.
    EXPECT_FALSE(doc_.Open(""));
    ASSERT_EQ(host_.openFilters.size(), 1u);
    // rfind at position 0 is a prefix test. Either a filter that starts with the library type or
    // one that starts with an all-supported-files entry passes.
    EXPECT_TRUE(host_.openFilters[0].rfind("Icon Library (*.ICL)|*.icl|Icon (*.ICO,*.CUR,*.ANI)|", 0) == 0 ||
                host_.openFilters[0].rfind("All support files|", 0) == 0);
    host_.openAnswers = {{Library("picked.icl")}};
    EXPECT_TRUE(doc_.Open(""));
    EXPECT_EQ(doc_.FileName(), Path("picked.icl"));
}

// "Extract icons from files" lists the importers of icon files, "Create
// icon from images" those of pictures.
TEST_F(DocumentTest, EachImportCommandListsItsOwnImporters) {
    // With no answers queued both dialogs are cancelled; only the filters they offered are
    // checked.
    doc_.ImportChosenFiles(ImportKind::IconFiles);
    doc_.ImportChosenFiles(ImportKind::Images);
    ASSERT_EQ(host_.openFilters.size(), 2u);
    const std::string& iconFiles = host_.openFilters[0];
    const std::string& images = host_.openFilters[1];
    // Icon containers appear only in the first filter, picture types only in the second.
    for (const char* pattern : {"*.ICL", "*.ICO", "*.DLL"}) {
        EXPECT_NE(iconFiles.find(pattern), std::string::npos) << pattern;
        EXPECT_EQ(images.find(pattern), std::string::npos) << pattern;
    }
    for (const char* pattern : {"*.PNG", "*.BMP", "*.JPG"}) {
        EXPECT_NE(images.find(pattern), std::string::npos) << pattern;
        EXPECT_EQ(iconFiles.find(pattern), std::string::npos) << pattern;
    }
}

// Files without extension open and are added by their content. A module
// opens untitled, so that saving never writes a library over it; Open and
// Add files let any file be picked.
TEST_F(DocumentTest, FilesWithoutExtensionOpenByTheirContent) {
    // A library copied under a name with no extension.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Library("setup.icl", 3)), QString::fromStdString(Path("setup"))));
    ASSERT_TRUE(doc_.Open(Path("setup")));
    EXPECT_EQ(doc_.View().Count(), 3);
    // Recognised by its content, yet untitled, so a later save has to ask for a name.
    EXPECT_TRUE(doc_.FileName().empty());
    EXPECT_EQ(State().windowCaption, "Tavrin 1.0 -- Untitled");

    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString(Path("picture")), "PNG"));
    tools::WriteFile(Path("cursor"), testpages::Ico({Solid(32, 32, 32, 0xFF0000FFu)}, 2, 1, 1));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Path("setup")), QString::fromStdString(Path("shell32.dll.mun"))));
    // A single file is imported directly: the 24 x 24 picture becomes the fourth icon.
    doc_.ImportFiles({Path("picture")});
    ASSERT_EQ(doc_.View().Count(), 4);
    EXPECT_EQ(doc_.Icons()[3].PageFormat(0).biWidth, 24);
    doc_.ImportFiles({Path("cursor"), Path("shell32.dll.mun")});  // through the search dialog
    // 4 + 1 from the cursor file + 3 from the copied library make 8.
    EXPECT_EQ(doc_.View().Count(), 8);
    EXPECT_TRUE(host_.messages.empty());

    tools::WriteFile(Path("notes"), Bytes{'t', 'e', 'x', 't'});
    host_.answers = {Answer::No, Answer::No};  // the changes are not saved, twice: they stay
    // A text file opens as nothing, and the message gives its path and the fixed reason.
    EXPECT_FALSE(doc_.Open(Path("notes")));
    EXPECT_EQ(host_.messages, std::vector<std::string>{Path("notes") + ": Not support this file."});

    // Every dialog that picks files ends its filter with an all-files entry, so any file can be
    // chosen.
    const std::string anyFile = "|All files (*)|*";
    EXPECT_FALSE(doc_.Open(""));
    doc_.ImportChosenFiles(ImportKind::IconFiles);
    // Only two filters: the earlier Open calls were given paths and showed no dialog.
    ASSERT_EQ(host_.openFilters.size(), 2u);
    for (const std::string& filter : host_.openFilters) EXPECT_TRUE(filter.ends_with(anyFile)) << filter;
}

TEST_F(DocumentTest, SettingsRoundTrip) {
    const std::string lib = Library("settings.icl");
    const std::string text =
        "[IconView]\nViewMode=3\nBackColor=0\n[IconShell]\nAppName=/bin/ed\nDbClickAction=0\n"
        "[Recent]\nFileName0=" +
        lib + "\nFileName1=" + QString::fromStdString(lib).toUpper().toStdString() + "\n";
    tools::WriteFile(Path("settings.ini"), Bytes(text.begin(), text.end()));
    {
        // In its own block, so config is gone before the file is read back as an IniFile below.
        Settings config(Path("settings.ini"));
        doc_.LoadSettings(config);
        EXPECT_EQ(doc_.View().ViewMode(), ViewMode::Windows);  // the specific mode starts as Windows mode
        EXPECT_EQ(doc_.View().BackColor(), QColor(Qt::black));
        // FileName1 repeats FileName0 in upper case and is dropped on load.
        EXPECT_EQ(doc_.RecentFiles.Count(), 1);  // the same file in another case
        EXPECT_EQ(doc_.EditorPath, "/bin/ed");
        EXPECT_EQ(doc_.DoubleClick, DoubleClickAction::EditWithEditor);
        doc_.View().SetViewMode(ViewMode::Raw, 32, 32, 8);
        doc_.SaveSettings(config);
    }
    const IniFile ini(Path("settings.ini"));
    // Raw mode is written back as "2".
    EXPECT_EQ(ini.ReadString("IconView", "ViewMode", ""), "2");
    EXPECT_EQ(ini.ReadString("Recent", "FileName0", ""), lib);
    // The default "x" is not returned, so the second slot is written with an empty value instead
    // of being left out.
    EXPECT_EQ(ini.ReadString("Recent", "FileName1", "x"), "");
}

// ---- Imports ----

TEST_F(DocumentTest, ImportsAddAtTheEnd) {
    ASSERT_TRUE(doc_.Open(Library("search.icl", 1)));
    QDir().mkpath(QString::fromStdString(Path("tree/sub")));
    IcoFile("tree/top.ico");
    IcoFile("tree/sub/inner.ico");

    host_.searchFolder = "";  // cancelled: nothing searched
    doc_.SearchFolder();
    EXPECT_EQ(doc_.Icons().Count(), 1);
    host_.searchFolder = Path("tree");
    host_.searchSub = true;
    // With sub-folders included both ICO files are found, one icon each, so 1 + 2 icons.
    doc_.SearchFolder();
    EXPECT_EQ(doc_.Icons().Count(), 3);
    EXPECT_EQ(doc_.View().Count(), 3);
    EXPECT_TRUE(doc_.Modified());

    // Two files go through the search dialog; one unsupported file says
    // nothing and adds nothing.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString(Path("dropped.bmp")), "BMP"));
    // Two files go as one list through the several-file import, shown by one entry in importLists,
    // and add one icon each.
    doc_.ImportFiles({Path("dropped.bmp"), IcoFile("dropped.ico")});
    EXPECT_EQ(host_.importLists.size(), 1u);
    EXPECT_EQ(doc_.View().Count(), 5);
    tools::WriteFile(Path("readme.txt"), Bytes{'x'});
    // A single file is imported directly, not through that list. Unsupported, it adds nothing and
    // says nothing.
    doc_.ImportFiles({Path("readme.txt")});
    EXPECT_EQ(doc_.View().Count(), 5);
    EXPECT_TRUE(host_.messages.empty());
}

// "Pages for icons made from pictures": kept in the .ini file; a set gives
// an imported SVG one page drawn at each of its sizes, none the one page
// at the picture's own size, and a value that is no set is as none. Alike
// for one file and for several (which go through the search dialog).
TEST_F(DocumentTest, PicturePagesSettingShapesImportedPictures) {
    // TAVRIN_TEST_SOURCE_DIR is given by the build; the SVG lies in a sibling test folder.
    const std::string svg = std::string(TAVRIN_TEST_SOURCE_DIR) + "/../imaging/data/hairlines.svg";
    // An empty settings file, so PicturePages loads with its empty default.
    tools::WriteFile(Path("pages.ini"), Bytes{});
    {
        Settings config(Path("pages.ini"));
        doc_.LoadSettings(config);
        EXPECT_EQ(doc_.PicturePages, "");
        doc_.PicturePages = "linux";
        doc_.SaveSettings(config);
    }
    // The value is written under IconShell.
    EXPECT_EQ(IniFile(Path("pages.ini")).ReadString("IconShell", "PicturePages", ""), "linux");
    // Expected pages for each setting: "linux" gives ten sizes from 16 to 512, while empty and
    // "16,huge" each give the single 16 x 16 page.
    const std::vector<std::pair<std::string, std::vector<int>>> cases = {
        {"linux", {16, 22, 24, 32, 48, 64, 96, 128, 256, 512}}, {"", {16}}, {"16,huge", {16}}};
    for (const auto& [setting, sizes] : cases) {
        // One file is imported directly, two through the several-file import; both must shape the
        // pages alike.
        for (const size_t files : {1, 2}) {
            SCOPED_TRACE(setting + " with files: " + std::to_string(files));
            doc_.PicturePages = setting;
            const int before = doc_.Icons().Count();
            doc_.ImportFiles(std::vector<std::string>(files, svg));
            ASSERT_EQ(doc_.Icons().Count(), before + static_cast<int>(files));
            // The last icon came from the last file of this round.
            const Icon& icon = doc_.Icons()[doc_.Icons().Count() - 1];
            ASSERT_EQ(icon.PageCount(), static_cast<int>(sizes.size()));
            for (size_t i = 0; i < sizes.size(); ++i) {
                // Pages in ascending size, each exactly square and of 32 bits.
                EXPECT_TRUE(icon.PageFormat(static_cast<uint16_t>(i)).IsExactly(sizes[i], sizes[i]));
                EXPECT_EQ(icon.PageFormat(static_cast<uint16_t>(i)).biBitCount, 32);
            }
        }
    }
}

// An OS/2 BMP (ImageMagick's "BMP2": a 12-byte header) is decoded by the
// image importer; Dibwerk, which refuses OS/2 headers, only ever sees the
// 40-byte BMP made of the decoded picture. So it imports as its picture.
TEST_F(DocumentTest, AnOs2BmpImportsAsItsPicture) {
    const std::string path = Path("os2.bmp");
    // ImageMagick's convert writes a 20 x 10 palette gradient with the 12-byte header.
    const auto made =
        tools::Run("convert", {"-size", "20x10", "gradient:red-blue", "-type", "Palette", "BMP2:" + path});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // The header size field at offset 14 of a BMP file reads 12, which proves the OS/2 header was
    // written.
    ASSERT_EQ(ByteReader(tools::ReadFile(path)).U32(14), 12u);
    // ImageMagick's own decoding, as raw 8-bit RGB, is the reference.
    const auto magick = tools::Run("convert", {path, "-depth", "8", "rgb:-"});
    ASSERT_EQ(magick.exitCode, 0) << magick.err;

    doc_.ImportFiles({path});
    // Every message the import gives is reported as a failure, in full.
    for (const std::string& message : host_.messages) ADD_FAILURE() << message;
    ASSERT_EQ(doc_.Icons().Count(), 1);
    ASSERT_EQ(doc_.Icons()[0].PageCount(), 1);
    const QImage page = DecodeIconImage(doc_.Icons()[0].Page(0));
    ASSERT_EQ(page.size(), QSize(20, 10));
    // Pixels row by row from the top, three bytes each, to match the order of the raw RGB stream.
    Bytes rgb;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            rgb.insert(rgb.end(), {static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)),
                                   static_cast<uint8_t>(qBlue(c))});
        }
    EXPECT_EQ(rgb, magick.out);
}

TEST_F(DocumentTest, CaptureAddsThePictureAtTheEnd) {
    ASSERT_TRUE(doc_.Open(Library("capture.icl", 1)));
    // A capture of the whole 1024 x 768 screen becomes a 128 x 128 page.
    ui_.capture = [](Bitmap& bitmap) {
        bitmap.SetSize(1024, 768);
        return true;
    };
    doc_.CaptureScreen();
    EXPECT_TRUE(host_.messages.empty());
    ASSERT_EQ(doc_.Icons().Count(), 2);
    EXPECT_EQ(doc_.View().Count(), 2);
    EXPECT_EQ(doc_.Icons()[1].PageFormat(0).biWidth, 128);
    // 256 is twice the 128 height, since an icon page's header counts the picture and its mask
    // together.
    EXPECT_EQ(doc_.Icons()[1].PageFormat(0).biHeight, 256);

    // Cancelled: nothing added, nothing said.
    ui_.capture = [](Bitmap&) { return false; };
    doc_.CaptureScreen();
    EXPECT_TRUE(host_.messages.empty());
    // A refused size delivers an empty bitmap: no icon, and the reason.
    ui_.capture = [](Bitmap&) { return true; };
    doc_.CaptureScreen();
    // The capture was accepted but left the bitmap empty.
    EXPECT_EQ(host_.messages, std::vector<std::string>{"The bitmap is empty."});
    EXPECT_EQ(doc_.Icons().Count(), 2);
}

TEST_F(DocumentTest, CopyThenPasteRoundTripsThePicture) {
    // A 32 x 32 true-colour page of many colours between two others.
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x) pixels.push_back(0xFF000000u | (x * 8) << 16 | (y * 8) << 8 | (x ^ y) * 8);
    const Bytes page = testpages::Dib(32, 32, 24, {}, pixels);
    // The many-coloured page lies between a smaller and a larger page, and the copy takes it
    // rather than the first or the largest.
    Add(MakeIcon("many", {Solid(16, 16, 4), page, Solid(48, 48, 8)}));
    doc_.View().SetSelected(0, true);
    doc_.CopyImage();
    EXPECT_TRUE(host_.messages.empty());
    // Other programs see the page's picture.
    const QImage original = DecodeIconImage(page).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), original);

    // Paste adds the clipboard's picture as a new last icon with one 32 x 32 page of 24 bits.
    doc_.PasteImage();
    EXPECT_TRUE(host_.messages.empty());
    ASSERT_EQ(doc_.Icons().Count(), 2);
    EXPECT_EQ(doc_.View().Count(), 2);
    const Icon& pasted = doc_.Icons()[1];
    ASSERT_EQ(pasted.PageCount(), 1);
    EXPECT_EQ(pasted.PageFormat(0).biWidth, 32);
    EXPECT_EQ(pasted.PageFormat(0).biBitCount, 24);
    EXPECT_EQ(DecodeIconImage(pasted.Page(0)).convertToFormat(QImage::Format_RGB32), original);

    // A PNG page goes on as its picture.
    doc_.View().UnselectAll();
    Add(MakeIcon("png", {testpages::Png(32, 32, qRgb(10, 200, 30), false)}));
    doc_.View().SetSelected(2, true);
    doc_.CopyImage();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(32, 32));
    // Only the low 24 bits are compared, leaving out alpha.
    EXPECT_EQ(copied.pixel(5, 5) & 0xFFFFFF, qRgb(10, 200, 30) & 0xFFFFFF);

    // Text on the clipboard: nothing to paste, and saying so.
    QGuiApplication::clipboard()->setText("no picture");
    doc_.PasteImage();
    EXPECT_EQ(host_.messages, std::vector<std::string>{"The clipboard holds no picture."});
    // Still three icons: the failed paste added none.
    EXPECT_EQ(doc_.Icons().Count(), 3);
}

TEST_F(DocumentTest, CopyRefusesAPageItsBytesCannotBackNamed) {
    const faults::AddressSpaceCap cap(1024u * 1024 * 1024);
    QGuiApplication::clipboard()->setText("before");
    Add(MakeIcon("Bomb", {testpages::OversizedDib()}));
    doc_.View().SetSelected(0, true);
    doc_.CopyImage();
    // The message names the page by its one-based number, size and depth, and gives the allowed
    // range. The clipboard keeps its text.
    EXPECT_EQ(host_.messages, std::vector<std::string>{"Image 1 (65535x32767, 1 bpp) of icon \"Bomb\" cannot be used: "
                                                       "its width or height is not 1 to 16384 pixels."});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

// ---- Icon commands ----

TEST_F(DocumentTest, SelectionInfo) {
    // 744 + 2216 + 296 page bytes and 6 for the name.
    Add(MakeIcon("Folder", {Solid(32, 32, 4), Solid(32, 32, 8), Solid(16, 16, 4)}));
    Add(MakeIcon("Other", {Solid(16, 16, 4)}));
    // With nothing selected the text is empty.
    EXPECT_EQ(doc_.SelectionInfo(), "");
    doc_.View().SetSelected(0, true);
    // The name is followed by blanks and a dash, then the page count and the total bytes with a
    // thousands comma: 3,262 is 3262.
    EXPECT_EQ(doc_.SelectionInfo(), "Folder   - images(3) size(3,262)");
    doc_.View().SetSelected(1, true);
    EXPECT_EQ(doc_.SelectionInfo(), "2 icons selected");
}

// Every command that changes the icons or the selection tells the host,
// which refreshes the status bar from the facts: these must then be true.
TEST_F(DocumentTest, EveryChangeIsReportedWithItsFacts) {
    ASSERT_TRUE(doc_.Open(Library("facts.icl", 3)));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("found"))));
    IcoFile("found/one.ico");
    host_.searchFolder = Path("found");
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string selection;
        int icons;
    };
    const Step steps[] = {
        {"delete",
         [&] {
             doc_.View().SelectAll();
             // Yes to the delete question, so all three go.
             host_.answers = {Answer::Yes};
             doc_.DeleteSelected();
         },
         "", 0},
        {"undelete", [&] { doc_.Undelete(); }, "", 3},
        {"search",
         [&] {
             // icon2 is selected before the search; the search keeps that selection and adds the
             // one icon found.
             doc_.View().SetSelected(2, true);
             doc_.SearchFolder();
         },
         "icon2", 4},
        {"new",
         [&] {
             doc_.View().SelectAll();
             host_.answers = {Answer::No};
             doc_.New();
         },
         "", 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Each step must call ShowChanges at least once.
        const int before = host_.changes;
        step.act();
        EXPECT_GT(host_.changes, before);
        // The selection text must start with the expected name, and be empty exactly when no name
        // is expected.
        EXPECT_EQ(doc_.SelectionInfo().substr(0, step.selection.size()), step.selection);
        EXPECT_EQ(doc_.SelectionInfo().empty(), step.selection.empty());
        EXPECT_EQ(doc_.Facts().iconCount, step.icons);
        // The facts and the view agree on how many are selected.
        EXPECT_EQ(doc_.Facts().selectedCount, doc_.View().SelectedCount());
    }
}

TEST_F(DocumentTest, DeleteAsksAndUndeleteBringsBack) {
    ASSERT_TRUE(doc_.Open(Library("delete.icl", 4)));
    doc_.View().SelectAll();
    // Three of the four icons are selected.
    doc_.View().SetSelected(0, false);
    host_.answers = {Answer::No};
    doc_.DeleteSelected();
    // The question counts the selected items.
    EXPECT_EQ(host_.questions.back(), "Are you sure you want to delete these 3 items?");
    EXPECT_EQ(doc_.View().Count(), 4);
    host_.answers = {Answer::Yes};
    doc_.DeleteSelected();
    EXPECT_EQ(doc_.View().Count(), 1);
    EXPECT_TRUE(State().undeleteEnabled);
    doc_.Undelete();
    EXPECT_EQ(doc_.View().Count(), 4);
}

TEST_F(DocumentTest, TheOutsideEditorReplacesThePages) {
    ASSERT_TRUE(doc_.Open(Library("editor.icl", 2)));
    doc_.EditorPath = "/usr/bin/editor";
    doc_.View().SetSelected(1, true);
    host_.editedPages = {Solid(16, 16, 8), Solid(48, 48, 32)};
    QDir().mkpath(QString::fromStdString(Path("tmp")));
    // TMPDIR points the temporary file into a known folder so its path can be checked; it is unset
    // right after.
    qputenv("TMPDIR", QByteArray::fromStdString(Path("tmp")));
    doc_.EditWithEditor();
    qunsetenv("TMPDIR");
    ASSERT_EQ(host_.editorCalls.size(), 2u);
    // The second recorded value is the file, named after the icon with the .ico extension.
    EXPECT_EQ(host_.editorCalls[1], Path("tmp/icon1.ico"));
    // The icon now has the editor's two pages and keeps its name.
    EXPECT_EQ(doc_.View().Icons(1).PageCount(), 2);
    EXPECT_EQ(doc_.View().Icons(1).Name(), "icon1");
    EXPECT_TRUE(doc_.Modified());

    // An editor that cannot start.
    doc_.EditorPath.clear();
    // The empty path makes the scripted run fail, and the host is told.
    doc_.EditWithEditor();
    EXPECT_EQ(host_.messages.back(), "Create process failed");
}

TEST_F(DocumentTest, TheOutsideEditorIsARealProgramWithBlanksInItsPath) {
    // Started with the file as its own argument: a script in a folder whose
    // name has blanks replaces the icon file.
    host_.realEditor = true;
    QDir().mkpath(QString::fromStdString(Path("my tools")));
    tools::WriteFile(Path("edited.ico"), testpages::Ico({Solid(48, 48, 32, 9)}));
    // The script copies edited.ico over its first argument; the quotes keep the blanks of both
    // paths intact.
    const std::string script = "#!/bin/sh\ncp \"" + Path("edited.ico") + "\" \"$1\"\n";
    tools::WriteFile(Path("my tools/edit icon.sh"), Bytes(script.begin(), script.end()));
    // Owner read, write and execute, so the script can be started directly.
    QFile::setPermissions(QString::fromStdString(Path("my tools/edit icon.sh")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(doc_.Open(Library("script.icl", 2)));
    doc_.EditorPath = Path("my tools/edit icon.sh");
    doc_.View().SetSelected(0, true);
    doc_.EditWithEditor();
    EXPECT_TRUE(host_.messages.empty());
    // The icon takes the single page of edited.ico and keeps its name.
    EXPECT_EQ(doc_.View().Icons(0).PageCount(), 1);
    EXPECT_EQ(doc_.View().Icons(0).Name(), "icon0");
    EXPECT_EQ(State().modifiedText, "Modified");
}

TEST_F(DocumentTest, SavingOneSelectedIcon) {
    struct Case {
        ExportType type;
        const char* folder;
        const char* chosen;  // the name typed into the save dialog
        const char* filter;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        // The file the dialog confirmed is replaced, under the name the
        // exporter makes of the typed one (no blanks).
        {ExportType::Ico, "ico", "my disk.ico", "Icon (*.ICO)|*.ico", {"mydisk.ico"}},
        // A picture type writes a file per page, with the extension as typed.
        {ExportType::Bmp, "bmp", "disk.bmp", "Bitmap (*.BMP)|*.bmp", {"disk_16_16_16.bmp", "disk_32_32_256.bmp"}},
        {ExportType::Png,
         "png",
         "disk.Png",
         "Portable Network Graphics (*.PNG)|*.png",
         {"disk_16_16_16.Png", "disk_32_32_256.Png"}},
        {ExportType::Icns, "icns", "my disk.icns", "Apple Icon (*.ICNS)|*.icns", {"mydisk.icns"}},
    };
    // One icon with a 32 x 32 page and a 16 x 16 page.
    Add(MakeIcon("icon", {Solid(32, 32, 8, 7), Solid(16, 16, 4, 3)}));
    doc_.View().SetSelected(0, true);
    // Cleared, so the checks can show that exports never mark the document modified.
    doc_.Icons().SetModified(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const QString folder = QString::fromStdString(Path(c.folder));
        QDir().mkpath(folder);
        const std::string chosen = folder.toStdString() + "/" + c.chosen;
        // A three-byte file already lies at the typed name, as when the save dialog confirmed
        // replacing it.
        tools::WriteFile(chosen, Bytes{1, 2, 3});
        host_.saveAnswers = {chosen};
        doc_.ExportSelected(c.type);
        EXPECT_EQ(host_.saveFilters.back(), c.filter);
        QStringList expected;
        for (const std::string& name : c.written) expected << QString::fromStdString(name);
        // entryList sorts by name. The folder holds exactly the expected files, so nothing remains
        // at the typed name when it differs from them.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), expected);
        EXPECT_EQ(doc_.View().Icons(0).Name(), "icon");
        EXPECT_FALSE(doc_.Icons().Modified());
    }
    // ImageMagick reads what was written, at the page's size.
    const auto identify = tools::Run("identify", {"-format", "%wx%h", Path("bmp/disk_32_32_256.bmp")});
    EXPECT_EQ(std::string(identify.out.begin(), identify.out.end()), "32x32");
}

TEST_F(DocumentTest, DialogsSuggestANameAndOfferTheTypesOptions) {
    // An untitled library: nothing to open from, "Untitled" to save as.
    doc_.Open("");
    // A nameless icon added to the untitled document.
    Add(MakeIcon("", {Solid(16, 16, 4, 3)}));
    // No save answer is queued, so the dialog is cancelled and only its suggestion is recorded.
    doc_.SaveIfModified();
    doc_.View().SetSelected(0, true);
    doc_.ExportSelected(ExportType::Ico);
    // Open suggested nothing, Save the untitled library name, and the export the untitled name
    // with the type's extension.
    EXPECT_EQ(host_.suggestions, (std::vector<std::string>{"", "Untitled.icl", "Untitled.ico"}));
    EXPECT_EQ(ui_.optionEdits, 0);  // ICO has no options

    // A library offers itself to Open and its name for its unnamed icons.
    const std::string lib = Library("suggest.icl");
    host_.answers = {DocumentHost::Answer::No};  // the untitled icons go
    ASSERT_TRUE(doc_.Open(lib));
    host_.suggestions.clear();
    doc_.Open("");
    // Nameless again, so the export suggestion falls back to the library's base name.
    doc_.Icons()[0].SetName("");
    doc_.View().SetSelected(0, true);
    doc_.ExportSelected(ExportType::Jpg);  // the scripted dialog presses "Options..."
    EXPECT_EQ(ui_.optionEdits, 1);
    // The blanks around the name are trimmed in the suggestion.
    doc_.Icons()[0].SetName(" disk ");
    doc_.ExportSelected(ExportType::Png);
    // PNG adds no option edit.
    EXPECT_EQ(ui_.optionEdits, 1);
    EXPECT_EQ(host_.suggestions, (std::vector<std::string>{lib, "suggest.jpg", "disk.png"}));
}

TEST_F(DocumentTest, SavingSeveralIconsAsksForAFolder) {
    ASSERT_TRUE(doc_.Open(Library("several.icl", 3)));
    doc_.View().SetSelected(0, true);
    doc_.View().SetSelected(2, true);
    const QString folder = QString::fromStdString(Path("several"));
    QDir().mkpath(folder);
    doc_.ExportSelected(ExportType::Ico);  // the folder picker cancelled
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_TRUE(host_.saveFilters.empty());  // no file name is asked for
    host_.exportFolder = folder.toStdString();
    doc_.ExportSelected(ExportType::Ico);
    // One file per icon, named after it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"icon0.ico", "icon2.ico"}));
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(DocumentTest, AnIconsetOrThemeGoesToAChosenFolderEvenForOneIcon) {
    Add(MakeIcon("icon", {Solid(32, 32, 8, 7), Solid(16, 16, 4, 3)}));
    doc_.View().SetSelected(0, true);
    struct Case {
        ExportType type;
        const char* folder;
        const char* written;
    };
    // Both kinds ask for a folder even for one icon and never show a save dialog. The iconset goes
    // into a folder named after the icon, and the theme into a size and apps tree.
    for (const Case& c : {Case{ExportType::Iconset, "iconsets", "icon.iconset/icon_32x32.png"},
                          Case{ExportType::Theme, "theme", "32x32/apps/icon.png"}}) {
        SCOPED_TRACE(c.written);
        host_.exportFolder = Path(c.folder);
        QDir().mkpath(QString::fromStdString(host_.exportFolder));
        doc_.ExportSelected(c.type);
        EXPECT_TRUE(host_.saveFilters.empty());
        EXPECT_TRUE(host_.messages.empty());
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(host_.exportFolder + "/" + c.written)));
    }
}

TEST_F(DocumentTest, EliminatingDuplicates) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<uint32_t> colours;
        std::vector<std::string> left;  // in the view afterwards
    };
    const Case cases[] = {
        {"none equal", {"c", "a", "b"}, {1, 2, 3}, {"a", "b", "c"}},
        {"equal pages, other names", {"c", "a", "b", "d"}, {1, 2, 1, 2}, {"c", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.answers = {Answer::No};
        // Each round starts from a new document, and No drops the previous round's icons.
        doc_.New();
        for (size_t i = 0; i < c.names.size(); ++i) Add(MakeIcon(c.names[i], {Solid(16, 16, 4, c.colours[i])}));
        // Sorted by name, the view differs from document order, and place 1 is "b" in both cases.
        doc_.View().Resort(SortMode::Name);
        doc_.View().SetSelected(1, true);
        doc_.Icons().SetModified(false);
        // Whether anything is removed decides the selection and modified checks below.
        const bool removes = c.left.size() < c.names.size();
        EXPECT_TRUE(State().eliminateDuplicatesEnabled);
        doc_.EliminateDuplicates();
        // The message counts the removed icons, "0" included. Among equal pages the first in
        // document order stays: c and a are kept, b and d are removed.
        EXPECT_EQ(host_.messages.back(), std::to_string(c.names.size() - c.left.size()) + " duplicate icons deleted");
        // Removing resets the display to document order and clears the
        // selection; removing nothing leaves both alone.
        EXPECT_EQ(ShownNames(), c.left);
        EXPECT_EQ(doc_.View().SelectedCount(), removes ? 0 : 1);
        EXPECT_EQ(doc_.Icons().Modified(), removes);
        EXPECT_FALSE(State().undeleteEnabled);  // removed icons cannot come back
    }
}

TEST_F(DocumentTest, FormatChoicesAreSortedAndShowTheSpecificMode) {
    // FormatChoices writes the index of the format now shown into chosen.
    int chosen = -1;
    EXPECT_TRUE(doc_.FormatChoices(chosen).empty());
    doc_.ShowFormat(0);  // no formats: nothing changes
    EXPECT_NE(doc_.View().ViewMode(), ViewMode::Specific);

    Add(MakeIcon("a", {Solid(32, 32, 8), Solid(16, 16, 4)}));
    std::vector<FormatChoice> choices = doc_.FormatChoices(chosen);
    ASSERT_EQ(choices.size(), 2u);
    // Sorted by size, smaller first; the colour count follows the depth, 4 bits giving 16 and 8
    // bits 256.
    EXPECT_EQ(choices[0].caption, "16x16, 16 Color");
    EXPECT_EQ(choices[1].caption, "32x32, 256 Color");
    EXPECT_EQ(chosen, 0);
    // A format is chosen by the entry's number, not by its index in the list.
    doc_.ShowFormat(choices[1].number);
    EXPECT_EQ(doc_.View().ViewMode(), ViewMode::Specific);
    EXPECT_EQ(doc_.View().FormatWidth(), 32);
    choices = doc_.FormatChoices(chosen);
    // With the second format shown, chosen points at it.
    EXPECT_EQ(chosen, 1);
}

// ---- Putting an icon into a program ----

namespace {

// Copies an icon's pages in order, so two icons' pages can be compared whole.
std::vector<Bytes> PagesOf(const Icon& icon) {
    std::vector<Bytes> pages;
    for (int i = 0; i < icon.PageCount(); ++i) pages.push_back(icon.Page(static_cast<uint16_t>(i)));
    return pages;
}

}  // namespace

TEST_F(DocumentTest, PuttingTheSelectedIconIntoAProgram) {
    enum class Pick { NoProgram, NoGroup, Second, Add };
    struct Case {
        const char* what;
        bool signedProgram;
        Pick pick;
        std::deque<Answer> answers;  // to the signature question
        bool written;
        const char* said;  // the message after "<program>: ", when written
    };
    const Case cases[] = {
        {"group chosen", false, Pick::Second, {}, true, "icon group 2 replaced"},
        {"added as a new group", false, Pick::Add, {}, true, "icon added as group 3"},
        {"program chooser cancelled", false, Pick::NoProgram, {}, false, ""},
        {"group chooser cancelled", false, Pick::NoGroup, {}, false, ""},
        {"signed, signature removed",
         true,
         Pick::Second,
         {Answer::Yes},
         true,
         "icon group 2 replaced; its signature was removed, so the program must be signed again"},
        {"signed, refused", true, Pick::Second, {Answer::No}, false, ""},
    };
    Add(MakeIcon("put", {Solid(16, 16, 8, 5), Solid(48, 48, 4, 9)}));
    doc_.View().SetSelected(0, true);
    const std::vector<Bytes> pages = PagesOf(doc_.View().Icons(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.openFilters.clear();
        host_.offeredGroups.clear();
        host_.questions.clear();
        host_.messages.clear();
        // Each round gets a fresh two-icon library, which lists as two icon groups.
        const std::string program = Path("program.icl");
        Bytes original = tools::ReadFile(Library("program.icl"));
        // In the signed cases a certificate table is added before the file is written.
        if (c.signedProgram) original = testpages::WithCertificateTable(original);
        tools::WriteFile(program, original);
        // Without an Open answer, the program chooser is cancelled.
        if (c.pick != Pick::NoProgram) host_.openAnswers = {{program}};
        const std::vector<ProgramIconGroup> groups = ListProgramIconGroups(original);
        ASSERT_EQ(groups.size(), 2u);
        if (c.pick == Pick::Second) host_.groupAnswers = {groups[1].target};
        // Kind::Add asks for a new group after the existing two.
        if (c.pick == Pick::Add) host_.groupAnswers = {IconGroupTarget{IconGroupTarget::Kind::Add, 0, {}}};
        host_.answers = c.answers;

        doc_.PutIntoProgram();
        // The program dialog is shown in every case, offering the program filter alone.
        EXPECT_EQ(host_.openFilters, std::vector<std::string>{kProgramFilter});
        EXPECT_EQ(host_.offeredGroups.size(), c.pick == Pick::NoProgram ? 0u : 1u);
        // The signature question comes only for a signed program.
        EXPECT_EQ(host_.questions.size(), c.signedProgram ? 1u : 0u);
        const Bytes now = tools::ReadFile(program);
        if (!c.written) {
            // Cases that write nothing leave the file byte for byte as it was and say nothing.
            EXPECT_EQ(now, original);
            EXPECT_TRUE(host_.messages.empty());
            continue;
        }
        EXPECT_EQ(host_.messages, std::vector<std::string>{program + ": " + c.said});
        // Every write leaves the program without a certificate table.
        EXPECT_EQ(testpages::CertificateTableSize(now), 0u);
        const std::vector<ProgramIconGroup> after = ListProgramIconGroups(now);
        EXPECT_EQ(after.size(), c.pick == Pick::Add ? 3u : 2u);
        // Some group now holds exactly the icon's pages.
        EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](const auto& g) { return g.pages == pages; }));
        EXPECT_EQ(after[0].pages, groups[0].pages);  // the first group is kept
    }
}

TEST_F(DocumentTest, PuttingIntoAFileThatIsNoProgramShowsWhyAndChangesNothing) {
    Add(MakeIcon("put", {Solid(16, 16, 4)}));
    const std::string notes = Path("notes.exe");
    tools::WriteFile(notes, Bytes{'h', 'i'});
    host_.openAnswers = {{notes}};
    doc_.PutIntoProgram();  // nothing selected: nothing asked
    EXPECT_TRUE(host_.openFilters.empty());
    doc_.View().SetSelected(0, true);
    doc_.PutIntoProgram();
    // One message says why, no group is offered, and the file is unchanged.
    EXPECT_EQ(host_.messages.size(), 1u);
    EXPECT_TRUE(host_.offeredGroups.empty());
    EXPECT_EQ(tools::ReadFile(notes), (Bytes{'h', 'i'}));
}

TEST_F(DocumentTest, PuttingIntoTheOpenLibraryReloadsIt) {
    const std::string library = Library("open.icl", 2);
    ASSERT_TRUE(doc_.Open(library));
    doc_.View().SetSelected(1, true);
    const std::vector<Bytes> pages = PagesOf(doc_.View().Icons(1));
    // The target of the file's first icon group.
    const IconGroupTarget first = ListProgramIconGroups(tools::ReadFile(library))[0].target;

    // Unsaved changes: refused, the file and the document as they were.
    doc_.View().SetNames(0, "changed");
    const Bytes before = tools::ReadFile(library);
    host_.openAnswers = {{library}};
    host_.groupAnswers = {first};
    doc_.PutIntoProgram();
    EXPECT_EQ(host_.messages, std::vector<std::string>{
                                  "Save the icon library before putting an icon into it: it has unsaved changes."});
    EXPECT_EQ(tools::ReadFile(library), before);
    // The rename is still in the document.
    EXPECT_EQ(doc_.View().Names(0), "changed");

    // Saved: the icon goes into the file and the document shows the file.
    ASSERT_TRUE(doc_.Save(false));
    host_.messages.clear();
    host_.openAnswers = {{library}};
    host_.groupAnswers = {first};
    doc_.PutIntoProgram();
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(doc_.FileName(), library);
    EXPECT_FALSE(doc_.Modified());
    ASSERT_EQ(doc_.View().Count(), 2);
    // The document was read again from the file, and its first icon now has the selected icon's
    // pages.
    EXPECT_EQ(PagesOf(doc_.View().Icons(0)), pages);
}

}  // namespace tavrin
