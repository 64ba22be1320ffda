/*
 * Qt Test cases for the plug-in about form. SetKind takes a plain int and writes that kind's name
 * into lbPlugInName: 0 to 4 map to the five names and any other value to an empty label. The
 * layout test fixes the title, the 216 x 178 size, the bold heading, the 32 x 32 picture and a
 * default OK button. OK and Escape each close the form.
 */
#include "plugins/fPlugInAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestPlugInAbout : public QObject {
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
        // 9 is no kind, so the label must be left empty.
        QTest::newRow("other") << 9 << "";
    }
    void showsTheKindName() {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        // A fresh form is built for each data row, so no row sees a label set by an earlier one.
        TfrmPlugInAbout form;
        form.SetKind(kind);
        QCOMPARE(form.lbPlugInName->text(), shown);
    }

    void layout() {
        TfrmPlugInAbout form;
        QCOMPARE(form.windowTitle(), QString("About..."));
        QCOMPARE(form.size(), QSize(216, 178));
        QCOMPARE(form.Label2->text(), QString("Icon I/O Plug-ins"));
        QVERIFY(form.Label2->font().bold());
        QCOMPARE(form.Image1->pixmap().size(), QSize(32, 32));
        QCOMPARE(form.btnOK->text(), QString("&OK"));
        QVERIFY(form.btnOK->isDefault());
    }

    void okAndEscapeClose() {
        TfrmPlugInAbout form;
        form.show();
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
        // The click on OK must both accept the dialog and hide it. The form is then shown again so
        // that Escape is tested on an open form.
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(!form.isVisible());
        form.show();
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(TestPlugInAbout)
#include "test_fPlugInAbout.moc"
