// The screen capture on a real X server: each style of the dialog driven
// through its overlays with the mouse, the pixels of the capture compared
// with a known pattern that another process shows on the screen, and the
// importer's answers when the dialog is cancelled or used.

#include "model/Icon.h"
#include "imaging/BitmapPages.h"
#include "plugins/ui/CaptureOverlay.h"
#include "plugins/ui/ScreenGrab.h"
#include "plugins/ui/X11Windows.h"
#include "plugins/ui/WindowPickOverlay.h"
#include "plugins/ui/IconSquareOverlay.h"
#include "plugins/ui/PluginDialogs.h"
#include "plugins/ui/ScreenCaptureDialog.h"
#include "plugins/ScreenCaptureImporter.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>

namespace tavrin {

namespace {

// The pattern: four quadrants of pure colours.
QRgb PatternColour(int x, int y, QSize size) {
    // Halves the size into quadrants: for 48 x 48, x from 24 is right and y from 24 is bottom.
    // Index bottom*2 + right gives red top left, green top right, blue bottom left, yellow bottom
    // right.
    const bool right = x >= size.width() / 2, bottom = y >= size.height() / 2;
    static constexpr QRgb kColours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    return kColours[(bottom ? 2 : 0) + (right ? 1 : 0)];
}

class PatternWindow : public QWidget {
public:
    explicit PatternWindow(QRect where)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint) {
        setGeometry(where);
    }

protected:
    // Paints every pixel from PatternColour in window coordinates, which is what Differences
    // compares a capture against.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) {
                painter.setPen(QColor(PatternColour(x, y, size())));
                painter.drawPoint(x, y);
            }
    }
};

// "--pattern x y w h": this program shows the pattern until it is killed.
int ShowPattern(int argc, char** argv) {
    QApplication app(argc, argv);
    // argv[2] to argv[5] are x, y, width and height; main only comes here with exactly six
    // arguments.
    PatternWindow window(QRect(std::stoi(argv[2]), std::stoi(argv[3]), std::stoi(argv[4]), std::stoi(argv[5])));
    window.show();
    return QApplication::exec();
}

// Counts pixels whose RGB differs from the pattern, with alpha masked out by 0xFFFFFF; offset
// turns image coordinates into pattern coordinates, and the default puts the image's top left at
// the pattern's top left.
int Differences(const QImage& image, QSize pattern, QPoint offset = {}) {
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (PatternColour(x + offset.x(), y + offset.y(), pattern) & 0xFFFFFF))
                ++wrong;
    return wrong;
}

// The dialog with its message boxes recorded and its overlays driven by
// scripts, one per overlay shown.
class ScriptedCaptureDialog : public ScreenCaptureDialog {
public:
    // Shorter than the default of 800 that enablingFollowsStyleAndSize checks.
    ScriptedCaptureDialog() { Delay = 200; }

    QStringList messages;
    int overlaysShown = 0;
    // Each overlay shown takes the next script from the front; once the queue is empty, overlays
    // run with no script.
    std::deque<std::function<void(CaptureOverlay&)>> scripts;

protected:
    // Recorded instead of shown, so no message box waits for a click during the test.
    void ShowInformation(const QString& text) override { messages << text; }
    int RunOverlay(CaptureOverlay& overlay) override {
        ++overlaysShown;
        if (!scripts.empty()) {
            // The script is taken off before the overlay runs, so an overlay shown again gets the
            // next script.
            auto script = std::move(scripts.front());
            scripts.pop_front();
            // With the overlay as context, the timer fires inside the modal run of the base
            // RunOverlay and is dropped if the overlay is destroyed first.
            QTimer::singleShot(0, &overlay, [&overlay, script] {
                // Waits until the overlay is mapped, plus 50 ms, so that the scripted mouse events
                // reach a window on screen.
                if (!QTest::qWaitForWindowExposed(&overlay)) qWarning("overlay not shown");
                QTest::qWait(50);
                script(overlay);
                if (overlay.isVisible()) overlay.reject();  // a failed script leaves nothing hanging
            });
        }
        return ScreenCaptureDialog::RunOverlay(overlay);
    }
};

