// The real main window end to end: its commands reach the document, the
// dialogs it opens, the status bar, the popup and the window placement.
// The rules of the commands themselves are tested without a window in
// test_Document and test_CommandState.

#include "app/MakerInfo.h"
#include "app/FileDialogs.h"
#include "app/AboutDialog.h"
#include "app/FolderPickerDialog.h"
#include "app/SearchDialog.h"
#include "app/Document.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/StatusPanels.h"
#include "app/Settings.h"
#include "app/WindowPlacement.h"

#include "formats/IconLibraryFile.h"
#include "formats/ProgramIcons.h"
#include "model/IconList.h"
#include "platform/Bitmap.h"
#include "platform/IconImageDecoder.h"
#include "platform/IniFile.h"
#include "plugins/ScreenCaptureImporter.h"
#include "view/IconGridModel.h"
#include "view/GridLayout.h"
#include "view/IconGridView.h"

#include "support/ScriptedPluginUi.h"
#include "support/IconBuilder.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QStyle>
#include <QToolBar>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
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

using testpages::MakeIcon;
using testpages::Solid;

namespace {

// The main window with its message boxes, file dialogs and processes
// answered from queues; the folder pickers and the search dialog are real.
class ScriptedMainWindow : public MainWindow {
public:
    // `pluginUi` may be null, which is the default; it is handed to the base window.
    explicit ScriptedMainWindow(Settings& config, PluginUserInterface* pluginUi = nullptr)
        : MainWindow(config, "", pluginUi) {}

    // Each question takes the front answer; once the queue is empty every question is answered
    // Cancel.
    std::deque<Answer> answers;
    // Every question asked is recorded, so a test can check that none was asked.
    QStringList questions;
    QStringList messages;
    // When no answer is queued, the save dialog gives an empty name, as if it had been cancelled.
    std::deque<std::string> saveAnswers;
    // Program and arguments are appended flat, so `started.mid(1)` gives the arguments of the
    // first process started.
    QStringList started;
    QSize screen{1024, 768};
    // The screens' work areas and the window's frame; none: the real ones.
    std::vector<QRect> workAreas;
    // The margins are left, top, right and bottom: 4-pixel borders and a 30-pixel title bar, which
    // the placement tests add to the work area's corner.
    QMargins frame{4, 30, 4, 4};
    // The outside editor replaces its file with these pages.
    std::vector<Bytes> editedPages;
    // Each editor call adds two entries, the program and then the file, so one call gives a size
    // of 2.
    QStringList editorCalls;
    // URLs are collected here instead of opened unless `realOpener` is set.
    QList<QUrl> urls;
    std::deque<std::vector<std::string>> openAnswers;
    std::deque<IconGroupTarget> groupAnswers;  // none left: the chooser is cancelled

