// The main window's document lifecycle, with every message box and file
// dialog answered by the test.

#include "app/MakerInfo.h"
#include "app/AboutDialog.h"
#include "app/FolderPickerDialog.h"
#include "app/SearchDialog.h"
#include "app/MainWindow.h"
#include "app/Settings.h"

#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "platform/Bitmap.h"
#include "platform/IconImageDecoder.h"
#include "platform/IniFile.h"
#include "plugins/ScreenCaptureImporter.h"
#include "view/IconGridModel.h"
#include "view/GridLayout.h"
#include "view/IconGridView.h"

#include "support/ScriptedPluginUi.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QDir>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <deque>
#include <functional>

namespace tavrin {

using testpages::Solid;

namespace {

// The main window with its dialogs answered from queues.
class ScriptedMainWindow : public MainWindow {
public:
    explicit ScriptedMainWindow(Settings& config, PluginUserInterface* pluginUi = nullptr)
        : MainWindow(config, "", pluginUi) {}

    std::deque<QMessageBox::StandardButton> answers;
    QStringList questions;
    QStringList messages;
    std::deque<QStringList> openAnswers;
    std::deque<QString> saveAnswers;
    std::vector<std::string> saveFilters;
    std::vector<std::string> openFilters;
    QStringList started;
    QSize screen{1024, 768};
    // The outside editor replaces its file with these pages.
    std::vector<Bytes> editedPages;
    QStringList editorCalls;
    bool realEditor = false;

protected:
    QMessageBox::StandardButton AskYesNoCancel(const QString& text) override {
        questions << text;
        if (answers.empty()) return QMessageBox::Cancel;
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowMessage(const QString& text) override { messages << text; }
    QStringList ChooseOpenFiles(const std::string& filter, bool) override {
        openFilters.push_back(filter);
        if (openAnswers.empty()) return {};
        const QStringList files = openAnswers.front();
        openAnswers.pop_front();
        return files;
    }
    QString ChooseSaveFile(const std::string& filter, const std::string&) override {
        saveFilters.push_back(filter);
        if (saveAnswers.empty()) return {};
        const QString file = saveAnswers.front();
        saveAnswers.pop_front();
        return file;
    }
    bool RunEditor(const QString& program, const QString& file) override {
        if (realEditor) return MainWindow::RunEditor(program, file);
        editorCalls << program << file;
        if (program.isEmpty()) return false;
        tools::WriteFile(file.toStdString(), testpages::Ico(editedPages));
        return true;
    }
    void StartProcess(const QString& program, const QStringList& arguments) override {
        started << program << arguments;
    }
    QSize ScreenSize() const override { return screen; }

public:
    QList<QUrl> urls;

protected:
    void OpenUrl(const QUrl& url) override { urls << url; }
};

// Answers the next modal dialog of type T once ready holds for it, as a
// user would who waits for it to finish its work.
template <typename T>
void WhenModal(std::function<bool(T*)> ready, std::function<void(T*)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, answer] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !ready(dialog)) return;
        timer->stop();
        timer->deleteLater();
        answer(dialog);
    });
    timer->start();
}

template <typename T>
bool Always(T*) {
    return true;
}

// Chooses folder in the picker (ticking "Include sub-directories" when
// asked) and confirms; an empty folder cancels.
void AnswerFolderPicker(const QString& folder, bool includeSub = false) {
    WhenModal<FolderPickerDialog>(Always<FolderPickerDialog>, [folder, includeSub](FolderPickerDialog* picker) {
        if (folder.isEmpty()) {
            picker->cancelButton->click();
            return;
        }
        picker->SetStartFolder(folder);
        picker->includeSubfoldersCheck->setChecked(includeSub);
        picker->okButton->click();
    });
}

