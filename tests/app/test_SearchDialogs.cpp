// The search dialog and the folder picker on their own, offscreen, driven
// as a user would: shown, watched while they work, buttons clicked.

#include "app/FolderPickerDialog.h"
#include "app/SearchDialog.h"

#include "model/IconList.h"
#include "plugins/FormatRegistry.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace tavrin {

using testpages::Solid;

// Fixture whose temporary folder holds every icon file the tests write, each test under its own
// subfolder so the walks do not see one another's files.
class TestSearchDialogs : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Creates the parent folders of the relative name first, so a name such as "walk/a.ico" makes
    // "walk" before the file is written, then stores a one-page icon with a 32 by 32 page and
    // returns the full path.
    QString Ico(const QString& name) const {
        QDir().mkpath(QFileInfo(dir_.filePath(name)).path());
        tools::WriteFile(dir_.filePath(name).toStdString(), testpages::Ico({Solid(32, 32, 8, 5)}));
        return dir_.filePath(name);
    }

    // Started guards the case where the search has not begun yet: Busy alone could read false
    // before the walk starts and let the wait end at once.
    static bool Finished(const SearchDialog& dialog) { return dialog.Started && !dialog.Search.Busy; }

private slots:
    // Two icons in one folder: the label reads "Ready" until the dialog is shown, showing it
    // starts the walk, and when it ends the label, the button caption and the preview all change.
    void folderWalkEndsWithTheResultAndACloseButton() {
        Ico("walk/a.ico");
        Ico("walk/b.ico");
        FormatRegistry registry;
        registry.Init("", "");
        IconList list;
        SearchDialog dialog(registry, list);
        dialog.SetFolderMode(dir_.filePath("walk").toStdString(), false);
        QCOMPARE(dialog.pathLabel->text(), QString("Ready"));
        dialog.show();
        // QTRY_VERIFY keeps running the event loop and re-checking until the walk finishes or the
        // default timeout passes.
        QTRY_VERIFY(Finished(dialog));
        QCOMPARE(list.Count(), 2);
        QCOMPARE(dialog.pathLabel->text(), QString("Extract icons finished, find 2 icons"));
        QVERIFY(dialog.pathLabel->font().bold());
        QCOMPARE(dialog.cancelButton->text(), QString("&Close"));
        QVERIFY(!dialog.iconImage->pixmap().isNull());
        QVERIFY(dialog.isVisible());  // folder mode waits for the user
        dialog.cancelButton->click();
        QVERIFY(!dialog.isVisible());
    }

    // Sixty nested folders with one icon each, so a walk that ran to the end would find 60; a
    // count below that proves the cancel stopped it.
    void cancelButtonStopsADeepWalk() {
        QString folder = "deep";
        // The path grows one level per pass, "deep/d", then "deep/d/d", and so on, with an a.ico
        // written at each level.
        for (int depth = 0; depth < 60; ++depth) {
            folder += "/d";
            Ico(folder + "/a.ico");  // met before the folder beside it
        }
        FormatRegistry registry;
        registry.Init("", "");
        IconList list;
        SearchDialog dialog(registry, list);
        dialog.SetFolderMode(dir_.filePath("deep").toStdString(), true);
        // The click arrives through the event queue while the walk runs, a
        // moment after the user made it.
        QString captionWhileBusy;
        int entries = 0;
        // The original idle handler is kept and still called, so the dialog goes on processing
        // events while the wrapper counts the calls.
        const auto letEventsThrough = dialog.Search.OnIdle;
        dialog.Search.OnIdle = [&] {
            // On the 40th idle call the caption is read while the walk is busy, and a click is
            // queued with a zero timer; it only runs when the next event pass delivers it, as a
            // real click would.
            if (++entries == 40) {
                captionWhileBusy = dialog.cancelButton->text();
                QTimer::singleShot(0, dialog.cancelButton, &QPushButton::click);
                QThread::msleep(50);
            }
            letEventsThrough();
        };
        dialog.show();
        QTRY_VERIFY(Finished(dialog));
        QCOMPARE(captionWhileBusy, QString("&Cancel"));
        QVERIFY(dialog.Search.CancelRequested);
        // Bounds of 1 to 59 show that the walk found icons before it stopped and stopped before it
        // reached every level.
        QVERIFY(dialog.Search.IconCount > 0);
        QVERIFY(dialog.Search.IconCount < 60);
        // The list holds exactly the icons the search counted, so nothing found after the cancel
        // was added.
        QCOMPARE(list.Count(), dialog.Search.IconCount);
        QCOMPARE(dialog.pathLabel->text(),
                 QString("Extract icons finished, find %1 icons").arg(dialog.Search.IconCount));
        QVERIFY(dialog.isVisible());  // the first click only cancels
    }

    // The picker starts in the folder it is given, or the nearest one above
    // it that still exists, and makes new folders there.
    void folderPickerStartsInTheFolderGivenAndMakesFolders() {
        // Only "start" exists; "gone/deeper" beneath it is never created.
        QDir().mkpath(dir_.filePath("start"));
        const struct {
            QString given, shown;
        } starts[] = {
            {dir_.filePath("start"), dir_.filePath("start")},
            {dir_.filePath("start/gone/deeper"), dir_.filePath("start")},
            {"", QDir::homePath()},
        };
        // Each case builds a fresh picker, and its directory is compared as an absolute path.
        for (const auto& start : starts) {
            FolderPickerDialog picker(nullptr, start.given);
            QCOMPARE(picker.directory().absolutePath(), start.shown);
        }

        // Given two arguments, the picker hides its include-subfolders box.
        FolderPickerDialog picker(nullptr, dir_.filePath("start"));
        QCOMPARE(picker.windowTitle(), QString("Open Directory"));
        QVERIFY(picker.includeSubfoldersCheck->isHidden());
        picker.show();
        // The new-folder button is looked up by its object name; the picker must be shown before
        // it is enabled.
        auto* newFolder = picker.findChild<QToolButton*>("newFolderButton");
        QVERIFY(newFolder != nullptr && newFolder->isEnabled());
        newFolder->click();
        // "start" had no subfolders before, so a count of exactly one proves the click made a
        // single folder.
        QCOMPARE(QDir(dir_.filePath("start")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    }

    // A path typed or pasted into the picker and confirmed with Enter is
    // the folder chosen; with nothing typed, the folder shown is.
    void folderPickerTakesATypedPath() {
        // "inner" exists, so a bare name typed relative to the folder shown resolves to it.
        QDir().mkpath(dir_.filePath("typed/inner"));
        const struct {
            QString typed;
            bool pasted;
            QString chosen;
        } cases[] = {
            {dir_.filePath("typed/inner"), false, dir_.filePath("typed/inner")},
            {dir_.filePath("typed/inner"), true, dir_.filePath("typed/inner")},
            {"inner", false, dir_.filePath("typed/inner")},
            {"", false, dir_.filePath("typed")},
        };
        for (const auto& c : cases) {
            FolderPickerDialog picker(nullptr, dir_.filePath("typed"));
            picker.show();
            // Waiting for the window to become active makes the key clicks reach the focused edit
            // field.
            QVERIFY(QTest::qWaitForWindowActive(&picker));
            auto* name = picker.findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name != nullptr);
            name->setFocus();
            if (c.pasted) {
                // A paste goes through the system clipboard, so the same path is also tested
                // arriving as one insertion rather than key by key.
                QGuiApplication::clipboard()->setText(c.typed);
                name->paste();
            } else {
                QTest::keyClicks(name, c.typed);
            }
            QTest::keyClick(name, Qt::Key_Return);
            QCOMPARE(picker.result(), int(QDialog::Accepted));
            QCOMPARE(picker.SelectedFolder(), c.chosen);
        }
    }
};

}  // namespace tavrin

// QTEST_MAIN builds the application and runs the private slots in the order they are declared; the
// moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tavrin::TestSearchDialogs)
#include "test_SearchDialogs.moc"