    Answer AskYesNoCancel(const std::string& text) override {
        questions << QString::fromStdString(text);
        if (answers.empty()) return Answer::Cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowMessage(const std::string& text) override { messages << QString::fromStdString(text); }
    // The filter and other arguments are ignored; only the queued file lists matter.
    std::vector<std::string> ChooseOpenFiles(const std::string&, bool, const std::string&) override {
        if (openAnswers.empty()) return {};
        std::vector<std::string> files = openAnswers.front();
        openAnswers.pop_front();
        return files;
    }
    std::optional<IconGroupTarget> ChooseIconGroup(const std::vector<ProgramIconGroup>&) override {
        if (groupAnswers.empty()) return std::nullopt;
        const IconGroupTarget target = groupAnswers.front();
        groupAnswers.pop_front();
        return target;
    }
    std::string ChooseSaveFile(const std::string&, const std::string&, const std::string&,
                               const std::function<void()>&) override {
        if (saveAnswers.empty()) return {};
        const std::string file = saveAnswers.front();
        saveAnswers.pop_front();
        return file;
    }
    // An empty program reports failure and leaves the file untouched. Otherwise the file is
    // overwritten with an icon of `editedPages`, as an editor that saved new pages would.
    bool RunEditor(const std::string& program, const std::string& file) override {
        editorCalls << QString::fromStdString(program) << QString::fromStdString(file);
        if (program.empty()) return false;
        tools::WriteFile(file, testpages::Ico(editedPages));
        return true;
    }

protected:
    // Recorded instead of started, so New window launches nothing.
    void StartProcess(const QString& program, const QStringList& arguments) override {
        started << program << arguments;
    }
    QSize ScreenSize() const override { return screen; }
    std::vector<QRect> AvailableScreens() const override {
        // With no work areas set, the real screens are used.
        return workAreas.empty() ? MainWindow::AvailableScreens() : workAreas;
    }
    QMargins FrameMargins() const override { return frame; }
    void OpenUrl(const QUrl& url) override {
        if (realOpener)
            MainWindow::OpenUrl(url);
        else
            urls << url;
    }

public:
    bool realOpener = false;  // the desktop's opener runs, as found on PATH
};

// Answers the next modal dialog of type T once ready holds for it, as a
// user would who waits for it to finish its work.
template <typename T>
void WhenModal(std::function<bool(T*)> ready, std::function<void(T*)> answer) {
    // The timer has no parent and deletes itself after answering. It must be started before the
    // command that opens the dialog is triggered, because the trigger does not return until the
    // modal dialog has closed; the timer fires inside the dialog's own event loop.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // `ready` and `answer` are copied into the slot because `WhenModal` returns long before the
    // timer first fires.
    QObject::connect(timer, &QTimer::timeout, [timer, ready, answer] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        // Until the expected modal dialog is active and ready, each 10 ms tick does nothing and
        // polls again.
        if (!dialog || !ready(dialog)) return;
        // The timer is stopped before answering, so the same timer never answers a second time,
        // even if answering runs the event loop.
        timer->stop();
        timer->deleteLater();
        answer(dialog);
    });
    timer->start();
}

template <typename T>
bool Always(T*) {
    // A readiness check that accepts the dialog at once, for dialogs with no work to wait for.
    return true;
}

// Types folder into the picker (ticking "Include sub-directories" when
// asked) and confirms with Enter; an empty folder cancels. startedIn, when
// given, is told where the picker opened.
void AnswerFolderPicker(const QString& folder, bool includeSub = false, QString* startedIn = nullptr) {
    // Typing goes to the name box once the picker is active and the box
    // has the focus, as it has when the picker opens.
    const auto typing = [](FolderPickerDialog* picker) {
        // Activation is asked for on each poll until the picker is active and its name box has the
        // focus.
        picker->activateWindow();
        return picker->isActiveWindow() && picker->findChild<QLineEdit*>("fileNameEdit")->hasFocus();
    };
    WhenModal<FolderPickerDialog>(typing, [=](FolderPickerDialog* picker) {
        // Read before anything is typed, so it tells the folder the picker opened in.
        if (startedIn != nullptr) *startedIn = picker->directory().absolutePath();
        if (folder.isEmpty()) {
            // Rejecting is the user's Cancel; the command then acts on no folder.
            picker->reject();
            return;
        }
        picker->includeSubfoldersCheck->setChecked(includeSub);
        auto* name = picker->findChild<QLineEdit*>("fileNameEdit");
        // The folder is typed into the name box and accepted with Return, as a user would enter
        // it.
        QTest::keyClicks(name, folder);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

}  // namespace

// Each private slot is one test, run in turn by `QTEST_MAIN`. All of them share the temporary
// folder `dir_`, so each test names its files and settings differently to keep them apart.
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
        icl.SaveToFile(StdPath(name), list);
        return Path(name);
    }

    QString IcoFile(const QString& name) const {
        // One icon with two pages, 16 and 32 pixels wide.
        tools::WriteFile(StdPath(name), testpages::Ico({Solid(16, 16, 4), Solid(32, 32, 8)}));
        return Path(name);
    }

    std::unique_ptr<Settings> Config(const QString& name, const std::string& text = "") const {
        // The file is written only when text is given; with none, a file of that name left by an
        // earlier window is read as it stands.
        if (!text.empty()) tools::WriteFile(StdPath(name), Bytes(text.begin(), text.end()));
        return std::make_unique<Settings>(StdPath(name));
    }

private slots:
    void settingsRoundTrip() {
        const QString lib = Library("settings.icl");
        auto config =
            Config("settings.ini", "[IconView]\nViewMode=3\nBackColor=0\n[Recent]\nFileName0=" + lib.toStdString() +
                                       "\nFileName1=" + lib.toUpper().toStdString() + "\n[Other]\nKeep=1\n");
        {
            ScriptedMainWindow form(*config);
            form.Start({});
            QVERIFY(form.Doc().View().ViewMode() == ViewMode::Windows);
            QCOMPARE(form.Doc().View().BackColor(), QColor(Qt::black));
            QCOMPARE(form.Doc().RecentFiles.Count(), 1);  // the same file in another case
            // Raw mode chosen here is what the settings must hold after closing.
            form.Commands().rawModeAction->trigger();
            QVERIFY(form.close());
        }
        config.reset();  // writes the file
        // Read only after the `Settings` object is gone, since its destruction writes the file.
        const IniFile ini(StdPath("settings.ini"));
        // Raw mode is stored as 2.
        QCOMPARE(ini.ReadString("IconView", "ViewMode", ""), std::string("2"));
        QCOMPARE(ini.ReadString("IconView", "BackColor", ""), std::string("0"));
        QCOMPARE(ini.ReadString("Recent", "FileName0", ""), lib.toStdString());
        // The default `x` would come back for a missing key; an empty result shows the duplicate's
        // slot was written as empty.
        QCOMPARE(ini.ReadString("Recent", "FileName1", "x"), std::string());
        // A section the window does not use survives the write untouched.
        QCOMPARE(ini.ReadString("Other", "Keep", ""), std::string("1"));
    }

    void closingAsksAndMayBeRefused() {
        auto config = Config("close.ini");
        ScriptedMainWindow form(*config);
        form.Start({IcoFile("close.ico")});
        form.show();
        form.answers = {DocumentHost::Answer::Cancel};
        // Cancel to the save question refuses the close, and the window stays visible; No then
        // closes without saving.
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        form.answers = {DocumentHost::Answer::No};
        QVERIFY(form.close());
    }

    void associationIsWrittenWhenConfigured() {
        const QString home = Path("data");
        // The data home is taken from this variable; registration happens inside `Start`, so the
        // variable can be unset as soon as `Start` returns.
        qputenv("TAVRIN_DATA_HOME", home.toLocal8Bit());
        {
            auto config = Config("assoc-off.ini");
            ScriptedMainWindow form(*config);
            form.Start({});
        }
        // Without `IsRegICL` the window writes no association.
        QVERIFY(!QFile::exists(home + "/applications/tavrin-icl.desktop"));
        auto config = Config("assoc.ini", "[IconShell]\nIsRegICL=1\n");
        ScriptedMainWindow form(*config);
        form.Start({});
        qunsetenv("TAVRIN_DATA_HOME");
        const Bytes entry = tools::ReadFile((home + "/applications/tavrin-icl.desktop").toStdString());
        const std::string text(entry.begin(), entry.end());
        QVERIFY(text.find("MimeType=application/x-icl;") != std::string::npos);
        QVERIFY(text.find(" %f\n") != std::string::npos);
        QVERIFY(QFile::exists(home + "/mime/packages/tavrin-icl.xml"));
    }

    // New window: this window takes the left half of the work area, the
    // new one (started with -left) the right; each keeps its size where it
    // fits, and its title bar lies inside the work area. The work area ends
    // above a panel; the frame adds a 30-pixel title bar and 4-pixel borders.
    void newWindowPlacesBothWindowsSideBySide() {
        // Worked numbers: half of 1024 is 512. The right window starts at 512 plus the 4-pixel
        // border, giving x 516; both windows start at 0 plus the 30-pixel title bar, giving y 30.
        // The left window starts at x 4.
        const std::vector<QRect> workArea = {QRect(0, 0, 1024, 740)};
        const auto place = [&](const std::string& remembered, const QStringList& arguments) {
            auto config = Config("left.ini", remembered);
            auto form = std::make_unique<ScriptedMainWindow>(*config);
            form->workAreas = workArea;
            form->Start(arguments);
            return form;
        };
        // Remembered at 400 x 300: placed beside, not resized.
        const std::string small = "[IconView]\nWindowLeft=50\nWindowTop=60\nWindowWidth=400\nWindowHeight=300\n";
        auto started = place(small, {"-LeFt"});
        QCOMPARE(started->geometry(), QRect(516, 30, 400, 300));
        auto starter = place(small, {});
        starter->Commands().newWindowAction->trigger();
        // The New window command starts one process with the argument `-left`.
        QCOMPARE(starter->started.mid(1), QStringList{"-left"});
        QCOMPARE(starter->geometry(), QRect(4, 30, 400, 300));

        // Too wide for half the area, and maximised: narrowed to the half,
        // its height kept.
        const std::string wide =
            "[IconView]\nWindowLeft=10\nWindowTop=40\nWindowWidth=900\nWindowHeight=600\nIsMaximized=1\n";
        started = place(wide, {"-left"});
        QVERIFY(!started->isMaximized());
        // 900 is wider than half the area, so the width is 512 less both 4-pixel borders, 504; the
        // height of 600 is kept.
        QCOMPARE(started->geometry(), QRect(516, 30, 504, 600));
        starter = place(wide, {});
        starter->Commands().newWindowAction->trigger();
        QVERIFY(!starter->isMaximized());
        QCOMPARE(starter->geometry(), QRect(4, 30, 504, 600));
    }

    // The offscreen platform's real screen: two thirds of it at the first
    // start, the last geometry (and the maximised state) at the next, and
    // two thirds again once the remembered place is on no screen.
    void theWindowOpensWhereItWasClosed() {
        // The offscreen platform's primary screen, which the tests below place against.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect chosen(available.x() + 40, available.y() + 30, available.width() / 2, available.height() / 2);
        // Each run opens a new window on the same settings file and closes it, so each run reads
        // what the one before saved.
        const auto run = [this](const std::function<void(ScriptedMainWindow&)>& use) {
            auto config = Config("placement.ini");
            ScriptedMainWindow form(*config);
            form.Start({});
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            use(form);
            QVERIFY(form.close());
        };
        run([&](ScriptedMainWindow& form) {
            QCOMPARE(form.geometry(), CentredTwoThirds(available));
            form.setGeometry(chosen);
        });
        run([&](ScriptedMainWindow& form) {
            QCOMPARE(form.geometry(), chosen);
            QVERIFY(!form.isMaximized());
            // Maximised at closing, so the next run must open maximised with the chosen geometry
            // as its normal one.
            form.showMaximized();
        });
        run([&](ScriptedMainWindow& form) {
            QVERIFY(form.isMaximized());
            QCOMPARE(form.normalGeometry(), chosen);
        });
        // Closed maximised, it still remembers the size it had before.
        const IniFile ini(StdPath("placement.ini"));
        QCOMPARE(ini.ReadInteger("IconView", "WindowWidth", 0), chosen.width());
        QCOMPARE(ini.ReadInteger("IconView", "WindowHeight", 0), chosen.height());
        QCOMPARE(ini.ReadString("IconView", "IsMaximized", ""), std::string("1"));

        // A screen to the right of this one, now unplugged.
        Config("placement.ini", "[IconView]\nWindowLeft=" + std::to_string(available.right() + 100) +
                                    "\nWindowTop=0\nWindowWidth=400\nWindowHeight=300\n");
        run([&](ScriptedMainWindow& form) { QCOMPARE(form.geometry(), CentredTwoThirds(available)); });
    }

    void twoLibrariesOnTheCommandLine() {
        auto config = Config("args.ini");
        ScriptedMainWindow form(*config);
        const QString a = Library("cmd_a.icl", 1);
        const QString b = Library("cmd_b.icl", 3);
        // The last library on the command line becomes the document.
        form.Start({a, b});
        QCOMPARE(form.Doc().FileName(), b.toStdString());
        QCOMPARE(form.Doc().Icons().Count(), 3);
        // Both libraries go into the recent list, in the order they were opened.
        QCOMPARE(form.Doc().RecentFiles.Items(), (std::vector<std::string>{a.toStdString(), b.toStdString()}));
        // The caption is set when the actions are updated.
        form.UpdateActions();
        QCOMPARE(form.windowTitle(), QString("Tavrin 1.0 -- cmd_b.icl"));
    }

    // The pages left in the library file are read in idle turns once the
    // grid has been painted. Opening another library while they are read
    // reads the new one's; a window closed meanwhile leaves safely.
    void storedPagesAreReadInIdleTurns() {
        // Pages of 270 KB: each idle turn reads a few icons.
        const auto bigLibrary = [this](const QString& name, uint32_t colour) {
            IconList list;
            // 24 icons of 256×256 at 32 bits; each colour is offset by the index, so the pages
            // read later can be matched icon by icon.
            for (int i = 0; i < 24; ++i)
                list.Add(MakeIcon("big" + std::to_string(i), {Solid(256, 256, 32, colour + uint32_t(i))}));
            IconLibraryFile icl;
            icl.SaveToFile(StdPath(name), list);
            return Path(name);
        };
        const QString first = bigLibrary("idle_a.icl", 0xFF000000), second = bigLibrary("idle_b.icl", 0xFF800000);
        auto config = Config("idle.ini");
        {
            ScriptedMainWindow form(*config);
            form.Start({first});
            // Right after opening, pages are still left in the file to be read.
            QVERIFY(form.Doc().HasStoredPages());
            // `storedPagesRead` is emitted once the reader has no pages left.
            QSignalSpy allRead(&form, &MainWindow::storedPagesRead);
            form.show();
            form.Grid()->repaint();  // the reader starts with the first paint
            QVERIFY(form.Doc().ReadStoredPages(1));
            // Opening the second library while the first's pages are still being read. The checks
            // below show all 24 icons end up with the second library's colours and none stays
            // unread.
            QVERIFY(form.Doc().Open(second.toStdString()));
            QVERIFY(allRead.wait(5000));
            QVERIFY(!form.Doc().HasStoredPages());
            QCOMPARE(form.Doc().Icons().Count(), 24);
            for (int i = 0; i < 24; ++i) {
                const Icon& icon = form.Doc().Icons()[i];
                QCOMPARE(icon.StoredPageCount(), 0);
                QVERIFY(icon.Page(0) == Solid(256, 256, 32, 0xFF800000 + uint32_t(i)));
            }
            QVERIFY(form.messages.isEmpty());
        }
        ScriptedMainWindow form(*config);
        form.Start({first});
        form.show();
        form.Grid()->repaint();
        QVERIFY(form.Doc().HasStoredPages());  // the window goes with its reader running
    }

    void selectionInfo() {
        auto config = Config("info.ini");
        ScriptedMainWindow form(*config);
        form.Start({});
        // 744 + 2216 + 296 page bytes and 6 for the name.
        form.Doc().Icons().Add(MakeIcon("Folder", {Solid(32, 32, 4), Solid(32, 32, 8), Solid(16, 16, 4)}));
        form.Doc().Icons().Add(MakeIcon("Other", {Solid(16, 16, 4)}));
        // Both icons are added to the view, so both can be selected.
        form.Doc().View().AppendItems(0, 1);
        form.Doc().View().SetSelected(0, true);
        form.ShowSelectionInfo();
        QCOMPARE(form.Status().panels[0]->text(), QString("Folder   - images(3) size(3,262)"));
        form.Doc().View().UnselectAll();
        // With nothing selected the selection text is empty.
        form.ShowSelectionInfo();
        QCOMPARE(form.Status().panels[0]->text(), QString());
        // Updating the actions puts back the help hint and the icon count.
        form.UpdateActions();
        QCOMPARE(form.Status().panels[0]->text(), QString("For Help, press F1"));
        QCOMPARE(form.Status().panels[1]->text(), QString("2 icons"));
    }

    // The status bar follows each change at once; a rename made in the grid
    // shows at the next idle update.
    void statusBarFollowsEveryChange() {
        auto config = Config("follow.ini");
        ScriptedMainWindow form(*config);
        form.Start({Library("follow.icl", 3)});
        const MainCommands& c = form.Commands();
        QLabel& hint = *form.Status().panels[0];
        QLabel& count = *form.Status().panels[1];
        // The steps run in order, each on the state the step before left; `hint` is matched as a
        // prefix, `count` exactly.
        struct Step {
            const char* what;
            std::function<void()> act;
            QString hint;   // how the hint panel begins
            QString count;  // blank for no icons
        };
        const Step steps[] = {
            {"select all", [&] { c.selectAllAction->trigger(); }, "3 icons selected", "3 icons"},
            {"delete",
             [&] {
                 // Yes confirms the delete question.
                 form.answers = {DocumentHost::Answer::Yes};
                 c.deleteAction->trigger();
             },
             "For Help, press F1", ""},
            {"undelete", [&] { c.undeleteAction->trigger(); }, "For Help, press F1", "3 icons"},
            {"rename",
             [&] {
                 form.Doc().View().SetSelected(1, true);
                 form.ShowSelectionInfo();
                 // Opens the rename box on item 1; Return commits the new name.
                 form.Grid()->BeginEdit(1, true);
                 form.Grid()->RenameEdit()->setText("Renamed");
                 QTest::keyClick(form.Grid()->RenameEdit(), Qt::Key_Return);
                 form.UpdateActions();  // as the idle turn does
             },
             "Renamed", "3 icons"},
            {"import", [&] { form.Doc().ImportFiles({IcoFile("follow.ico").toStdString()}); }, "Renamed", "4 icons"},
            {"new",
             [&] {
                 c.selectAllAction->trigger();
                 // No declines saving the changed library before it is cleared.
                 form.answers = {DocumentHost::Answer::No};
                 c.newAction->trigger();
             },
             "For Help, press F1", ""},
        };
        for (const Step& step : steps) {
            step.act();
            QVERIFY2(hint.text().startsWith(step.hint), qPrintable(step.what + (": " + hint.text())));
            QVERIFY2(count.text() == step.count, qPrintable(step.what + (": " + count.text())));
        }
    }

    void statusBarPanelFollowsTheWidth() {
        auto config = Config("bar.ini");
        ScriptedMainWindow form(*config);
        form.Start({});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The hint takes what the bar gains; the other panels keep their width.
        form.resize(600, 400);
        // Waits for the layout to give the status bar its new width.
        QTRY_COMPARE(form.statusBar()->width(), 600);
        const int hint = form.Status().panels[0]->width(), count = form.Status().panels[1]->width();
        form.resize(800, 400);
        // All 200 pixels the window gains go to the hint panel.
        QTRY_COMPARE(form.Status().panels[0]->width(), hint + 200);
        QCOMPARE(form.Status().panels[1]->width(), count);
    }

    void deleteKeyEditsTheNameWhileRenaming() {
        auto config = Config("rename.ini");
        ScriptedMainWindow form(*config);
        form.Start({Library("rename.icl", 2)});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Doc().View().SetSelected(0, true);
        form.UpdateActions();
        QCOMPARE(form.Commands().deleteAction->shortcut(), QKeySequence(Qt::Key_Delete));
        QVERIFY(form.Commands().renameAction->isEnabled());
        form.Commands().renameAction->trigger();
        QVERIFY(form.Grid()->IsEditing());
        form.UpdateActions();
        // While the rename box is open the Delete command drops its shortcut, so the key reaches
        // the box.
        QVERIFY(form.Commands().deleteAction->shortcut().isEmpty());
        QLineEdit* edit = form.Grid()->RenameEdit();
        edit->setFocus();
        edit->setCursorPosition(0);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(form.Doc().View().Count(), 2);
        // The key removes the first letter of `icon0`; no icon is deleted and no question is
        // asked.
        QCOMPARE(edit->text(), QString("con0"));
        QVERIFY(form.questions.isEmpty());
    }

    void theOutsideEditorCommandAndItsButton() {
        // The editor's file name, not its folder, appears in the command's text. `DbClickAction=0`
        // makes a double click run the editor, as the keyboard test below shows with Enter.
        auto config = Config("editor.ini", "[IconShell]\nAppName=/usr/bin/editor\nDbClickAction=0\n");
        ScriptedMainWindow form(*config);
        form.Start({Library("editor.icl", 2)});
        form.Doc().View().SetSelected(1, true);
        form.UpdateActions();
        QCOMPARE(form.Commands().editWithAction->text(), QString("Edit with editor"));
        QVERIFY(form.Commands().editButton->isEnabled());
        // The editor writes two pages, so the edited icon must come back with two.
        form.editedPages = {Solid(16, 16, 8), Solid(48, 48, 32)};
        form.Commands().editButton->click();
        QCOMPARE(form.editorCalls.size(), 2);
        QCOMPARE(form.editorCalls[0], QString("/usr/bin/editor"));
        QCOMPARE(form.Doc().View().Icons(1).PageCount(), 2);

        // Without an editor the command and its button are off.
        form.Doc().EditorPath.clear();
        form.UpdateActions();
        QVERIFY(!form.Commands().editWithAction->isVisible());
        QVERIFY(!form.Commands().editButton->isEnabled());
    }

    void specificModeUsesTheSortedFormatList() {
        auto config = Config("formats.ini");
        ScriptedMainWindow form(*config);
        form.Start({});
        // The icon's pages are given 32 wide first; the list sorts them so 16×16 at 4 bits comes
        // first.
        form.Doc().Icons().Add(MakeIcon("a", {Solid(32, 32, 8), Solid(16, 16, 4)}));
        form.Doc().View().AppendItems(0, 0);
        // Refreshes the format list from the icons now in the view.
        form.ShowChanges(true, true);
        QCOMPARE(form.Commands().formatCombo->count(), 2);
        QCOMPARE(form.Commands().formatCombo->itemText(0), QString("16x16, 16 Color"));
        QCOMPARE(form.Commands().formatCombo->itemText(1), QString("32x32, 256 Color"));
        form.Commands().formatCombo->setCurrentIndex(1);
        form.Commands().specificModeAction->trigger();
        QVERIFY(form.Doc().View().ViewMode() == ViewMode::Specific);
        // Choosing the second entry makes 32 the shown format width.
        QCOMPARE(form.Doc().View().FormatWidth(), uint16_t(32));
        form.UpdateActions();
        QVERIFY(form.Commands().formatCombo->isEnabled());
        QVERIFY(form.Commands().specificModeAction->isChecked());
    }

    void savingSeveralIconsAsksForAFolderAndCancelWritesNothing() {
        auto config = Config("several.ini");
        ScriptedMainWindow form(*config);
        form.Start({Library("several.icl", 3)});
        form.Doc().View().SetSelected(0, true);
        form.Doc().View().SetSelected(2, true);
        form.UpdateActions();
        QDir().mkpath(Path("several"));
        // With more than one icon selected, saving asks for a folder rather than a file name;
        // cancelling that leaves the folder empty.
        AnswerFolderPicker("");
        form.Commands().saveAsIcoAction->trigger();
        QVERIFY(QDir(Path("several")).isEmpty());

        AnswerFolderPicker(Path("several"));
        form.Commands().saveAsIcoAction->trigger();
        // One file per selected icon, each named after its icon.
        QCOMPARE(QDir(Path("several")).entryList(QDir::Files), (QStringList{"icon0.ico", "icon2.ico"}));
        QVERIFY(form.messages.isEmpty());
    }

    // Both pickers start in the folder chosen last, in this run and the
    // next; a type with options offers them in the picker as well.
    void folderPickersStartInTheLastFolderChosen() {
        QDir().mkpath(Path("last/out"));
        QString startedIn;
        {
            ScriptedPluginUi pluginUi;
            auto config = Config("last.ini");
            ScriptedMainWindow form(*config, &pluginUi);
            form.Start({Library("last.icl", 2)});
            form.Doc().View().SetSelected(0, true);
            form.Doc().View().SetSelected(1, true);
            form.UpdateActions();
            AnswerFolderPicker(Path("last/out"), false, &startedIn);
            form.Commands().saveAsIcoAction->trigger();
            // No folder has been chosen yet, so the first picker opens in the home folder.
            QCOMPARE(startedIn, QDir::homePath());
            QCOMPARE(QDir(Path("last/out")).entryList(QDir::Files).size(), 2);

            AnswerFolderPicker("", false, &startedIn);
            form.Commands().searchAction->trigger();
            // The search picker opens in the folder the save picker chose.
            QCOMPARE(startedIn, Path("last/out"));

            bool withSubFolders = true;
            // For JPEG output the picker hides the sub-folder box and shows an Options button,
            // which hands over to the plug-in interface once.
            WhenModal<FolderPickerDialog>(Always<FolderPickerDialog>, [&](FolderPickerDialog* picker) {
                withSubFolders = picker->includeSubfoldersCheck->isVisible();
                picker->findChild<QPushButton*>("saveOptions")->click();
                picker->reject();
            });
            form.Commands().saveAsJpgAction->trigger();
            QVERIFY(!withSubFolders);
            QCOMPARE(pluginUi.optionEdits, 1);
        }
        const IniFile ini(StdPath("last.ini"));
        // The last folder chosen is stored under `Recent`, and the next window reads it from
        // there.
        QCOMPARE(ini.ReadString("Recent", "FolderName", ""), Path("last/out").toStdString());
        auto config = Config("last.ini");
        ScriptedMainWindow form(*config);
        form.Start({});
        AnswerFolderPicker("", false, &startedIn);
        form.Commands().searchAction->trigger();
        QCOMPARE(startedIn, Path("last/out"));
    }

    void searchCommandAddsTheIconsOfTheChosenFolder() {
        auto config = Config("search.ini");
        ScriptedMainWindow form(*config);
        form.Start({Library("search.icl", 1)});
        QDir().mkpath(Path("tree/sub"));
        IcoFile("tree/top.ico");
        IcoFile("tree/sub/inner.ico");
        for (const bool includeSub : {false, true}) {
            AnswerFolderPicker(Path("tree"), includeSub);
            QString result;
            QStringList counts;
            // The dialog is answered once its search has started and is no longer busy, so the
            // counts are final.
            WhenModal<SearchDialog>(
                [](SearchDialog* d) { return d->Started && !d->Search.Busy; },
                [&result, &counts](SearchDialog* d) {
                    result = d->pathLabel->text();
                    counts = {d->folderCountLabel->text(), d->fileCountLabel->text(), d->foundCountLabel->text()};
                    d->cancelButton->click();
                });
            const int before = form.Doc().Icons().Count();
            form.Commands().searchAction->trigger();
            const int found = includeSub ? 2 : 1;
            QCOMPARE(result, QString("Extract icons finished, find %1 icons").arg(found));
            // Without sub-folders "sub" is met as a file.
            QCOMPARE(counts, (includeSub ? QStringList{"2", "2", "2"} : QStringList{"1", "2", "1"}));
            QCOMPARE(form.Status().panels[1]->text(), QString("%1 icons").arg(before + found));
        }
        // The library's 1 icon plus 1 from the first search and 2 from the second.
        QCOMPARE(form.Doc().Icons().Count(), 4);
        QCOMPARE(form.Doc().View().Count(), 4);
        QVERIFY(form.Doc().Modified());

        // A cancelled picker searches nothing.
        AnswerFolderPicker("");
        form.Commands().searchAction->trigger();
        QCOMPARE(form.Doc().Icons().Count(), 4);
    }

    void twoDroppedFilesGoThroughTheSearchDialog() {
        auto config = Config("drop.ini");
        ScriptedMainWindow form(*config);
        form.Start({});
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(Path("dropped.bmp"), "BMP"));
        bool sawDialog = false;
        // Dropped files go through the search dialog in file mode, not folder mode.
        WhenModal<SearchDialog>(Always<SearchDialog>, [&sawDialog](SearchDialog* d) { sawDialog = !d->FolderMode; });
        QElapsedTimer clock;
        clock.start();
        emit form.Grid()->filesDropped({Path("dropped.bmp"), IcoFile("dropped.ico")});
        QVERIFY(sawDialog);
        QVERIFY(clock.elapsed() >= 900);  // it closed itself about a second after the last file
        QCOMPARE(form.Doc().View().Count(), 2);
        QVERIFY(form.messages.isEmpty());

        // One unsupported file: nothing visible happens.
        tools::WriteFile(StdPath("readme.txt"), Bytes{'x'});
        // No dialog is armed here; the one file gives no icon and no message.
        emit form.Grid()->filesDropped({Path("readme.txt")});
        QCOMPARE(form.Doc().View().Count(), 2);
        QVERIFY(form.messages.isEmpty());
    }

