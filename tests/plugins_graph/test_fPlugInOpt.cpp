/*
 * Tests the graphics options dialog TfrmPlugInOpt with Qt Test. It checks the dialog's fixed
 * layout and texts, and how SetKind shows one page and sets the caption. It checks how the quality
 * slider, spin box and level list keep each other in step and clamp values, and how Reset changes
 * only the shown page. The Edit*Options functions show the dialog modally and block, so each test
 * first queues a zero-delay timer. The timer fires inside the modal event loop, finds the active
 * modal dialog, optionally changes it and clicks a button. QTEST_MAIN creates the application and
 * runs every private slot as a test.
 */
#include "plugins/fPlugInOpt.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Clicks button of the modal dialog once it shows.
void ClickInModalDialog(QPushButton* TfrmPlugInOpt::*button) {
    // A zero-delay single shot runs once the event loop turns, which happens inside the modal
    // dialog that the next call opens.
    QTimer::singleShot(0, [button] {
        // qobject_cast gives null when the active modal widget is not this dialog; then nothing is
        // clicked.
        auto* form = qobject_cast<TfrmPlugInOpt*>(QApplication::activeModalWidget());
        // The member pointer selects which of the dialog's buttons receives the click.
        if (form) QTest::mouseClick(form->*button, Qt::LeftButton);
    });
}

// Changes the first control of a modal dialog, then presses button.
template <typename Change>
void InModalDialog(Change change, QPushButton* TfrmPlugInOpt::*button) {
    // The change callable is copied into the timer lambda, so it outlives the caller's argument.
    QTimer::singleShot(0, [change, button] {
        auto* form = qobject_cast<TfrmPlugInOpt*>(QApplication::activeModalWidget());
        if (!form) return;
        change(*form);
        QTest::mouseClick(form->*button, Qt::LeftButton);
    });
}

}  // namespace

class TestPlugInOpt : public QObject {
    Q_OBJECT
private slots:
    void layoutAndTexts() {
        TfrmPlugInOpt form;
        QCOMPARE(form.windowTitle(), QString("Graphics Options"));
        // The dialog has a fixed size of 303x216.
        QCOMPARE(form.size(), QSize(303, 216));
        QCOMPARE(form.PageControl1->count(), 3);
        QCOMPARE(form.PageControl1->tabText(0), QString("JPEG"));
        QCOMPARE(form.PageControl1->tabText(1), QString("PBM/PGM/PPM"));
        QCOMPARE(form.PageControl1->tabText(2), QString("TIF"));
        QCOMPARE(form.GroupBox1->title(), QString("Image quality "));
        QCOMPARE(form.Label1->text(), QString("small file "));
        QCOMPARE(form.Label2->text(), QString("large file"));
        QCOMPARE(form.GroupBox2->title(), QString("Store Type "));
        QCOMPARE(form.GroupBox3->title(), QString("Tif Compression"));
        // The slider and the spin box both cover quality 0 to 100.
        QCOMPARE(form.sliderQuality->minimum(), 0);
        QCOMPARE(form.sliderQuality->maximum(), 100);
        QCOMPARE(form.editQuality->maximum(), 100);
        QVERIFY(form.sliderQuality->tickPosition() != QSlider::NoTicks);
        auto items = [](const QComboBox* c) {
            QStringList l;
            for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
            return l;
        };
        QCOMPARE(items(form.combQuality), QStringList({"Low", "Medium", "High", "Maximum"}));
        QCOMPARE(items(form.combCompress), QStringList({"Text", "Binary"}));
        QCOMPARE(items(form.combTifComp), QStringList({"NONE", "JPEG"}));
        QCOMPARE(form.btnReset->text(), QString("&Reset"));
        QCOMPARE(form.btnOK->text(), QString("&OK"));
        QCOMPARE(form.btnCancel->text(), QString("&Cancel"));
        // OK is the default button, so Enter accepts the dialog.
        QVERIFY(form.btnOK->isDefault());
    }

