/*
 * Tests the options dialog against a temporary config file. The editor path decides which
 * double-click actions the combo box offers, and the saved DbClickAction index picks one of them;
 * only btnOKClick writes back to the config, while reject leaves it as it was.
 */
#include "app/fOptions.h"
#include "app/uConf.h"

#include "support/PageBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

class TestOptions : public QObject {
    Q_OBJECT

private slots:
    // The saved action 0 has no entry to point at without an editor path, so the list holds only
    // the properties entry and Action falls back to 1.
    void emptyEditorOffersOnlyProperties() {
        TConfig config(testpages::TempPath("opt-empty.ini"));
        config.SetInteger("IconShell", "DbClickAction", 0);
        TfrmOptions form(config);
        QCOMPARE(form.combAction->count(), 1);
        QCOMPARE(form.combAction->itemText(0), QString("Popup icon properties window"));
        QCOMPARE(form.Action, 1);
    }

    void typingAPathAddsTheEditEntryFirst() {
        TConfig config(testpages::TempPath("opt-type.ini"));
        TfrmOptions form(config);
        QTest::keyClicks(form.editAppName, "/usr/bin/gimp");
        // Typing the path inserts the edit entry at the top, so the list grows from one item to
        // two.
        QCOMPARE(form.combAction->count(), 2);
        QCOMPARE(form.combAction->itemText(0), QString("Edit icon with gimp"));
        QCOMPARE(form.combAction->currentIndex(), 1);  // the chosen entry stays
        // Choosing index 0 and pressing OK stores action 0 together with the typed path.
        form.combActionCloseUp(0);
        form.btnOKClick();
        QCOMPARE(config.GetInteger("IconShell", "DbClickAction"), 0);
        QCOMPARE(config.GetString("IconShell", "AppName"), std::string("/usr/bin/gimp"));
    }

    void clearingThePathFallsBackToProperties() {
        TConfig config(testpages::TempPath("opt-clear.ini"));
        config.SetString("IconShell", "AppName", "/usr/bin/gimp");
        config.SetInteger("IconShell", "DbClickAction", 0);
        TfrmOptions form(config);
        QCOMPARE(form.combAction->currentIndex(), 0);
        form.editAppName->clear();
        QCOMPARE(form.combAction->count(), 1);
        form.btnOKClick();
        // With the edit entry gone, OK stores the properties action 1 and an empty path.
        QCOMPARE(config.GetInteger("IconShell", "DbClickAction"), 1);
        QCOMPARE(config.GetString("IconShell", "AppName"), std::string());
    }

    void cancelChangesNothing() {
        TConfig config(testpages::TempPath("opt-cancel.ini"));
        TfrmOptions form(config);
        form.editAppName->setText("  /opt/editor  ");
        form.ckRegFile->setChecked(true);
        // Neither the padded path nor the ticked box reaches the config when the dialog is
        // rejected.
        form.reject();
        QCOMPARE(config.GetString("IconShell", "AppName"), std::string());
        QCOMPARE(config.GetBool("IconShell", "IsRegICL"), false);
        QCOMPARE(form.size(), QSize(343, 185));
        QCOMPARE(form.windowTitle(), QString("Options"));
    }
};

QTEST_MAIN(TestOptions)
#include "tst_fOptions.moc"