    void helpCommandsOpenTheirPagesAndTheAboutBox() {
        auto config = Config("help.ini");
        ScriptedMainWindow form(*config);
        form.Start({});
        for (QAction* action : {form.Commands().helpAction, form.Commands().licenseAction,
                                form.Commands().checkForUpdateAction, form.Commands().sendEmailAction})
            action->trigger();
        // Help and the licence open local pages; the update check and e-mail commands open the
        // project's address.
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
        // The project's address as the build set it, the AppStream file's.
        QVERIFY(QString(kProjectAddress).startsWith("https://"));
        QCOMPARE(form.urls[2], QUrl(kProjectAddress));
        QCOMPARE(form.urls[3], QUrl(kProjectAddress));

        QString shownTitle, notice;
        // The About box shows the program title and a notice linking to the project's address.
        WhenModal<AboutDialog>(Always<AboutDialog>, [&shownTitle, &notice](AboutDialog* about) {
            shownTitle = about->programLabel->text();
            notice = about->noticeLabel->text();
            about->okButton->click();
        });
        form.Commands().aboutAction->trigger();
        QCOMPARE(shownTitle, QString("Tavrin 1.0"));
        QVERIFY2(notice.contains(QString("href=\"%1\"").arg(kProjectAddress)), qPrintable(notice));
        QVERIFY(!notice.contains("example.org"));
    }

