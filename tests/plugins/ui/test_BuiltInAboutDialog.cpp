/*
 * Qt Test cases for the built-in about dialog, the same checks as for the older about form.
 * SetKind here takes a PluginKind, so each int data row is cast to it, including 9, which is no
 * kind and must give an empty label. The layout test checks the title, the bold heading, the 32 x
 * 32 picture and a default OK button, but not the window size. OK and Escape each close the
 * dialog.
 */
#include "plugins/ui/BuiltInAboutDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tavrin {

class TestBuiltInAboutDialog : public QObject {
    Q_OBJECT
private slots:
    void showsTheKindName_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("apps") << 0 << "Application & Library";
        QTest::newRow("icl") << 1 << "Windows Icon Library";
        QTest::newRow("icon") << 2 << "Icon";
        QTest::newRow("graphics") << 3 << "Graphics";
        QTest::newRow("capture") << 4 << "Screen Capture";
        QTest::newRow("other") << 9 << "";
    }
    void showsTheKindName() {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        BuiltInAboutDialog form;
        // The cast lets out-of-range numbers reach SetKind just as the older form's int argument
        // does.
        form.SetKind(static_cast<PluginKind>(kind));
        QCOMPARE(form.pluginNameLabel->text(), shown);
    }

    void layout() {
        BuiltInAboutDialog form;
        QCOMPARE(form.windowTitle(), QString("About..."));
        QCOMPARE(form.titleLabel->text(), QString("Icon I/O Plug-ins"));
        QVERIFY(form.titleLabel->font().bold());
        QCOMPARE(form.pictureImage->pixmap().size(), QSize(32, 32));
        QCOMPARE(form.okButton->text(), QString("&OK"));
        QVERIFY(form.okButton->isDefault());
    }

    void okAndEscapeClose() {
        BuiltInAboutDialog form;
        form.show();
        QTest::mouseClick(form.okButton, Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(!form.isVisible());
        // The dialog is shown again after OK closed it, so that Escape is checked on a visible
        // dialog.
        form.show();
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }
};

}  // namespace tavrin

QTEST_MAIN(tavrin::TestBuiltInAboutDialog)
#include "test_BuiltInAboutDialog.moc"
