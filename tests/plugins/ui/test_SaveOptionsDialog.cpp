/*
 * Tests SaveOptionsDialog from the outside: its fixed texts and list items, which tab each kind
 * shows, how a quality value is clamped and shown on slider, spin and level combo, how those three
 * controls move one another, how unknown list values fall back to the first item, what reset
 * restores for each kind, and that the Edit functions write a value back only on OK. The two
 * helpers queue a zero-delay timer before the blocking Edit call, so their lambda runs inside the
 * dialog's own modal loop and finds it as the active modal widget.
 */
#include "plugins/ui/SaveOptionsDialog.h"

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

namespace tavrin {

namespace {

// Clicks button of the modal dialog once it shows.
void ClickInModalDialog(QPushButton* SaveOptionsDialog::*button) {
    // A zero-delay timer fires only once an event loop runs, which here is the modal loop of the
    // Edit call made after this helper; queued after that call it would come too late.
    QTimer::singleShot(0, [button] {
        // When no SaveOptionsDialog is the active modal widget, the cast gives null and no click
        // is made.
        auto* form = qobject_cast<SaveOptionsDialog*>(QApplication::activeModalWidget());
        // form->*button reads the member named by the pointer-to-member, for example
        // &SaveOptionsDialog::okButton.
        if (form) QTest::mouseClick(form->*button, Qt::LeftButton);
    });
}

// Changes the first control of a modal dialog, then presses button.
template <typename Change>
void InModalDialog(Change change, QPushButton* SaveOptionsDialog::*button) {
    // change and button are captured by value because the timer runs after InModalDialog has
    // returned.
    QTimer::singleShot(0, [change, button] {
        auto* form = qobject_cast<SaveOptionsDialog*>(QApplication::activeModalWidget());
        if (!form) return;
        // The change comes before the click, so OK takes the changed value and Cancel drops it.
        change(*form);
        QTest::mouseClick(form->*button, Qt::LeftButton);
    });
}

}  // namespace

class TestSaveOptionsDialog : public QObject {
    Q_OBJECT
private slots:
    void layoutAndTexts() {
        SaveOptionsDialog form;
        // Titles and labels are compared exactly, trailing spaces included.
        QCOMPARE(form.windowTitle(), QString("Graphics Options"));
        QCOMPARE(form.pageTabs->count(), 3);
        QCOMPARE(form.pageTabs->tabText(0), QString("JPEG"));
        QCOMPARE(form.pageTabs->tabText(1), QString("PBM/PGM/PPM"));
        QCOMPARE(form.pageTabs->tabText(2), QString("TIF"));
        QCOMPARE(form.qualityBox->title(), QString("Image quality "));
        QCOMPARE(form.smallFileLabel->text(), QString("small file "));
        QCOMPARE(form.largeFileLabel->text(), QString("large file"));
        QCOMPARE(form.storeTypeBox->title(), QString("Store Type "));
        QCOMPARE(form.compressionBox->title(), QString("Tif Compression"));
        QCOMPARE(form.qualitySlider->minimum(), 0);
        QCOMPARE(form.qualitySlider->maximum(), 100);
        QCOMPARE(form.qualitySpin->maximum(), 100);
        QVERIFY(form.qualitySlider->tickPosition() != QSlider::NoTicks);
        // Gathers a combo's item texts in order, so that a whole list can be compared at once.
        auto items = [](const QComboBox* c) {
            QStringList l;
            for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
            return l;
        };
        QCOMPARE(items(form.qualityCombo), QStringList({"Low", "Medium", "High", "Maximum"}));
        QCOMPARE(items(form.storeTypeCombo), QStringList({"Text", "Binary"}));
        QCOMPARE(items(form.compressionCombo), QStringList({"NONE", "JPEG"}));
        QCOMPARE(form.resetButton->text(), QString("&Reset"));
        QCOMPARE(form.okButton->text(), QString("&OK"));
        QCOMPARE(form.cancelButton->text(), QString("&Cancel"));
        // As the default button, OK is the one Enter presses.
        QVERIFY(form.okButton->isDefault());
    }