// Press, move and release in overlay coordinates make one drag from from to to.
void Drag(CaptureOverlay& overlay, QPoint from, QPoint to) {
    QTest::mousePress(&overlay, Qt::LeftButton, {}, from);
    QTest::mouseMove(&overlay, to);
    QTest::mouseRelease(&overlay, Qt::LeftButton, {}, to);
}

}  // namespace

class TestScreenCaptureDialog : public QObject {
    Q_OBJECT

    QProcess pattern_;
    QRect patternRect_;

    // Shows the pattern at where (from another process, so that it stays
    // when the dialog hides this program's windows) and waits until the
    // screen shows it.
    void ShowPatternAt(QRect where) {
        // Stops any pattern still running, so only one pattern window is on screen.
        StopPattern();
        patternRect_ = where;
        // Starts this same test program with --pattern; main sends such a run to ShowPattern.
        pattern_.start(QCoreApplication::applicationFilePath(),
                       {"--pattern", QString::number(where.x()), QString::number(where.y()),
                        QString::number(where.width()), QString::number(where.height())});
        QVERIFY(pattern_.waitForStarted());
        // Right and bottom are left plus width and top plus height; for 100, 200, 48 x 48 this
        // gives 100, 200, 148, 248.
        const CaptureRect rect{where.left(), where.top(), where.left() + where.width(), where.top() + where.height()};
        // Retries for up to 15000 ms, because the other process needs time to start and map its
        // window before the screen shows the pattern.
        QTRY_COMPARE_WITH_TIMEOUT(Differences(CaptureScreenRect(rect).Image(), where.size()), 0, 15000);
    }
    void StopPattern() {
        if (pattern_.state() == QProcess::NotRunning) return;
        pattern_.kill();
        pattern_.waitForFinished();
    }

private slots:
    void init() {
        const QString test = QTest::currentTestFunction();
        // These two tests run without an X server; every other test skips when there is none and
        // needs the 1024 x 768 screen its sizes assume.
        if (test == "noticeWithoutX11" || test == "enablingFollowsStyleAndSize") return;
        if (QGuiApplication::platformName() != "xcb") QSKIP("needs an X server (run_on_xvfb.sh)");
        QCOMPARE(ScreenPixelSize(), QSize(1024, 768));
    }
    // Kills the pattern after each test so it does not cover the screen in the next one.
    void cleanup() { StopPattern(); }

