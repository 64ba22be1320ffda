// The search dialog and the folder picker on their own, offscreen, driven
// as a user would: shown, watched while they work, buttons clicked.

#include "app/FolderPickerDialog.h"
#include "app/SearchDialog.h"

#include "model/IconList.h"
#include "plugins/FormatRegistry.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>

namespace tavrin {

using testpages::Solid;

class TestSearchDialogs : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString Ico(const QString& name) const {
        QDir().mkpath(QFileInfo(dir_.filePath(name)).path());
        tools::WriteFile(dir_.filePath(name).toStdString(), testpages::Ico({Solid(32, 32, 8, 5)}));
        return dir_.filePath(name);
    }

    static bool Finished(const SearchDialog& dialog) { return dialog.Started && !dialog.Search.Busy; }

private slots:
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

    void cancelButtonStopsADeepWalk() {
        QString folder = "deep";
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
        const auto letEventsThrough = dialog.Search.OnIdle;
        dialog.Search.OnIdle = [&] {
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
        QVERIFY(dialog.Search.IconCount > 0);
        QVERIFY(dialog.Search.IconCount < 60);
        QCOMPARE(list.Count(), dialog.Search.IconCount);
        QCOMPARE(dialog.pathLabel->text(),
                 QString("Extract icons finished, find %1 icons").arg(dialog.Search.IconCount));
        QVERIFY(dialog.isVisible());  // the first click only cancels
    }

    void folderPickerEnablesOkOnlyWithAFolder() {
        FolderPickerDialog picker;
        QCOMPARE(picker.windowTitle(), QString("Open Directory"));
        QCOMPARE(picker.folderLabel->text(), QString("Please select directory."));
        QVERIFY(!picker.okButton->isEnabled());
        picker.SetStartFolder(dir_.filePath("no-such-folder"));
        QVERIFY(!picker.okButton->isEnabled());
        QVERIFY(picker.SelectedFolder.isEmpty());

        QDir().mkpath(dir_.filePath("chosen"));
        picker.SetStartFolder(dir_.filePath("chosen"));
        QVERIFY(picker.okButton->isEnabled());
        QCOMPARE(picker.SelectedFolder, dir_.filePath("chosen"));
        QCOMPARE(picker.folderLabel->text(), dir_.filePath("chosen"));

        const int treeHeight = picker.folderTree->height();
        picker.HideSubFolderChoice();
        QVERIFY(picker.includeSubfoldersCheck->isHidden());
        QVERIFY(picker.folderTree->height() > treeHeight);
    }
};

}  // namespace tavrin

QTEST_MAIN(tavrin::TestSearchDialogs)
#include "test_SearchDialogs.moc"
