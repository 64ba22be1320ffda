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
        QTest::keyClicks(form.editorPathEdit, "/usr/bin/gimp");
        QCOMPARE(form.doubleClickCombo->count(), 2);
        QCOMPARE(form.doubleClickCombo->itemText(0), QString("Edit icon with gimp"));
        QCOMPARE(form.doubleClickCombo->currentIndex(), 1);  // the chosen entry stays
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
        QCOMPARE(form.doubleClickCombo->currentIndex(), 0);
        form.editorPathEdit->clear();
        QCOMPARE(form.doubleClickCombo->count(), 1);
        form.accept();
        QCOMPARE(config.GetInteger("IconShell", "DbClickAction"), 1);
        QCOMPARE(config.GetString("IconShell", "AppName"), std::string());
    }

    void cancelChangesNothing() {
        Settings config(testpages::TempPath("opt-cancel.ini"));
        OptionsDialog form(config);
        form.editorPathEdit->setText("  /opt/editor  ");
        form.registerFileTypeCheck->setChecked(true);
        form.reject();
        QCOMPARE(config.GetString("IconShell", "AppName"), std::string());
        QCOMPARE(config.GetBool("IconShell", "IsRegICL"), false);
        QCOMPARE(form.windowTitle(), QString("Options"));
    }
};

}  // namespace tavrin

QTEST_MAIN(tavrin::TestOptionsDialog)
#include "test_OptionsDialog.moc"