    void desktopGivesTheWholeScreenAndA128Icon() {
        ScriptedCaptureDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.SetStyle(CaptureStyle::Desktop);
        // Desktop style takes the whole screen with no overlay at all.
        dialog.Capture();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QSize(dialog.Captured.Width(), dialog.Captured.Height()), QSize(1024, 768));
        QCOMPARE(dialog.overlaysShown, 0);
        Icon icon;
        // A 1024 x 768 capture becomes a 128-wide page; biHeight 256 is twice 128, the image and
        // mask heights together as in icon page headers.
        AddFromBitmap(icon, dialog.Captured, false, 0, 0);
        QCOMPARE(icon.PageFormat(0).biWidth, 128);
        QCOMPARE(icon.PageFormat(0).biHeight, 256);
    }

    void iconSquareIsCapturedWhereThePointerIs() {
        ShowPatternAt(QRect(100, 200, 48, 48));
        ScriptedCaptureDialog dialog;
        dialog.SetStyle(CaptureStyle::Icon);
        dialog.iconSizeCombo->setCurrentIndex(3);  // "48 X 48"
        dialog.scripts.push_back([](CaptureOverlay& overlay) {
            auto& square = static_cast<IconSquareOverlay&>(overlay);
            QCOMPARE(QSize(square.IconWidth, square.IconHeight), QSize(48, 48));
            // The square's top left follows the pointer, so at 100, 200 it covers the pattern
            // window exactly.
            QTest::mouseMove(&square, QPoint(100, 200));
            QTRY_VERIFY(square.RectShown);
            // Releasing the button alone, with no press, picks the square.
            QTest::mouseRelease(&square, Qt::LeftButton, {}, QPoint(100, 200));
        });
        dialog.Capture();
        QCOMPARE(dialog.overlaysShown, 1);
        QVERIFY(dialog.messages.isEmpty());
        const QImage captured = dialog.Captured.Image();
        QCOMPARE(captured.size(), QSize(48, 48));
        // The live screen, without the focus rectangle the overlay showed.
        QCOMPARE(Differences(captured, {48, 48}), 0);
    }

    void refusedCustomSizeCapturesNothing() {
        ScriptedCaptureDialog dialog;
        dialog.SetStyle(CaptureStyle::Icon);
        dialog.iconSizeCombo->setCurrentIndex(8);  // "Custom"
        QVERIFY(dialog.widthSpin->isEnabled());
        // 130 as if typed past the spin box's range.
        dialog.heightSpin->setMaximum(999);
        dialog.widthSpin->setValue(20);
        dialog.heightSpin->setValue(130);
        dialog.Capture();
        QCOMPARE(dialog.overlaysShown, 0);
        QVERIFY(dialog.Captured.Empty());
        // The dialog is accepted although Captured stays empty.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));  // closes with OK all the same
    }

    void reversedAreaIsRefusedAndTheOverlayComesBack() {
        ShowPatternAt(QRect(200, 300, 60, 40));
        ScriptedCaptureDialog dialog;
        dialog.SetStyle(CaptureStyle::Area);
        // The first drag runs right to left, a reversed rectangle, and is refused with a message;
        // the second, from 200, 300 to 260, 340, gives the 60 x 40 pattern.
        dialog.scripts.push_back([](CaptureOverlay& overlay) { Drag(overlay, {300, 300}, {200, 350}); });
        dialog.scripts.push_back([](CaptureOverlay& overlay) { Drag(overlay, {200, 300}, {260, 340}); });
        dialog.Capture();
        QCOMPARE(dialog.messages, QStringList{"Error selecting rectangle, try again!"});
        QCOMPARE(dialog.overlaysShown, 2);
        QCOMPARE(dialog.Captured.Image().size(), QSize(60, 40));
        QCOMPARE(Differences(dialog.Captured.Image(), {60, 40}), 0);
    }

    void windowUnderThePointerIsOutlinedAndCaptured() {
        const QRect where(500, 100, 60, 40);
        ShowPatternAt(where);
        ScriptedCaptureDialog dialog;
        dialog.SetStyle(CaptureStyle::Window);
        QVERIFY(dialog.captureButton->isEnabled());
        QVERIFY(!dialog.noticeLabel->isVisibleTo(&dialog));
        dialog.scripts.push_back([where](CaptureOverlay& overlay) {
            auto& pick = static_cast<WindowPickOverlay&>(overlay);
            QTest::mouseMove(&pick, QPoint(530, 120));
            // The first outline waits for the timer.
            QTRY_VERIFY_WITH_TIMEOUT(pick.Highlighted >= 0, 3000);
            QCOMPARE(pick.Windows[size_t(pick.Highlighted)].Rect.ToQRect(), where);
            // Once something is outlined the outline follows the pointer at once.
            QTest::mouseMove(&pick, QPoint(20, 20));
            // At 20, 20, outside the pattern window, the window found is one covering the whole
            // 1024 x 768 screen.
            QTRY_COMPARE(pick.Windows[size_t(pick.Highlighted)].Rect.ToQRect(), QRect(0, 0, 1024, 768));
            QTest::mouseMove(&pick, QPoint(530, 120));
            QTRY_COMPARE(pick.Windows[size_t(pick.Highlighted)].Rect.ToQRect(), where);
            // Releasing over the pattern window picks it, and the capture is that window's
            // rectangle.
            QTest::mouseRelease(&pick, Qt::LeftButton, {}, QPoint(530, 120));
        });
        dialog.Capture();
        QCOMPARE(dialog.Captured.Image().size(), where.size());
        QCOMPARE(Differences(dialog.Captured.Image(), where.size()), 0);
    }

    void importerRunsTheDialogOrReportsTheCancel() {
        PluginDialogs dialogs;
        ScreenCaptureImporter importer;
        importer.SetUserInterface(&dialogs);
        // Cancel, by its button or by Escape.
        for (const bool byKey : {false, true}) {
            // Set before the blocking ReadPage; after 300 ms the importer's dialog is the active
            // modal widget.
            QTimer::singleShot(300, [byKey] {
                auto* dialog = qobject_cast<ScreenCaptureDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr) return;
                if (byKey)
                    QTest::keyClick(dialog, Qt::Key_Escape);
                else
                    QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
            });
            QVERIFY_THROWS_EXCEPTION(CaptureCanceled, importer.ReadPage("", 0, {}));
        }

        // Capture: the dialog hides while it copies the screen, then closes.
        QTimer::singleShot(300, [] {
            if (auto* dialog = qobject_cast<ScreenCaptureDialog*>(QApplication::activeModalWidget())) {
                // A shorter delay before the dialog hides and copies the screen.
                dialog->Delay = 100;
                QTest::mouseClick(dialog->captureButton, Qt::LeftButton);
            }
        });
        // With the default Desktop style, ReadPage returns the whole 1024 x 768 screen.
        const Bitmap bitmap = importer.ReadPage("", 0, {});
        QCOMPARE(QSize(bitmap.Width(), bitmap.Height()), QSize(1024, 768));
    }

    void noticeWithoutX11() {
        // Where X11 windows are available the notice never shows, so there is nothing to test.
        if (X11WindowsAvailable()) QSKIP("this desktop has X11 windows");
        ScreenCaptureDialog dialog;
        dialog.SetStyle(CaptureStyle::Window);
        // Window style without X11 shows the notice and disables capture; Desktop style hides the
        // notice and enables capture again.
        QVERIFY(dialog.noticeLabel->isVisibleTo(&dialog));
        QVERIFY(dialog.noticeLabel->text().contains("cannot be picked"));
        QVERIFY(!dialog.captureButton->isEnabled());
        dialog.SetStyle(CaptureStyle::Desktop);
        QVERIFY(!dialog.noticeLabel->isVisibleTo(&dialog));
        QVERIFY(dialog.captureButton->isEnabled());
    }

    void enablingFollowsStyleAndSize() {
        ScreenCaptureDialog dialog;
        QCOMPARE(dialog.windowTitle(), QString("Screen Capture"));
        QCOMPARE(dialog.Delay, 800);
        QVERIFY(dialog.Style() == CaptureStyle::Desktop);
        QCOMPARE(dialog.iconSizeCombo->currentText(), QString("32 X 32"));
        struct Case {
            CaptureStyle style;
            // item is the size combo index; size says whether the combo should be enabled, custom
            // whether both spins should be.
            int item;
            bool size, custom;
        };
        for (const Case c : {Case{CaptureStyle::Desktop, 8, false, false}, Case{CaptureStyle::Area, 2, false, false},
                             Case{CaptureStyle::Icon, 2, true, false}, Case{CaptureStyle::Icon, 8, true, true}}) {
            dialog.iconSizeCombo->setCurrentIndex(c.item);
            dialog.SetStyle(c.style);
            QCOMPARE(dialog.iconSizeCombo->isEnabled(), c.size);
            QCOMPARE(dialog.widthSpin->isEnabled(), c.custom);
            QCOMPARE(dialog.heightSpin->isEnabled(), c.custom);
        }
    }
};

}  // namespace tavrin

using namespace tavrin;

int main(int argc, char** argv) {
    // A run started by ShowPatternAt has exactly five arguments after the program name.
    if (argc == 6 && std::string(argv[1]) == "--pattern") return ShowPattern(argc, argv);
    QApplication app(argc, argv);
    TestScreenCaptureDialog test;
    // qExec runs the private slots, with init before and cleanup after each one.
    return QTest::qExec(&test, argc, argv);
}

#include "test_ScreenCaptureDialog.moc"