    void kindShowsOnlyItsPage_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("jpeg") << 0 << "JPEG Export Options";
        QTest::newRow("pnm") << 1 << "PBM/PGM/PPM Export Options";
        QTest::newRow("tif") << 2 << "TIF Export Options";
    }
    void kindShowsOnlyItsPage() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        TfrmPlugInOpt form;
        form.SetKind(kind);
        QCOMPARE(form.windowTitle(), caption);
        // Only the tab of the given kind is visible, and it is the current one.
        for (int page = 0; page < 3; ++page) QCOMPARE(form.PageControl1->isTabVisible(page), page == kind);
        QCOMPARE(form.PageControl1->currentIndex(), kind);
    }

    void qualityControlsAgree_data() {
        // The value is unsigned, so the -1 row becomes the largest unsigned value and must clamp
        // to 100.
        QTest::addColumn<unsigned>("value");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("level");
        // The levels are bands: 0 to 30 Low, 31 to 50 Medium, 51 to 80 High, and 81 and above
        // Maximum.
        QTest::newRow("0") << 0u << 0 << "Low";
        QTest::newRow("30") << 30u << 30 << "Low";
        QTest::newRow("31") << 31u << 31 << "Medium";
        QTest::newRow("50") << 50u << 50 << "Medium";
        QTest::newRow("51") << 51u << 51 << "High";
        QTest::newRow("80") << 80u << 80 << "High";
        QTest::newRow("81") << 81u << 81 << "Maximum";
        QTest::newRow("250") << 250u << 100 << "Maximum";
        QTest::newRow("-1") << static_cast<unsigned>(-1) << 100 << "Maximum";
    }
    void qualityControlsAgree() {
        QFETCH(unsigned, value);
        QFETCH(int, shown);
        QFETCH(QString, level);
        TfrmPlugInOpt form;
        form.SetQuality(value);
        QCOMPARE(form.GetQuality(), shown);
        QCOMPARE(form.sliderQuality->value(), shown);
        QCOMPARE(form.editQuality->value(), shown);
        QCOMPARE(form.combQuality->currentText(), level);
    }

    void eachQualityControlMovesTheOthers() {
        TfrmPlugInOpt form;
        // Moving the slider moves the spin box and picks the matching level.
        form.sliderQuality->setValue(45);
        QCOMPARE(form.editQuality->value(), 45);
        QCOMPARE(form.combQuality->currentText(), QString("Medium"));
        form.editQuality->setValue(90);
        QCOMPARE(form.sliderQuality->value(), 90);
        QCOMPARE(form.combQuality->currentText(), QString("Maximum"));
        const int levels[] = {30, 50, 80, 100};
        for (int i = 0; i < 4; ++i) {
            form.combQuality->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, which Qt sends only for user choices, so
            // the test emits it. Each level sets the top of its band: 30, 50, 80 or 100.
            emit form.combQuality->activated(i);
            QCOMPARE(form.GetQuality(), levels[i]);
            QCOMPARE(form.editQuality->value(), levels[i]);
        }
    }

    void listsMapToValues() {
        TfrmPlugInOpt form;
        form.SetStoredType(1);
        QCOMPARE(form.combCompress->currentText(), QString("Binary"));
        QCOMPARE(form.GetStoredType(), 1);
        // An out-of-range stored type such as 7 falls back to Text (0); a compression of -3
        // likewise reads back as 0.
        form.SetStoredType(7);
        QCOMPARE(form.combCompress->currentText(), QString("Text"));
        QCOMPARE(form.GetStoredType(), 0);
        form.SetCompression(1);
        QCOMPARE(form.combTifComp->currentText(), QString("JPEG"));
        QCOMPARE(form.GetCompression(), 1);
        form.SetCompression(-3);
        QCOMPARE(form.GetCompression(), 0);
    }

    void resetTouchesOnlyThePageOfTheKind() {
        TfrmPlugInOpt form;
        form.SetQuality(20);
        form.SetStoredType(1);
        form.SetCompression(1);

        // Reset on the TIF page only sets compression to NONE; quality and stored type keep their
        // values.
        form.SetKind(2);
        QTest::mouseClick(form.btnReset, Qt::LeftButton);
        QCOMPARE(form.combTifComp->currentText(), QString("NONE"));
        QCOMPARE(form.GetQuality(), 20);
        QCOMPARE(form.GetStoredType(), 1);

        form.SetKind(1);
        QTest::mouseClick(form.btnReset, Qt::LeftButton);
        QCOMPARE(form.combCompress->currentText(), QString("Text"));
        QCOMPARE(form.GetQuality(), 20);

        form.SetKind(0);
        QTest::mouseClick(form.btnReset, Qt::LeftButton);
        // The JPEG reset restores 75, which falls in the High band.
        QCOMPARE(form.GetQuality(), 75);
        QCOMPARE(form.combQuality->currentText(), QString("High"));
    }

    void editTakesTheValueOnlyWithOk() {
        int quality = 42;
        InModalDialog([](TfrmPlugInOpt& f) { f.sliderQuality->setValue(64); }, &TfrmPlugInOpt::btnOK);
        // On OK, EditJpegOptions returns true and writes the dialog's value back.
        QVERIFY(EditJpegOptions(quality));
        QCOMPARE(quality, 64);

        InModalDialog([](TfrmPlugInOpt& f) { f.sliderQuality->setValue(10); }, &TfrmPlugInOpt::btnCancel);
        // On Cancel it returns false and leaves the variable at 64.
        QVERIFY(!EditJpegOptions(quality));
        QCOMPARE(quality, 64);

        int quality300 = 300;
        ClickInModalDialog(&TfrmPlugInOpt::btnOK);
        QVERIFY(EditJpegOptions(quality300));
        // 300 comes back as 100 after an unchanged OK, so the incoming value is clamped when the
        // dialog is filled.
        QCOMPARE(quality300, 100);

        int storedType = 0;
        InModalDialog([](TfrmPlugInOpt& f) { f.combCompress->setCurrentIndex(1); }, &TfrmPlugInOpt::btnOK);
        QVERIFY(EditPnmOptions(storedType));
        QCOMPARE(storedType, 1);

        int compression = 1;
        InModalDialog(
            [](TfrmPlugInOpt& f) {
                // The TIF dialog opens with the incoming value 1; Reset then OK returns 0.
                QCOMPARE(f.windowTitle(), QString("TIF Export Options"));
                QCOMPARE(f.GetCompression(), 1);
                f.btnReset->click();
            },
            &TfrmPlugInOpt::btnOK);
        QVERIFY(EditTiffOptions(compression));
        QCOMPARE(compression, 0);
    }
};

QTEST_MAIN(TestPlugInOpt)
#include "test_fPlugInOpt.moc"