std::unique_ptr<Icon> MakeIcon(const std::string& name, std::initializer_list<Bytes> pages) {
    auto icon = std::make_unique<Icon>();
    for (const Bytes& page : pages) icon->AddImage(page);
    icon->SetName(name);
    return icon;
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString Path(const QString& name) const { return dir_.filePath(name); }
    std::string StdPath(const QString& name) const { return Path(name).toStdString(); }

    // A library of count icons.
    QString Library(const QString& name, int count = 2) const {
        IconList list;
        for (int i = 0; i < count; ++i)
            list.Add(MakeIcon("icon" + std::to_string(i), {Solid(32, 32, 4, static_cast<uint32_t>(i))}));
        IconLibraryFile icl;
        if (!icl.SaveToFile(StdPath(name), list)) qFatal("cannot write %s", icl.LastError.c_str());
        return Path(name);
    }

    QString IcoFile(const QString& name) const {
        tools::WriteFile(StdPath(name), testpages::Ico({Solid(16, 16, 4), Solid(32, 32, 8)}));
        return Path(name);
    }

    std::unique_ptr<Settings> Config(const QString& name, const std::string& text = "") const {
        if (!text.empty()) tools::WriteFile(StdPath(name), Bytes(text.begin(), text.end()));
        return std::make_unique<Settings>(StdPath(name));
    }

private slots:
    void openingTheOpenLibraryAgainDoesNothing() {
        auto config = Config("same.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        const QString lib = Library("same.icl");
        QVERIFY(form.OpenLibrary(lib.toStdString()));
        form.Document().SetModified(true);
        QVERIFY(form.OpenLibrary(lib.toUpper().toStdString()));  // same path, other case
        QVERIFY(form.questions.isEmpty());
        QVERIFY(form.Document().Modified());
        QCOMPARE(form.View().Count(), 2);
    }

    void openingAnIconFileGivesAnUntitledModifiedDocument() {
        auto config = Config("ico.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        QVERIFY(form.OpenLibrary(IcoFile("one.ico").toStdString()));
        form.UpdateActions();
        QCOMPARE(form.windowTitle(), QString("Tavrin 1.0 -- Untitled"));
        QCOMPARE(form.statusPanels[2]->text(), QString("Modified"));
        QCOMPARE(form.statusPanels[1]->text(), QString("1 icons"));
        QCOMPARE(form.RecentFiles.Count(), 0);
        QVERIFY(form.atFile_Save->isEnabled());
        form.atFile_SaveExecute();  // cancelled in the dialog
        QCOMPARE(form.saveFilters, std::vector<std::string>{"Icon Library (*.ICL)|*.icl"});
        QVERIFY(form.FileName.empty());
        QVERIFY(form.LibraryModified());
    }

    void recentFilesKeepTheLastFourInTheirOrder() {
        auto config = Config("recent.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        QStringList libs;
        for (const char* name : {"r1.icl", "r2.icl", "r3.icl", "r4.icl", "r5.icl"}) {
            libs << Library(name);
            QVERIFY(form.OpenLibrary(libs.back().toStdString()));
        }
        const std::vector<std::string> lastFour{libs[1].toStdString(), libs[2].toStdString(), libs[3].toStdString(),
                                                libs[4].toStdString()};
        QCOMPARE(form.RecentFiles.Items(), lastFour);
        form.UpdateActions();
        QCOMPARE(form.atFile_Recent[0]->text(), QString("&1 r2.icl"));
        QCOMPARE(form.atFile_Recent[3]->text(), QString("&4 r5.icl"));
        QCOMPARE(form.atFile_Recent[0]->statusTip(), "Open icon library - " + libs[1]);
        QVERIFY(form.atFile_Recent[3]->isVisible());

        // Reopening a listed file does not move it.
        form.atFileRecentExecute(1);
        QCOMPARE(form.FileName, libs[2].toStdString());
        QCOMPARE(form.RecentFiles.Items(), lastFour);
    }

    void aRecentFileThatIsGoneLeavesTheListAndTheDocument() {
        auto config = Config("gone.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        const QString kept = Library("kept.icl");
        const QString gone = Library("gone.icl");
        QVERIFY(form.OpenLibrary(gone.toStdString()));
        QVERIFY(form.OpenLibrary(kept.toStdString()));
        QVERIFY(QFile::remove(gone));
        form.atFileRecentExecute(0);
        QCOMPARE(form.messages.size(), 1);
        QCOMPARE(form.RecentFiles.Items(), std::vector<std::string>{kept.toStdString()});
        // The failed open leaves an untitled, empty, unmodified document:
        // saving can no longer overwrite kept.icl.
        QVERIFY(form.FileName.empty());
        QCOMPARE(form.Document().Count(), 0);
        QVERIFY(!form.LibraryModified());
        QCOMPARE(tools::ReadFile(kept.toStdString()).empty(), false);
    }

    void unsavedChangesQuestion() {
        auto config = Config("ask.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        const QString a = Library("ask_a.icl", 2);
        const QString b = Library("ask_b.icl", 3);
        QVERIFY(form.OpenLibrary(a.toStdString()));
        form.View().SetNames(0, "changed");

        form.answers = {QMessageBox::Cancel};
        QVERIFY(!form.OpenLibrary(b.toStdString()));
        QCOMPARE(form.questions.back(),
                 QString("Icon library [ask_a.icl] has changed. Do you want to save the changes?"));
        QCOMPARE(form.FileName, a.toStdString());
        QCOMPARE(form.View().Names(0), std::string("changed"));
        QVERIFY(form.LibraryModified());

        // A recent entry chosen while answering Cancel leaves the list.
        QVERIFY(form.OpenLibrary(a.toStdString()));  // the open one: nothing asked
        form.RecentFiles.Add(b.toStdString());
        form.answers = {QMessageBox::Cancel};
        form.atFileRecentExecute(1);
        QCOMPARE(form.RecentFiles.Count(), 1);

        form.answers = {QMessageBox::No};
        QVERIFY(form.OpenLibrary(b.toStdString()));
        QCOMPARE(form.Document().Count(), 3);
        QCOMPARE(form.FileName, b.toStdString());
        QVERIFY(!form.LibraryModified());

        // Yes saves before going on.
        form.View().SetNames(0, "kept");
        form.answers = {QMessageBox::Yes};
        form.atFile_NewExecute();
        QCOMPARE(form.Document().Count(), 0);
        IconList reread;
        int count = 0;
        IconLibraryFile icl;
        QVERIFY(icl.LoadFromFile(b.toStdString(), reread, count));
        QCOMPARE(reread.Items(0).Name(), std::string("kept"));
    }

    void saveAsCancelledKeepsTheFileName() {
        auto config = Config("saveas.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        const QString lib = Library("saveas.icl");
        QVERIFY(form.OpenLibrary(lib.toStdString()));
        form.atFile_SaveasExecute();
        QCOMPARE(form.FileName, lib.toStdString());

        form.saveAnswers = {Path("copy.icl")};
        form.atFile_SaveasExecute();
        QCOMPARE(form.FileName, StdPath("copy.icl"));
        QVERIFY(QFile::exists(Path("copy.icl")));
        QCOMPARE(form.RecentFiles.Items().back(), StdPath("copy.icl"));
    }

    void untitledDocumentBecomesModifiedAndSaves() {
        auto config = Config("untitled.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        QVERIFY(!form.LibraryModified());

        form.ImportFiles({IcoFile("add.ico")});
        QVERIFY(form.LibraryModified());
        form.saveAnswers = {Path("new.icl")};
        form.atFile_SaveExecute();
        QVERIFY(!form.LibraryModified());
        QCOMPARE(form.FileName, StdPath("new.icl"));
        form.UpdateActions();
        QCOMPARE(form.windowTitle(), QString("Tavrin 1.0 -- new.icl"));
    }

    void settingsRoundTrip() {
        const QString lib = Library("settings.icl");
        auto config = Config("settings.ini", "[IconView]\nViewMode=3\nBackColor=0\n[Recent]\nFileName0=" +
                                                 lib.toStdString() + "\nFileName1=" + lib.toUpper().toStdString() +
                                                 "\n[Other]\nKeep=1\n");
        {
            ScriptedMainWindow form(*config);
            form.FormCreate({});
            QCOMPARE(form.View().ViewMode(), uint8_t(1));
            QCOMPARE(form.View().BackColor(), QColor(Qt::black));
            QCOMPARE(form.RecentFiles.Count(), 1);  // the same file in another case
            form.atView_ModeExecute(2);
            QVERIFY(form.close());
        }
        config.reset();  // writes the file
        const IniFile ini(StdPath("settings.ini"));
        QCOMPARE(ini.ReadString("IconView", "ViewMode", ""), std::string("2"));
        QCOMPARE(ini.ReadString("IconView", "BackColor", ""), std::string("0"));
        QCOMPARE(ini.ReadString("Recent", "FileName0", ""), lib.toStdString());
        QCOMPARE(ini.ReadString("Recent", "FileName1", "x"), std::string());
        QCOMPARE(ini.ReadString("Other", "Keep", ""), std::string("1"));
    }

    void closingAsksAndMayBeRefused() {
        auto config = Config("close.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({IcoFile("close.ico")});
        form.show();
        form.answers = {QMessageBox::Cancel};
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        form.answers = {QMessageBox::No};
        QVERIFY(form.close());
    }

    void associationIsWrittenWhenConfigured() {
        const QString home = Path("data");
        qputenv("TAVRIN_DATA_HOME", home.toLocal8Bit());
        {
            auto config = Config("assoc-off.ini");
            ScriptedMainWindow form(*config);
            form.FormCreate({});
        }
        QVERIFY(!QFile::exists(home + "/applications/tavrin-icl.desktop"));
        auto config = Config("assoc.ini", "[IconShell]\nIsRegICL=1\n");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        qunsetenv("TAVRIN_DATA_HOME");
        const Bytes entry = tools::ReadFile((home + "/applications/tavrin-icl.desktop").toStdString());
        const std::string text(entry.begin(), entry.end());
        QVERIFY(text.find("MimeType=application/x-icl;") != std::string::npos);
        QVERIFY(text.find(" %f\n") != std::string::npos);
        QVERIFY(QFile::exists(home + "/mime/packages/tavrin-icl.xml"));
    }

    void leftPlacesTheWindowOnTheRightHalf() {
        auto config = Config("left.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({"-LeFt"});
        QCOMPARE(form.geometry(), QRect(512, 0, 512, 768));
        form.atFile_NewWindowExecute();
        QCOMPARE(form.started.mid(1), QStringList{"-left"});
        QCOMPARE(form.geometry(), QRect(0, 0, 512, 768));
    }

    void twoLibrariesOnTheCommandLine() {
        auto config = Config("args.ini");
        ScriptedMainWindow form(*config);
        const QString a = Library("cmd_a.icl", 1);
        const QString b = Library("cmd_b.icl", 3);
        form.FormCreate({a, b});
        QCOMPARE(form.FileName, b.toStdString());
        QCOMPARE(form.Document().Count(), 3);
        QCOMPARE(form.RecentFiles.Items(), (std::vector<std::string>{a.toStdString(), b.toStdString()}));
        form.UpdateActions();
        QCOMPARE(form.windowTitle(), QString("Tavrin 1.0 -- cmd_b.icl"));
    }

    void unreadableFileShowsTheMessageAndStaysUsable() {
        auto config = Config("bad.ini");
        ScriptedMainWindow form(*config);
        tools::WriteFile(StdPath("bad.icl"), Bytes{'M', 'Z', 1, 2, 3});
        form.FormCreate({Path("bad.icl")});
        QCOMPARE(form.messages.size(), 1);
        QVERIFY(!form.messages[0].isEmpty());
        QVERIFY(form.FileName.empty());
        QCOMPARE(form.View().Count(), 0);
        QVERIFY(form.OpenLibrary(Library("good.icl").toStdString()));
    }

    void openDialogFilterAndCancel() {
        auto config = Config("dialog.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        form.atFile_OpenExecute();
        QCOMPARE(form.openFilters.size(), size_t(1));
        QVERIFY(form.openFilters[0].rfind("Icon Library (*.ICL)|*.icl|Icon (*.ICO,*.CUR,*.ANI)|", 0) == 0 ||
                form.openFilters[0].rfind("All support files|", 0) == 0);
        form.openAnswers = {{Library("picked.icl")}};
        form.atFile_OpenExecute();
        QCOMPARE(form.FileName, StdPath("picked.icl"));
    }

    void selectionInfo() {
        auto config = Config("info.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        // 744 + 2216 + 296 page bytes and 6 for the name.
        form.Document().Add(MakeIcon("Folder", {Solid(32, 32, 4), Solid(32, 32, 8), Solid(16, 16, 4)}));
        form.Document().Add(MakeIcon("Other", {Solid(16, 16, 4)}));
        form.View().AppendItems(0, 1);
        form.View().SetSelected(0, true);
        form.ShowSelectionInfo();
        QCOMPARE(form.statusPanels[0]->text(), QString("Folder   - images(3) size(3,262)"));
        form.View().SetSelected(1, true);
        form.ShowSelectionInfo();
        QCOMPARE(form.statusPanels[0]->text(), QString("2 icons selected"));
        form.View().UnselectAll();
        form.ShowSelectionInfo();
        QCOMPARE(form.statusPanels[0]->text(), QString());
        form.UpdateActions();
        QCOMPARE(form.statusPanels[0]->text(), QString("For Help, press F1"));
        QCOMPARE(form.statusPanels[1]->text(), QString("2 icons"));
    }

    void statusBarPanelFollowsTheWidth() {
        auto config = Config("bar.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.resize(600, 400);
        QTRY_COMPARE(form.statusPanels[0]->width(), form.mainStatusBar->width() - 150);
    }

    void deleteKeyEditsTheNameWhileRenaming() {
        auto config = Config("rename.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({Library("rename.icl", 2)});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.View().SetSelected(0, true);
        form.UpdateActions();
        QCOMPARE(form.atIcon_Delete->shortcut(), QKeySequence(Qt::Key_Delete));
        QVERIFY(form.atIcon_Rename->isEnabled());
        form.atIcon_RenameExecute();
        QVERIFY(form.Grid()->IsEditing());
        form.UpdateActions();
        QVERIFY(form.atIcon_Delete->shortcut().isEmpty());
        QLineEdit* edit = form.Grid()->RenameEdit();
        edit->setFocus();
        edit->setCursorPosition(0);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(form.View().Count(), 2);
        QCOMPARE(edit->text(), QString("con0"));
        QVERIFY(form.questions.isEmpty());
    }

    void deleteAndUndelete() {
        auto config = Config("delete.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({Library("delete.icl", 4)});
        form.atIcon_SelectAllExecute();
        form.View().SetSelected(0, false);
        form.answers = {QMessageBox::No};
        form.atIcon_DeleteExecute();
        QCOMPARE(form.questions.back(), QString("Are you sure you want to delete these 3 items?"));
        QCOMPARE(form.View().Count(), 4);
        form.answers = {QMessageBox::Yes};
        form.atIcon_DeleteExecute();
        QCOMPARE(form.View().Count(), 1);
        form.UpdateActions();
        QVERIFY(form.atIcon_Undelete->isEnabled());
        form.atIcon_UndeleteExecute();
        QCOMPARE(form.View().Count(), 4);
    }

    void editingWithTheOutsideEditorReplacesThePages() {
        auto config = Config("editor.ini", "[IconShell]\nAppName=/usr/bin/editor\nDbClickAction=0\n");
        ScriptedMainWindow form(*config);
        form.FormCreate({Library("editor.icl", 2)});
        form.View().SetSelected(1, true);
        form.UpdateActions();
        QVERIFY(form.atIcon_UserShell->isEnabled());
        QVERIFY(form.editButton->isEnabled());
        form.editedPages = {Solid(16, 16, 8), Solid(48, 48, 32)};
        QDir().mkpath(Path("tmp"));
        qputenv("TMPDIR", Path("tmp").toLocal8Bit());
        form.atIcon_UserShell->trigger();
        qunsetenv("TMPDIR");
        QCOMPARE(form.editorCalls.size(), 2);
        QCOMPARE(form.editorCalls[1], Path("tmp/icon1.ico"));
        const Icon& icon = form.View().Icons(1);
        QCOMPARE(icon.PageCount(), 2);
        QCOMPARE(icon.Name(), std::string("icon1"));
        QVERIFY(form.LibraryModified());

        // An editor that cannot start. Without one the command and its
        // button are off.
        form.AppName.clear();
        form.UpdateActions();
        QVERIFY(!form.atIcon_UserShell->isVisible());
        QVERIFY(!form.editButton->isEnabled());
        form.EditWithUserShell();
        QCOMPARE(form.messages.back(), QString("Create process failed"));
    }

    void savingOneSelectedIconAsIco() {
        auto config = Config("saveico.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({Library("saveico.icl", 3)});
        form.View().SetSelected(2, true);
        QDir().mkpath(Path("out"));
        tools::WriteFile(StdPath("out/my disk.ico"), Bytes{1, 2, 3});
        form.saveAnswers = {Path("out/my disk.ico")};
        form.atToolSaveAsExecute(1);
        QCOMPARE(form.saveFilters.back(), std::string("Icon (*.ICO)|*.ico"));
        // The file the dialog confirmed is replaced, under the name the
        // exporter makes of the typed one (no blanks).
        QVERIFY(!QFile::exists(Path("out/my disk.ico")));
        const Bytes written = tools::ReadFile(StdPath("out/mydisk.ico"));
        const Bytes page = Solid(32, 32, 4, 2);
        QVERIFY(std::search(written.begin(), written.end(), page.begin(), page.end()) != written.end());
        QCOMPARE(form.View().Icons(2).Name(), std::string("icon2"));
        QVERIFY(!form.LibraryModified());
    }

    void specificModeUsesTheSortedFormatList() {
        auto config = Config("formats.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        form.Document().Add(MakeIcon("a", {Solid(32, 32, 8), Solid(16, 16, 4)}));
        form.View().AppendItems(0, 0);
        form.RefreshView(true, true);
        QCOMPARE(form.formatCombo->count(), 2);
        QCOMPARE(form.formatCombo->itemText(0), QString("16x16, 16 Color"));
        QCOMPARE(form.formatCombo->itemText(1), QString("32x32, 256 Color"));
        form.formatCombo->setCurrentIndex(1);
        form.FormatComboCloseUp();
        QCOMPARE(form.View().ViewMode(), uint8_t(3));
        QCOMPARE(form.View().FormatWidth(), uint16_t(32));
        form.UpdateActions();
        QVERIFY(form.formatCombo->isEnabled());
        QVERIFY(form.atView_Species->isChecked());
    }

    void savingSeveralIconsAsksForAFolderAndCancelWritesNothing() {
        auto config = Config("several.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({Library("several.icl", 3)});
        form.View().SetSelected(0, true);
        form.View().SetSelected(2, true);
        QDir().mkpath(Path("several"));
        AnswerFolderPicker("");
        form.atToolSaveAsExecute(1);
        QVERIFY(QDir(Path("several")).isEmpty());
        QVERIFY(form.saveFilters.empty());  // no file name is asked for

        AnswerFolderPicker(Path("several"));
        form.atToolSaveAsExecute(1);
        QCOMPARE(QDir(Path("several")).entryList(QDir::Files), (QStringList{"icon0.ico", "icon2.ico"}));
        QVERIFY(form.messages.isEmpty());
    }

    void searchCommandAddsTheIconsOfTheChosenFolder() {
        auto config = Config("search.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({Library("search.icl", 1)});
        QDir().mkpath(Path("tree/sub"));
        IcoFile("tree/top.ico");
        IcoFile("tree/sub/inner.ico");
        for (const bool includeSub : {false, true}) {
            AnswerFolderPicker(Path("tree"), includeSub);
            QString result;
            WhenModal<SearchDialog>([](SearchDialog* d) { return d->Started && !d->Search.Busy; },
                                  [&result](SearchDialog* d) {
                                      result = d->pathLabel->text();
                                      d->cancelButton->click();
                                  });
            form.atTool_Search->trigger();
            QCOMPARE(result, QString("Extract icons finished, find %1 icons").arg(includeSub ? 2 : 1));
        }
        QCOMPARE(form.Document().Count(), 4);
        QCOMPARE(form.View().Count(), 4);
        QVERIFY(form.LibraryModified());

        // A cancelled picker searches nothing.
        AnswerFolderPicker("");
        form.atTool_Search->trigger();
        QCOMPARE(form.Document().Count(), 4);
    }

    void twoDroppedFilesGoThroughTheSearchDialog() {
        auto config = Config("drop.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(Path("dropped.bmp"), "BMP"));
        bool sawDialog = false;
        WhenModal<SearchDialog>(Always<SearchDialog>, [&sawDialog](SearchDialog* d) { sawDialog = !d->FolderMode; });
        QElapsedTimer clock;
        clock.start();
        emit form.Grid()->OnDropFiles({Path("dropped.bmp"), IcoFile("dropped.ico")});
        QVERIFY(sawDialog);
        QVERIFY(clock.elapsed() >= 900);  // it closed itself about a second after the last file
        QCOMPARE(form.View().Count(), 2);
        QVERIFY(form.messages.isEmpty());

        // One unsupported file: nothing visible happens.
        tools::WriteFile(StdPath("readme.txt"), Bytes{'x'});
        emit form.Grid()->OnDropFiles({Path("readme.txt")});
        QCOMPARE(form.View().Count(), 2);
        QVERIFY(form.messages.isEmpty());
    }

    void helpCommandsOpenTheirPagesAndTheAboutBox() {
        auto config = Config("help.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        for (QAction* action : {form.atHelp_Help, form.atHelp_License, form.atHelp_CheckNew, form.atHelp_SendEmail})
            action->trigger();
        QCOMPARE(form.urls.size(), 4);
        for (int i = 0; i < 2; ++i) {
            const QString page = form.urls[i].toLocalFile();
            QCOMPARE(QFileInfo(page).fileName(), QString(i == 0 ? "overview.htm" : "license.htm"));
            QVERIFY2(QFile::exists(page), qPrintable(page));  // built beside the program
        }
        QFile licence(form.urls[1].toLocalFile());
        QVERIFY(licence.open(QIODevice::ReadOnly));
        const QByteArray licenceText = licence.readAll();
        QVERIFY(licenceText.contains("GNU GENERAL PUBLIC LICENSE"));
        QVERIFY(licenceText.contains("&lt;https://fsf.org/&gt;"));
        QCOMPARE(form.urls[2], QUrl(kMakerDownloadPage));
        QCOMPARE(form.urls[3].scheme(), QString("mailto"));
        QCOMPARE(form.urls[3].path(), QString(kMakerMailbox));
        QCOMPARE(QUrlQuery(form.urls[3]).queryItemValue("subject", QUrl::FullyDecoded), QString("About Tavrin 1.0"));

        QString shownTitle;
        WhenModal<AboutDialog>(Always<AboutDialog>, [&shownTitle](AboutDialog* about) {
            shownTitle = about->programLabel->text();
            about->okButton->click();
        });
        form.atHelp_About->trigger();
        QCOMPARE(shownTitle, QString("Tavrin 1.0"));
    }

    void eliminatingDuplicates_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("colours");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("none equal") << QStringList{"c", "a", "b"} << QList<int>{1, 2, 3} << QStringList{"c", "a", "b"};
        QTest::newRow("equal pages, other names")
            << QStringList{"c", "a", "b", "d"} << QList<int>{1, 2, 1, 2} << QStringList{"c", "a"};
    }

    void eliminatingDuplicates() {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, colours);
        QFETCH(QStringList, left);
        auto config = Config("dupes.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        for (int i = 0; i < names.size(); ++i)
            form.Document().Add(MakeIcon(names[i].toStdString(), {Solid(16, 16, 4, static_cast<uint32_t>(colours[i]))}));
        form.View().AppendItems(0, form.Document().Count() - 1);
        form.atView_SortExecute(1);  // by name: a, b, c ...
        form.View().SetSelected(1, true);
        form.Document().SetModified(false);
        const bool removes = left.size() < names.size();
        form.UpdateActions();
        QVERIFY(form.atTool_Clean->isEnabled());
        form.atTool_Clean->trigger();
        QCOMPARE(form.messages.back(),
                 QString("%1 duplicate icons deleted").arg(names.size() - left.size()));
        QStringList shown;
        for (int i = 0; i < form.View().Count(); ++i) shown << QString::fromStdString(form.View().Icons(i).Name());
        // Removing resets the display to document order and clears the
        // selection; removing nothing leaves both alone.
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(shown, removes ? left : sorted);
        QCOMPARE(form.View().SelectedCount(), removes ? 0 : 1);
        QCOMPARE(form.Document().Modified(), removes);
        form.UpdateActions();
        QVERIFY(!form.atIcon_Undelete->isEnabled());  // removed icons cannot come back
    }

    void commandsOfOneIconNeedItOnScreen() {
        auto config = Config("scrolled.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({Library("scrolled.icl", 300)});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.View().SetSelected(299, true);
        form.Grid()->ScrollTo(0);
        form.UpdateActions();
        for (QAction* one : {form.atIcon_Rename, form.atIcon_Properties, form.atIcon_DeleteFormat})
            QVERIFY2(!one->isEnabled(), qPrintable(one->text()));
        form.View().UnselectAll();
        form.View().SetSelected(0, true);
        form.UpdateActions();
        for (QAction* one : {form.atIcon_Rename, form.atIcon_Properties, form.atIcon_DeleteFormat})
            QVERIFY2(one->isEnabled(), qPrintable(one->text()));
    }

    void specificModeOnAnEmptyDocumentChangesNothing() {
        auto config = Config("empty.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        const uint8_t mode = form.View().ViewMode();
        form.atView_Species->trigger();
        QCOMPARE(form.View().ViewMode(), mode);
        form.UpdateActions();
        QVERIFY(!form.atView_Species->isChecked());  // the trigger's toggle undone
    }

    void savingOneIconAsBmpWritesAPageEach() {
        auto config = Config("savebmp.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        form.Document().Add(MakeIcon("icon", {Solid(32, 32, 8, 7), Solid(16, 16, 4, 3)}));
        form.View().AppendItems(0, 0);
        form.View().SetSelected(0, true);
        QDir().mkpath(Path("bmp"));
        tools::WriteFile(StdPath("bmp/disk.bmp"), Bytes{1, 2, 3});
        form.saveAnswers = {Path("bmp/disk.bmp")};
        form.atToolSaveAsExecute(2);
        QCOMPARE(form.saveFilters.back(), std::string("Bitmap (*.BMP)|*.bmp"));
        QCOMPARE(QDir(Path("bmp")).entryList(QDir::Files),
                 (QStringList{"disk_16_16_16.BMP", "disk_32_32_256.BMP"}));
        // ImageMagick reads what was written, at the page's size.
        const auto identify = tools::Run("identify", {"-format", "%wx%h", StdPath("bmp/disk_32_32_256.BMP")});
        QCOMPARE(std::string(identify.out.begin(), identify.out.end()), std::string("32x32"));
        QCOMPARE(form.View().Icons(0).Name(), std::string("icon"));
    }

    // The item under a point of the given part of its cell, or -1 for
    // "elsewhere", found by scanning the grid.
    static QPoint PointOn(const IconGridView& grid, int item, int wantedPart) {
        for (int y = 0; y < grid.height(); y += 2)
            for (int x = 0; x < grid.width(); x += 2) {
                int part = kPartElsewhere;
                const int hit = grid.HitTest(x, y, &part);
                if (item < 0 ? (hit < 0 || part == kPartElsewhere) : (hit == item && part == wantedPart))
                    return {x, y};
            }
        qFatal("no such point");
    }

    static QStringList VisibleEntries(const QMenu& menu) {
        QStringList entries;
        for (const QAction* entry : menu.actions())
            if (entry->isVisible() && !entry->isSeparator()) entries << entry->text();
        return entries;
    }

    void rightClickKeepsTheSelectionAndMarksTheDefaultEntry() {
        auto config = Config("popup.ini", "[IconShell]\nAppName=/usr/bin/editor\nDbClickAction=1\n");
        ScriptedMainWindow form(*config);
        form.FormCreate({Library("popup.icl", 8)});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (int i = 0; i < 5; ++i) form.View().SetSelected(i, true);

        form.GridMouseDown(Qt::RightButton, {}, PointOn(*form.Grid(), 6, kPartImage));
        form.gridPopupMenu->hide();
        QCOMPARE(form.View().SelectedCount(), 5);
        QStringList onIcon = VisibleEntries(*form.gridPopupMenu);
        QCOMPARE(onIcon.first(), QString("Edit with editor"));
        QVERIFY(onIcon.contains("Icon &properties..."));
        QVERIFY(!onIcon.contains("Change &background color..."));
        QCOMPARE(form.gridPopupMenu->defaultAction()->text(), QString("Icon &properties..."));

        form.DoubleClickAction = 0;
        form.GridMouseDown(Qt::RightButton, {}, PointOn(*form.Grid(), 6, kPartCaption));
        form.gridPopupMenu->hide();
        QCOMPARE(form.gridPopupMenu->defaultAction()->text(), QString("Edit with editor"));

        form.GridMouseDown(Qt::RightButton, {}, PointOn(*form.Grid(), -1, kPartElsewhere));
        form.gridPopupMenu->hide();
        QCOMPARE(VisibleEntries(*form.gridPopupMenu),
                 (QStringList{"&Paste as new icon", "Change &background color...", "Icon library &properties..."}));
        QCOMPARE(form.View().SelectedCount(), 5);

        // With one or none selected the icon under the pointer becomes the
        // only selection.
        form.View().UnselectAll();
        form.View().SetSelected(1, true);
        form.GridMouseDown(Qt::RightButton, {}, PointOn(*form.Grid(), 3, kPartImage));
        form.gridPopupMenu->hide();
        QCOMPARE(form.View().SelectedCount(), 1);
        QVERIFY(form.View().Selected(3));
    }

    void outsideEditorScriptWithBlanksInItsPath() {
        // A real program, started with the file as its own argument: a
        // script in a folder whose name has blanks replaces the icon file.
        auto config = Config("script.ini");
        ScriptedMainWindow form(*config);
        form.realEditor = true;
        QDir().mkpath(Path("my tools"));
        tools::WriteFile(StdPath("edited.ico"), testpages::Ico({Solid(48, 48, 32, 9)}));
        const std::string script = "#!/bin/sh\ncp \"" + StdPath("edited.ico") + "\" \"$1\"\n";
        tools::WriteFile(StdPath("my tools/edit icon.sh"), Bytes(script.begin(), script.end()));
        QFile::setPermissions(Path("my tools/edit icon.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        form.FormCreate({Library("script.icl", 2)});
        form.AppName = StdPath("my tools/edit icon.sh");
        form.View().SetSelected(0, true);
        form.EditWithUserShell();
        QVERIFY(form.messages.isEmpty());
        QCOMPARE(form.View().Icons(0).PageCount(), 1);
        QCOMPARE(form.View().Icons(0).Name(), std::string("icon0"));
        form.UpdateActions();
        QCOMPARE(form.statusPanels[2]->text(), QString("Modified"));
    }

    void copyThenPasteRoundTripsThePicture() {
        auto config = Config("clip.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        // A 32 x 32 true-colour page of many colours between two others.
        std::vector<uint32_t> pixels;
        for (uint32_t y = 0; y < 32; ++y)
            for (uint32_t x = 0; x < 32; ++x) pixels.push_back(0xFF000000u | (x * 8) << 16 | (y * 8) << 8 | (x ^ y) * 8);
        const Bytes page = testpages::Dib(32, 32, 24, {}, pixels);
        form.Document().Add(MakeIcon("many", {Solid(16, 16, 4), page, Solid(48, 48, 8)}));
        form.View().AppendItems(0, 0);
        QGuiApplication::clipboard()->setText("no picture");
        form.UpdateActions();
        QVERIFY(!form.atIcon_Paste->isEnabled());  // no picture to paste

        form.View().SetSelected(0, true);
        form.UpdateActions();
        QVERIFY(form.atIcon_Copy->isEnabled());
        form.atIcon_Copy->trigger();
        QVERIFY(form.messages.isEmpty());
        // Other programs see the page's picture.
        const QImage original = DecodeIconImage(page).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), original);

        form.UpdateActions();
        QVERIFY(form.atIcon_Paste->isEnabled());
        form.atIcon_Paste->trigger();
        QVERIFY(form.messages.isEmpty());
        QCOMPARE(form.Document().Count(), 2);
        QCOMPARE(form.View().Count(), 2);
        const Icon& pasted = form.Document().Items(1);
        QCOMPARE(pasted.PageCount(), 1);
        QCOMPARE(pasted.PageFormat(0).biWidth, 32);
        QCOMPARE(pasted.PageFormat(0).biBitCount, uint16_t(24));
        QCOMPARE(DecodeIconImage(pasted.Page(0)).convertToFormat(QImage::Format_RGB32), original);
        QVERIFY(form.LibraryModified());

        // Text on the clipboard: nothing to paste, and saying so when asked.
        QGuiApplication::clipboard()->setText("no picture");
        form.UpdateActions();
        QVERIFY(!form.atIcon_Paste->isEnabled());
        form.atIcon_PasteExecute();
        QCOMPARE(form.messages, QStringList{"The clipboard holds no picture."});
        QCOMPARE(form.Document().Count(), 2);
    }

    void copyingAPngPageGivesItsPicture() {
        auto config = Config("clippng.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        form.Document().Add(MakeIcon("png", {testpages::Png(32, 32, qRgb(10, 200, 30), false)}));
        form.View().AppendItems(0, 0);
        form.View().SetSelected(0, true);
        form.atIcon_CopyExecute();
        QVERIFY(form.messages.isEmpty());
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(32, 32));
        QCOMPARE(copied.pixel(5, 5) & 0xFFFFFF, qRgb(10, 200, 30) & 0xFFFFFF);
    }

    void clipboardCommandsInTheMenus() {
        auto config = Config("clipmenu.ini");
        ScriptedMainWindow form(*config);
        form.FormCreate({});
        QCOMPARE(form.atIcon_Copy->text(), QString("&Copy image"));
        QCOMPARE(form.atIcon_Copy->shortcut(), QKeySequence("Ctrl+C"));
        QCOMPARE(form.atIcon_Paste->text(), QString("&Paste as new icon"));
        QCOMPARE(form.atIcon_Paste->shortcut(), QKeySequence("Ctrl+V"));
        QCOMPARE(form.atTool_Capture->text(), QString("Capture icon from &screen..."));
        const auto menuOf = [&form](const QString& title) {
            for (QAction* entry : form.menuBar()->actions())
                if (entry->text() == title) return entry->menu()->actions();
            return QList<QAction*>();
        };
        QVERIFY(menuOf("&Icon").contains(form.atIcon_Copy));
        QVERIFY(menuOf("&Icon").contains(form.atIcon_Paste));
        QVERIFY(menuOf("&Tools").contains(form.atTool_Capture));
        // The popup: copy on an icon, paste on an icon and elsewhere.
        const auto shown = [&form](bool onIcon) {
            form.PreparePopup(onIcon);
            QStringList texts;
            for (QAction* entry : form.gridPopupMenu->actions())
                if (entry->isVisible() && !entry->isSeparator()) texts << entry->text();
            return texts;
        };
        QVERIFY(shown(true).contains("&Copy image"));
        QVERIFY(shown(true).contains("&Paste as new icon"));
        QVERIFY(!shown(false).contains("&Copy image"));
        QVERIFY(shown(false).contains("&Paste as new icon"));
    }

    void captureCommandAddsTheCaptureAtTheEnd() {
        auto config = Config("capture.ini");
        ScriptedPluginUi ui;
        ScriptedMainWindow form(*config, &ui);
        form.FormCreate({Library("capture.icl", 1)});
        // A capture of the whole 1024 x 768 screen becomes a 128 x 128 page.
        ui.capture = [](Bitmap& bitmap) {
            bitmap.SetSize(1024, 768);
            return true;
        };
        form.atTool_Capture->trigger();
        QVERIFY(form.messages.isEmpty());
        QCOMPARE(form.Document().Count(), 2);
        QCOMPARE(form.View().Count(), 2);
        QCOMPARE(form.Document().Items(1).PageFormat(0).biWidth, 128);
        QCOMPARE(form.Document().Items(1).PageFormat(0).biHeight, 256);

        // Cancelled: nothing added, nothing said.
        ui.capture = [](Bitmap&) { return false; };
        form.atTool_CaptureExecute();
        QVERIFY(form.messages.isEmpty());
        // A refused size delivers an empty bitmap: no icon, and the reason.
        ui.capture = [](Bitmap&) { return true; };
        form.atTool_CaptureExecute();
        QCOMPARE(form.messages, QStringList{"The bitmap is empty."});
        QCOMPARE(form.Document().Count(), 2);
    }
};

}  // namespace tavrin

QTEST_MAIN(tavrin::TestMainWindow)
#include "test_MainWindow.moc"
