/*
 * Tests the options dialog against a Settings object kept in a temporary ini file. Each test
 * stores or leaves values under the IconShell section, builds an OptionsDialog from them, works
 * its widgets, then checks the widgets and, after accept or reject, what was written back. The
 * double-click entries depend on the editor path: with no path only the properties entry is
 * offered, and a path adds an edit entry ahead of it. As saved, action 0 is editing and 1 is
 * properties.
 */
#include "app/OptionsDialog.h"
#include "app/Settings.h"

#include "support/PageBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace tavrin {

class TestOptionsDialog : public QObject {
    Q_OBJECT

private slots:
    // Stored action 0 means editing, but with no editor path there is no edit entry, so both the
    // single entry and the dialog's Action fall back to properties.
    void emptyEditorOffersOnlyProperties() {
        Settings config(testpages::TempPath("opt-empty.ini"));
        config.SetInteger("IconShell", "DbClickAction", 0);
        OptionsDialog form(config);
        QCOMPARE(form.doubleClickCombo->count(), 1);
        QCOMPARE(form.doubleClickCombo->itemText(0), QString("Popup icon properties window"));
        QVERIFY(form.Action == DoubleClickAction::ShowProperties);
    }

    void typingAPathAddsTheEditEntryFirst() {
        Settings config(testpages::TempPath("opt-type.ini"));
        OptionsDialog form(config);
        // Nothing is stored, so properties starts as the only entry; typing inserts the edit entry
        // at row 0, named after the program's file name, gimp, not the whole path.
        QTest::keyClicks(form.editorPathEdit, "/usr/bin/gimp");
        QCOMPARE(form.doubleClickCombo->count(), 2);
        QCOMPARE(form.doubleClickCombo->itemText(0), QString("Edit icon with gimp"));
        QCOMPARE(form.doubleClickCombo->currentIndex(), 1);  // the chosen entry stays
        // Choosing row 0 and accepting saves action 0 together with the typed path, which ties the
        // stored number to the edit entry.
        form.ChooseDoubleClickAction(0);
        form.accept();
        QCOMPARE(config.GetInteger("IconShell", "DbClickAction"), 0);
        QCOMPARE(config.GetString("IconShell", "AppName"), std::string("/usr/bin/gimp"));
    }

    void clearingThePathFallsBackToProperties() {
        Settings config(testpages::TempPath("opt-clear.ini"));
        config.SetString("IconShell", "AppName", "/usr/bin/gimp");
        config.SetInteger("IconShell", "DbClickAction", 0);
        OptionsDialog form(config);
        // With a path stored, action 0 selects the edit entry at row 0; clearing the path removes
        // that entry, and accept then stores 1, properties, with an empty path.
        QCOMPARE(form.doubleClickCombo->currentIndex(), 0);
        form.editorPathEdit->clear();
        QCOMPARE(form.doubleClickCombo->count(), 1);
        form.accept();
        QCOMPARE(config.GetInteger("IconShell", "DbClickAction"), 1);
        QCOMPARE(config.GetString("IconShell", "AppName"), std::string());
    }

    // Each choice is saved as its setting and shown again as chosen; a list
    // of sizes written by hand is offered as an entry of its own and kept,
    // a value that is no set shows as the default it acts as.
    void picturePagesRoundTrip() {
        Settings config(testpages::TempPath("opt-pages.ini"));
        OptionsDialog fresh(config);
        // With nothing stored, four fixed entries are offered; the one shown is the 128-pixel
        // default, which the empty setting selects in the loop below.
        QCOMPARE(fresh.picturePagesCombo->count(), 4);
        QCOMPARE(fresh.picturePagesCombo->currentText(), QString("One page of the picture's size, at most 128 pixels"));
        // Each pass selects an entry by its data in one dialog, saves it, then reads it back
        // through a new dialog, so both the write and the selection on load are checked.
        for (const char* setting : {"windows", "macos", "linux", ""}) {
            OptionsDialog form(config);
            form.picturePagesCombo->setCurrentIndex(form.picturePagesCombo->findData(QString(setting)));
            form.accept();
            QCOMPARE(config.GetString("IconShell", "PicturePages"), std::string(setting));
            QCOMPARE(OptionsDialog(config).picturePagesCombo->currentData().toString(), QString(setting));
        }
        // Stored with a capital letter, the value still selects the linux entry.
        config.SetString("IconShell", "PicturePages", "Linux");
        QCOMPARE(OptionsDialog(config).picturePagesCombo->currentText(), QString("Linux sizes (16 to 512)"));
        // A hand-written list becomes a fifth entry whose text sorts the sizes, 48,16,32 showing
        // as 16, 32, 48, while accept writes the stored string back unchanged, its order included.
        config.SetString("IconShell", "PicturePages", "48,16,32");
        {
            OptionsDialog form(config);
            QCOMPARE(form.picturePagesCombo->count(), 5);
            QCOMPARE(form.picturePagesCombo->currentText(), QString("Sizes: 16, 32, 48"));
            form.accept();
            QCOMPARE(config.GetString("IconShell", "PicturePages"), std::string("48,16,32"));
        }
        // A list with a part that is not a number gets no entry of its own: only the four fixed
        // entries remain and row 0 is selected.
        config.SetString("IconShell", "PicturePages", "16,huge");
        OptionsDialog odd(config);
        QCOMPARE(odd.picturePagesCombo->count(), 4);
        QCOMPARE(odd.picturePagesCombo->currentIndex(), 0);
    }

    void cancelChangesNothing() {
        Settings config(testpages::TempPath("opt-cancel.ini"));
        OptionsDialog form(config);
        // Every field is changed, the path even with spaces around it, yet after reject all three
        // settings still read as empty or false.
        form.editorPathEdit->setText("  /opt/editor  ");
        form.registerFileTypeCheck->setChecked(true);
        form.picturePagesCombo->setCurrentIndex(1);
        form.reject();
        QCOMPARE(config.GetString("IconShell", "AppName"), std::string());
        QCOMPARE(config.GetBool("IconShell", "IsRegICL"), false);
        QCOMPARE(config.GetString("IconShell", "PicturePages"), std::string());
        QCOMPARE(form.windowTitle(), QString("Options"));
    }
};

}  // namespace tavrin

QTEST_MAIN(tavrin::TestOptionsDialog)
#include "test_OptionsDialog.moc"