    // Help without a browser: the desktop's opener missing, or finding no
    // browser, is said rather than nothing happening.
    void helpWithoutABrowserSaysSo() {
        // `PATH` is replaced just for the trigger and restored at once. The first round has no
        // opener on it; the second has a script that fails with an error.
        const QByteArray path = qgetenv("PATH");
        const QString bin = dir_.filePath("bin");
        QDir().mkpath(bin);
        auto config = Config("nobrowser.ini");
        ScriptedMainWindow form(*config);
        form.Start({});
        form.realOpener = true;
        for (const bool openerThere : {false, true}) {
            QFile opener(bin + "/xdg-open");
            if (openerThere) {
                QVERIFY(opener.open(QIODevice::WriteOnly));
                opener.write("#!/bin/sh\necho 'xdg-open: no method available for opening' >&2\nexit 3\n");
                opener.close();
                opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
            qputenv("PATH", bin.toLocal8Bit());
            form.messages.clear();
            form.Commands().helpAction->trigger();
            qputenv("PATH", path);
            // The message comes later, so the test waits for it.
            QTRY_COMPARE(form.messages.size(), 1);
            QVERIFY2(form.messages[0].startsWith("No web browser could be started to show /"),
                     qPrintable(form.messages[0]));
            QVERIFY(form.messages[0].endsWith("overview.htm."));
        }
    }

    // Item 9: the commands' pictures and the tool bar coming back.
    void toolBarPicturesAndShowingItAgain() {
        auto config = Config("toolbar.ini");
        ScriptedMainWindow form(*config);
        form.Start({});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const MainCommands& c = form.Commands();
        const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
        QVERIFY(!c.extractFromFilesAction->icon().isNull());
        QVERIFY(!c.createFromImagesAction->icon().isNull());
        // The two commands must have distinct pictures.
        QVERIFY(picture(c.extractFromFilesAction->icon()) != picture(c.createFromImagesAction->icon()));
        // Select all shows no check mark.
        const QImage checkMark = picture(form.style()->standardIcon(QStyle::SP_DialogApplyButton));
        QVERIFY(c.selectAllAction->icon().isNull() || picture(c.selectAllAction->icon()) != checkMark);

        // Hidden (from its context menu), the tool bar comes back from the View menu.
        QAction* shown = nullptr;
        for (QAction* menu : form.menuBar()->actions())
            if (menu->text() == "&View")
                for (QAction* entry : menu->menu()->actions())
                    if (entry == c.toolBarAction) shown = entry;
        QVERIFY(shown != nullptr);
        QVERIFY(shown->isChecked());
        c.mainToolBar->hide();
        // Hiding the tool bar unchecks its View-menu entry, and triggering the entry shows the bar
        // again.
        QVERIFY(!shown->isChecked());
        shown->trigger();
        QVERIFY(c.mainToolBar->isVisible());
    }

    // The save dialog offers a name and, for a type with options, an
    // "Options..." button; the open dialog offers the library.
    void fileDialogsSuggestANameAndOfferOptions() {
        auto config = Config("dialogs.ini");
        ScriptedMainWindow form(*config);
        form.Start({});
        const QString folder = dir_.path();
        int optionsShown = 0;
        QString offered;
        QStringList filters;
        WhenModal<QFileDialog>(Always<QFileDialog>, [&](QFileDialog* dialog) {
            offered = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            filters = dialog->nameFilters();
            auto* options = dialog->findChild<QPushButton*>("saveOptions");
            if (options != nullptr) options->click();
            dialog->reject();
        });
        QVERIFY(
            ChooseFileToSave(&form, "JPEG (*.JPG)|*.jpg", "jpg", (folder + "/disk.jpg").toStdString(), [&optionsShown] {
                ++optionsShown;
            }).empty());
        // The suggested path's file name is offered, and the filter's pattern is shown in lower
        // case.
        QCOMPARE(offered, QString("disk.jpg"));
        QCOMPARE(filters, QStringList{"JPEG (*.jpg)"});
        // The dialog's Options button calls the given function once; rejecting the dialog returns
        // an empty name.
        QCOMPARE(optionsShown, 1);

        const QString lib = Library("offered.icl", 1);
        WhenModal<QFileDialog>(Always<QFileDialog>, [&](QFileDialog* dialog) {
            offered = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        QVERIFY(ChooseFilesToOpen(&form, "Icon Library (*.ICL)|*.icl", false, lib.toStdString()).empty());
        // The open dialog has the given library already selected.
        QCOMPARE(offered, lib);
    }

    // Rename, Icon properties and Delete image page follow the selection,
    // not the scrolling; Rename brings the icon into view.
    void commandsOfOneIconFollowTheSelection() {
        auto config = Config("scrolled.ini");
        ScriptedMainWindow form(*config);
        form.Start({Library("scrolled.icl", 300)});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The last of 300 icons is selected, and each mode scrolls to the top so that it is out of
        // view.
        form.Doc().View().SetSelected(299, true);
        // Equal cells, then raw mode's rows of their own.
        for (QAction* mode : {form.Commands().windowsModeAction, form.Commands().rawModeAction}) {
            mode->trigger();
            form.Grid()->ScrollTo(GridEnd::Top);
            QVERIFY(!form.Grid()->GetItemPos(299));
            form.UpdateActions();
            for (QAction* one : {form.Commands().renameAction, form.Commands().iconPropertiesAction,
                                 form.Commands().deleteImagePageAction})
                QVERIFY2(one->isEnabled(), qPrintable(one->text()));
            form.Commands().renameAction->trigger();
            QVERIFY(form.Grid()->GetItemPos(299));
            QCOMPARE(form.Grid()->EditIndex(), 299);
            QCOMPARE(form.Grid()->RenameEdit()->text(), QString("icon299"));
            // Escape leaves the rename without a change, so the next mode starts with no edit
            // open.
            QTest::keyClick(form.Grid()->RenameEdit(), Qt::Key_Escape);
        }
    }

    void specificModeOnAnEmptyDocumentChangesNothing() {
        auto config = Config("empty.ini");
        ScriptedMainWindow form(*config);
        form.Start({});
        const ViewMode mode = form.Doc().View().ViewMode();
        form.Commands().specificModeAction->trigger();
        // An empty document offers no format, so the view mode is left as it was.
        QCOMPARE(form.Doc().View().ViewMode(), mode);
        form.UpdateActions();
        QVERIFY(!form.Commands().specificModeAction->isChecked());  // the trigger's toggle undone
    }

    // The item under a point of the given part of its cell, or -1 for
    // "elsewhere", found by scanning the grid.
    static QPoint PointOn(const IconGridView& grid, int item, CellPart wantedPart) {
        // Scans every second pixel. With `item` below zero, it takes the first point on no item or
        // on the Elsewhere part of a cell.
        for (int y = 0; y < grid.height(); y += 2)
            for (int x = 0; x < grid.width(); x += 2) {
                const GridHit hit = grid.HitTest(x, y);
                if (item < 0 ? (hit.index < 0 || hit.part == CellPart::Elsewhere)
                             : (hit.index == item && hit.part == wantedPart))
                    return {x, y};
            }
        // Ends the whole run when no such point exists.
        qFatal("no such point");
    }

    static QStringList VisibleEntries(const QMenu& menu) {
        QStringList entries;
        for (const QAction* entry : menu.actions())
            if (entry->isVisible() && !entry->isSeparator()) entries << entry->text();
        return entries;
    }

    void rightClickKeepsTheSelectionAndMarksTheDefaultEntry() {
        // `DbClickAction=1` makes Icon properties the double-click action, so the popup marks it
        // as default.
        auto config = Config("popup.ini", "[IconShell]\nAppName=/usr/bin/editor\nDbClickAction=1\n");
        ScriptedMainWindow form(*config);
        form.Start({Library("popup.icl", 8)});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (int i = 0; i < 5; ++i) form.Doc().View().SetSelected(i, true);

        // Right-clicking an unselected icon while five are selected keeps the selection; the popup
        // is hidden at once so its entries can be read.
        emit form.Grid()->mousePressed(Qt::RightButton, {}, PointOn(*form.Grid(), 6, CellPart::Image));
        form.Commands().gridPopupMenu->hide();
        QCOMPARE(form.Doc().View().SelectedCount(), 5);
        QStringList onIcon = VisibleEntries(*form.Commands().gridPopupMenu);
        QCOMPARE(onIcon.first(), QString("Edit with editor"));
        QVERIFY(onIcon.contains("Icon &properties..."));
        QVERIFY(!onIcon.contains("Change &background color..."));
        QCOMPARE(form.Commands().gridPopupMenu->defaultAction()->text(), QString("Icon &properties..."));

        // The default entry follows the double-click action when it changes.
        form.Doc().DoubleClick = DoubleClickAction::EditWithEditor;
        emit form.Grid()->mousePressed(Qt::RightButton, {}, PointOn(*form.Grid(), 6, CellPart::Caption));
        form.Commands().gridPopupMenu->hide();
        QCOMPARE(form.Commands().gridPopupMenu->defaultAction()->text(), QString("Edit with editor"));

        emit form.Grid()->mousePressed(Qt::RightButton, {}, PointOn(*form.Grid(), -1, CellPart::Elsewhere));
        form.Commands().gridPopupMenu->hide();
        // Off any icon, only the library's entries are shown.
        QCOMPARE(VisibleEntries(*form.Commands().gridPopupMenu),
                 (QStringList{"&Paste as new icon", "Change &background color...", "Icon library &properties..."}));
        QCOMPARE(form.Doc().View().SelectedCount(), 5);

        // With one or none selected the icon under the pointer becomes the
        // only selection.
        form.Doc().View().UnselectAll();
        form.Doc().View().SetSelected(1, true);
        emit form.Grid()->mousePressed(Qt::RightButton, {}, PointOn(*form.Grid(), 3, CellPart::Image));
        form.Commands().gridPopupMenu->hide();
        QCOMPARE(form.Doc().View().SelectedCount(), 1);
        QVERIFY(form.Doc().View().Selected(3));
    }

    // By keyboard alone: the menu key opens the popup with the entries for
    // the current icon, Enter runs the double-click action on it.
    void keysOpenThePopupAndRunTheDoubleClickAction() {
        auto config = Config("keys.ini", "[IconShell]\nAppName=/usr/bin/editor\nDbClickAction=0\n");
        ScriptedMainWindow form(*config);
        form.Start({Library("keys.icl", 8)});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Two Right presses make item 1 current, as the selection checks show.
        QTest::keyClick(form.Grid(), Qt::Key_Right);
        QTest::keyClick(form.Grid(), Qt::Key_Right);
        QTest::keyClick(form.Grid(), Qt::Key_Menu);
        QVERIFY(form.Commands().gridPopupMenu->isVisible());
        form.Commands().gridPopupMenu->hide();
        QVERIFY(VisibleEntries(*form.Commands().gridPopupMenu).contains("Icon &properties..."));
        QCOMPARE(form.Doc().View().SelectedCount(), 1);
        QVERIFY(form.Doc().View().Selected(1));

        form.editedPages = {Solid(16, 16, 8)};
        // Enter runs the double-click action, the editor here, on the current icon.
        QTest::keyClick(form.Grid(), Qt::Key_Return);
        QCOMPARE(form.editorCalls.size(), 2);
        QCOMPARE(form.Doc().View().Icons(1).PageCount(), 1);
    }

    void putIntoProgramInTheIconMenuAndThePopup() {
        auto config = Config("put.ini");
        ScriptedMainWindow form(*config);
        form.Start({Library("put-source.icl", 2)});
        QAction* put = form.Commands().putIntoProgramAction;
        QCOMPARE(put->text(), QString("Pu&t into program..."));
        QList<QAction*> iconMenu;
        for (QAction* entry : form.menuBar()->actions())
            if (entry->text() == "&Icon") iconMenu = entry->menu()->actions();
        // The command sits right after Save as theme in the Icon menu.
        QCOMPARE(iconMenu.indexOf(put), iconMenu.indexOf(form.Commands().saveAsThemeAction) + 1);
        // The popup shows the command only when opened on an icon.
        form.Commands().PreparePopup(true, false, DoubleClickAction::ShowProperties);
        QVERIFY(VisibleEntries(*form.Commands().gridPopupMenu).contains("Pu&t into program..."));
        form.Commands().PreparePopup(false, false, DoubleClickAction::ShowProperties);
        QVERIFY(!VisibleEntries(*form.Commands().gridPopupMenu).contains("Pu&t into program..."));

        form.UpdateActions();
        // With no icon selected the command is disabled.
        QVERIFY(!put->isEnabled());
        form.Doc().View().SetSelected(1, true);
        form.UpdateActions();
        QVERIFY(put->isEnabled());

        const QString program = Library("put-program.icl", 1);
        form.openAnswers = {{program.toStdString()}};
        // The chooser answers with Add, so the selected icon becomes a new group.
        form.groupAnswers = {IconGroupTarget{IconGroupTarget::Kind::Add, 0, {}}};
        put->trigger();
        QCOMPARE(form.messages, QStringList{program + ": icon added as group 2"});
        const std::vector<ProgramIconGroup> groups = ListProgramIconGroups(tools::ReadFile(program.toStdString()));
        QCOMPARE(groups.size(), size_t(2));
        // The new group holds exactly the selected icon's page.
        QCOMPARE(groups[1].pages, std::vector<Bytes>{form.Doc().View().Icons(1).Page(0)});
    }

    void clipboardCommandsInTheMenus() {
        auto config = Config("clipmenu.ini");
        ScriptedMainWindow form(*config);
        form.Start({});
        QCOMPARE(form.Commands().copyImageAction->text(), QString("&Copy image"));
        QCOMPARE(form.Commands().copyImageAction->shortcut(), QKeySequence("Ctrl+C"));
        QCOMPARE(form.Commands().pasteAction->text(), QString("&Paste as new icon"));
        QCOMPARE(form.Commands().pasteAction->shortcut(), QKeySequence("Ctrl+V"));
        QCOMPARE(form.Commands().captureAction->text(), QString("Capture icon from &screen..."));
        const auto menuOf = [&form](const QString& title) {
            for (QAction* entry : form.menuBar()->actions())
                if (entry->text() == title) return entry->menu()->actions();
            return QList<QAction*>();
        };
        QVERIFY(menuOf("&Icon").contains(form.Commands().copyImageAction));
        QVERIFY(menuOf("&Icon").contains(form.Commands().pasteAction));
        QVERIFY(menuOf("&Tools").contains(form.Commands().captureAction));
        // The popup: copy on an icon, paste on an icon and elsewhere.
        const auto shown = [&form](bool onIcon) {
            // Prepares the popup as if opened on an icon or off one, and lists the visible
            // entries.
            form.Commands().PreparePopup(onIcon, false, DoubleClickAction::ShowProperties);
            QStringList texts;
            for (QAction* entry : form.Commands().gridPopupMenu->actions())
                if (entry->isVisible() && !entry->isSeparator()) texts << entry->text();
            return texts;
        };
        QVERIFY(shown(true).contains("&Copy image"));
        QVERIFY(shown(true).contains("&Paste as new icon"));
        QVERIFY(!shown(false).contains("&Copy image"));
        QVERIFY(shown(false).contains("&Paste as new icon"));
    }
};

}  // namespace tavrin

// Creates the application and runs each private slot as a test; the moc file included after it is
// needed for the `Q_OBJECT` class in this file.
QTEST_MAIN(tavrin::TestMainWindow)
#include "test_MainWindow.moc"