    void kindShowsOnlyItsPage_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        // Each row's kind is also the index of the tab it should leave visible.
        QTest::newRow("jpeg") << 0 << "JPEG Export Options";
        QTest::newRow("pnm") << 1 << "PBM/PGM/PPM Export Options";
        QTest::newRow("tif") << 2 << "TIF Export Options";
    }
    void kindShowsOnlyItsPage() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        SaveOptionsDialog form;
        // The cast relies on OptionsKind 0, 1 and 2 being Jpeg, Pnm and Tif, the same order as the
        // tabs.
        form.SetKind(static_cast<OptionsKind>(kind));
        QCOMPARE(form.windowTitle(), caption);
        // Only the tab of the kind stays visible; with kind 1, tabs 0 and 2 are hidden and tab 1
        // is shown and current.
        for (int page = 0; page < 3; ++page) QCOMPARE(form.pageTabs->isTabVisible(page), page == kind);
        QCOMPARE(form.pageTabs->currentIndex(), kind);
    }

    void qualityControlsAgree_data() {
        QTest::addColumn<unsigned>("value");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("level");
        // The rows mark the band edges: 0 to 30 is Low, 31 to 50 Medium, 51 to 80 High, 81 and up
        // Maximum.
        QTest::newRow("0") << 0u << 0 << "Low";
        QTest::newRow("30") << 30u << 30 << "Low";
        QTest::newRow("31") << 31u << 31 << "Medium";
        QTest::newRow("50") << 50u << 50 << "Medium";
        QTest::newRow("51") << 51u << 51 << "High";
        QTest::newRow("80") << 80u << 80 << "High";
        QTest::newRow("81") << 81u << 81 << "Maximum";
        // Values above 100 are expected to come back as 100 on every control.
        QTest::newRow("250") << 250u << 100 << "Maximum";
        // static_cast<unsigned>(-1) is the largest unsigned value; it must clamp to 100 rather
        // than turn negative when read back as int.
        QTest::newRow("-1") << static_cast<unsigned>(-1) << 100 << "Maximum";
    }
    void qualityControlsAgree() {
        QFETCH(unsigned, value);
        QFETCH(int, shown);
        QFETCH(QString, level);
        SaveOptionsDialog form;
        form.SetQuality(value);
        QCOMPARE(form.GetQuality(), shown);
        QCOMPARE(form.qualitySlider->value(), shown);
        QCOMPARE(form.qualitySpin->value(), shown);
        QCOMPARE(form.qualityCombo->currentText(), level);
    }

    void eachQualityControlMovesTheOthers() {
        SaveOptionsDialog form;
        // 45 lies in the 31 to 50 band, so the spin follows to 45 and the combo to Medium.
        form.qualitySlider->setValue(45);
        QCOMPARE(form.qualitySpin->value(), 45);
        QCOMPARE(form.qualityCombo->currentText(), QString("Medium"));
        form.qualitySpin->setValue(90);
        QCOMPARE(form.qualitySlider->value(), 90);
        QCOMPARE(form.qualityCombo->currentText(), QString("Maximum"));
        const int levels[] = {30, 50, 80, 100};
        for (int i = 0; i < 4; ++i) {
            // setCurrentIndex does not emit activated, which Qt emits only for user choices, so
            // the test emits it itself; index i must then set the top of its band: 30, 50, 80 or
            // 100.
            form.qualityCombo->setCurrentIndex(i);
            emit form.qualityCombo->activated(i);
            QCOMPARE(form.GetQuality(), levels[i]);
            QCOMPARE(form.qualitySpin->value(), levels[i]);
        }
    }

    void listsMapToValues() {
        SaveOptionsDialog form;
        form.SetStoredType(1);
        QCOMPARE(form.storeTypeCombo->currentText(), QString("Binary"));
        QCOMPARE(form.GetStoredType(), 1);
        // 7 names no item of Text or Binary, so the dialog falls back to index 0.
        form.SetStoredType(7);
        QCOMPARE(form.storeTypeCombo->currentText(), QString("Text"));
        QCOMPARE(form.GetStoredType(), 0);
        form.SetCompression(1);
        QCOMPARE(form.compressionCombo->currentText(), QString("JPEG"));
        QCOMPARE(form.GetCompression(), 1);
        // A negative compression falls back to item 0, NONE.
        form.SetCompression(-3);
        QCOMPARE(form.GetCompression(), 0);
    }

    // Reset restores defaults only on the page of the current kind; the other pages keep their
    // values.
    void resetTouchesOnlyThePageOfTheKind() {
        SaveOptionsDialog form;
        form.SetQuality(20);
        form.SetStoredType(1);
        form.SetCompression(1);

        form.SetKind(OptionsKind::Tif);
        QTest::mouseClick(form.resetButton, Qt::LeftButton);
        QCOMPARE(form.compressionCombo->currentText(), QString("NONE"));
        QCOMPARE(form.GetQuality(), 20);
        QCOMPARE(form.GetStoredType(), 1);

        form.SetKind(OptionsKind::Pnm);
        QTest::mouseClick(form.resetButton, Qt::LeftButton);
        QCOMPARE(form.storeTypeCombo->currentText(), QString("Text"));
        QCOMPARE(form.GetQuality(), 20);

        form.SetKind(OptionsKind::Jpeg);
        QTest::mouseClick(form.resetButton, Qt::LeftButton);
        // The JPEG default is 75, inside the 51 to 80 band, hence High.
        QCOMPARE(form.GetQuality(), 75);
        QCOMPARE(form.qualityCombo->currentText(), QString("High"));
    }

    // Each Edit function returns true and writes the dialog's value back on OK, and returns false
    // leaving the variable alone on Cancel.
    void editTakesTheValueOnlyWithOk() {
        int quality = 42;
        InModalDialog([](SaveOptionsDialog& f) { f.qualitySlider->setValue(64); }, &SaveOptionsDialog::okButton);
        QVERIFY(EditJpegOptions(quality));
        QCOMPARE(quality, 64);

        InModalDialog([](SaveOptionsDialog& f) { f.qualitySlider->setValue(10); }, &SaveOptionsDialog::cancelButton);
        QVERIFY(!EditJpegOptions(quality));
        QCOMPARE(quality, 64);

        int quality300 = 300;
        ClickInModalDialog(&SaveOptionsDialog::okButton);
        // Even with no change, 300 comes back as 100 because the dialog clamps the value it is
        // given.
        QVERIFY(EditJpegOptions(quality300));
        QCOMPARE(quality300, 100);

        int storedType = 0;
        InModalDialog([](SaveOptionsDialog& f) { f.storeTypeCombo->setCurrentIndex(1); }, &SaveOptionsDialog::okButton);
        QVERIFY(EditPnmOptions(storedType));
        QCOMPARE(storedType, 1);

        int compression = 1;
        InModalDialog(
            [](SaveOptionsDialog& f) {
                // Checks that EditTiffOptions opened the Tif kind with the passed compression
                // before reset sets it back to NONE, which is 0.
                QCOMPARE(f.windowTitle(), QString("TIF Export Options"));
                QCOMPARE(f.GetCompression(), 1);
                f.resetButton->click();
            },
            &SaveOptionsDialog::okButton);
        QVERIFY(EditTiffOptions(compression));
        QCOMPARE(compression, 0);
    }
};

}  // namespace tavrin

// QTEST_MAIN creates the QApplication and runs each private slot in declaration order, with each
// _data slot feeding its test's rows.
QTEST_MAIN(tavrin::TestSaveOptionsDialog)
#include "test_SaveOptionsDialog.moc"
