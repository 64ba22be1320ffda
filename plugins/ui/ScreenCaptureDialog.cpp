/*
 * Runs the screen capture. The user picks a style and, for icons, a size; Capture then hides the
 * program's windows, waits, and either copies the screen or opens an overlay on a frozen copy to
 * choose a region or window. The grab lands in Captured, which RunScreenCaptureDialog copies to
 * the caller's bitmap when the dialog is accepted. Windows hidden for the grab are recorded in
 * hidden_ and shown again by ComeBack. The Capture button is disabled when the screen cannot be
 * copied or, for window picking, the window tree cannot be read.
 */
#include "ScreenCaptureDialog.h"

#include "plugins/CaptureRules.h"
#include "ScreenGrab.h"
#include "X11Windows.h"
#include "AreaOverlay.h"
#include "WindowPickOverlay.h"
#include "IconSquareOverlay.h"
#include "plugins/ScreenCaptureImporter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The dialog's class is the translation context, so tr() inside ScreenCaptureDialog finds these
// texts.
constexpr const char* kRetryMessage =
    QT_TRANSLATE_NOOP("tavrin::ScreenCaptureDialog", "Error selecting rectangle, try again!");
constexpr const char* kNoWindowPicking = QT_TRANSLATE_NOOP(
    "tavrin::ScreenCaptureDialog",
    "This desktop does not let programs see its windows (there is no X11 server), so a window or control "
    "cannot be picked.");
constexpr const char* kNoScreenCopy = QT_TRANSLATE_NOOP(
    "tavrin::ScreenCaptureDialog",
    "This desktop does not let programs copy the screen. Start the program on X11 (QT_QPA_PLATFORM=xcb) "
    "to capture.");

}  // namespace

ScreenCaptureDialog::ScreenCaptureDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Screen Capture"));
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    setFont(font);

    styleBox = new QGroupBox(tr("Capture Style"), this);
    auto* styleLayout = new QVBoxLayout(styleBox);
    styles_ = new QButtonGroup(this);
    const char* const styleNames[] = {QT_TR_NOOP("Desktop"), QT_TR_NOOP("Area"), QT_TR_NOOP("Window or Control"),
                                      QT_TR_NOOP("Icon")};
    // Button ids 0 to 3 follow this list and are cast to CaptureStyle by Style and SetStyle, so
    // the names must stay in the enum's order.
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(tr(styleNames[i]), styleBox);
        styleLayout->addWidget(item);
        styles_->addButton(item, i);
        styleButtons[static_cast<size_t>(i)] = item;
    }
    connect(styles_, &QButtonGroup::idClicked, this, &ScreenCaptureDialog::ShowStyleControls);

    captureButton = new QPushButton(tr("&Capture"), this);
    captureButton->setDefault(true);
    connect(captureButton, &QPushButton::clicked, this, &ScreenCaptureDialog::Capture);
    cancelButton = new QPushButton(tr("Cancel"), this);  // Escape presses it as well, as in any dialog
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    aboutButton = new QPushButton(tr("&About..."), this);
    aboutButton->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {captureButton, cancelButton, aboutButton}) buttons->addWidget(button);
    buttons->addStretch();

    iconSizeBox = new QGroupBox(tr("Icon Size"), this);
    iconSizeCombo = new QComboBox(iconSizeBox);
    for (const char* item : kIconSizeItems) iconSizeCombo->addItem(item);
    // Only the entry at kCustomIconSizeItem gets a translated caption; the others come from
    // kIconSizeItems as they are.
    iconSizeCombo->setItemText(kCustomIconSizeItem, tr("Custom"));
    iconSizeCombo->setAccessibleName(iconSizeBox->title());
    connect(iconSizeCombo, &QComboBox::currentIndexChanged, this, &ScreenCaptureDialog::UpdateIconSizeControls);
    widthSpin = new QSpinBox(iconSizeBox);
    widthSpin->setAccessibleName(tr("Width"));
    iconSizeLabel = new QLabel(tr("X"), iconSizeBox);
    heightSpin = new QSpinBox(iconSizeBox);
    heightSpin->setAccessibleName(tr("Height"));
    // Both sizes range from 8 to 128 and start at 32. They are enabled only for the Icon style
    // with the custom entry chosen.
    for (QSpinBox* edit : {widthSpin, heightSpin}) {
        edit->setRange(8, 128);
        edit->setValue(32);
    }
    auto* sizeLayout = new QGridLayout(iconSizeBox);
    sizeLayout->addWidget(iconSizeCombo, 0, 0, 1, 3);
    sizeLayout->addWidget(widthSpin, 1, 0);
    sizeLayout->addWidget(iconSizeLabel, 1, 1, Qt::AlignCenter);
    sizeLayout->addWidget(heightSpin, 1, 2);

    // The notice starts with the window-picking text. ShowStyleControls swaps in the other text
    // when needed and decides whether the notice shows.
    noticeLabel = new QLabel(tr(kNoWindowPicking), this);
    noticeLabel->setWordWrap(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(styleBox, 0, 0);
    layout->addLayout(buttons, 0, 1, 2, 1);
    layout->addWidget(iconSizeBox, 1, 0);
    layout->addWidget(noticeLabel, 2, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A style and a size entry are set before ShowStyleControls, so its first pass sees a checked
    // button rather than id -1.
    styles_->button(static_cast<int>(CaptureStyle::Desktop))->setChecked(true);
    iconSizeCombo->setCurrentIndex(2);
    ShowStyleControls();
}

CaptureStyle ScreenCaptureDialog::Style() const { return static_cast<CaptureStyle>(styles_->checkedId()); }

void ScreenCaptureDialog::SetStyle(CaptureStyle style) {
    if (QAbstractButton* item = styles_->button(static_cast<int>(style))) item->setChecked(true);
    ShowStyleControls();
}

void ScreenCaptureDialog::ShowStyleControls() {
    const bool icon = Style() == CaptureStyle::Icon;
    iconSizeBox->setEnabled(icon);
    iconSizeCombo->setEnabled(icon);
    UpdateIconSizeControls();
    // The screen-copy notice takes precedence over the window-picking one, since without copying
    // no style can capture.
    const bool cannotCopy = !ScreenCopyAllowed();
    const bool cannotPick = Style() == CaptureStyle::Window && !X11WindowsAvailable();
    noticeLabel->setText(tr(cannotCopy ? kNoScreenCopy : kNoWindowPicking));
    noticeLabel->setVisible(cannotCopy || cannotPick);
    captureButton->setEnabled(!cannotCopy && !cannotPick);
}

void ScreenCaptureDialog::UpdateIconSizeControls() {
    // Example: the Icon style with the custom entry enables both spin boxes and the X label; any
    // other style or entry disables them.
    const bool custom = Style() == CaptureStyle::Icon && iconSizeCombo->currentIndex() == kCustomIconSizeItem;
    for (QWidget* control :
         {static_cast<QWidget*>(widthSpin), static_cast<QWidget*>(heightSpin), static_cast<QWidget*>(iconSizeLabel)})
        control->setEnabled(custom);
}

void ScreenCaptureDialog::Capture() {
    while (!CaptureOnce()) ShowInformation(tr(kRetryMessage));
    // Windows hidden during the attempts are shown again before the dialog closes with OK.
    ComeBack();
    accept();
}

bool ScreenCaptureDialog::CaptureOnce() {
    switch (Style()) {
        case CaptureStyle::Desktop:
            // Each style hides the program's windows and pauses before grabbing, so whatever lay
            // behind them has repainted when the copy is taken.
            StepAside();
            Pause();
            Captured = CaptureScreen();
            return true;
        case CaptureStyle::Area: {
            StepAside();
            Pause();
            AreaOverlay overlay;
            return CaptureSelection(overlay, overlay.Selection);
        }
        case CaptureStyle::Window: {
            StepAside();
            Pause();
            // With no tree the overlay gets nullptr. After an accepted pick the tree is read again
            // once the overlay has closed, and the window under the pointer is grabbed. If that
            // read fails, Captured stays as it was.
            const std::optional<ScreenWindow> tree = ReadX11WindowTree();
            WindowPickOverlay overlay(tree ? &*tree : nullptr);
            if (RunOverlay(overlay) == QDialog::Accepted) {
                Pause();
                const std::optional<ScreenWindow> now = ReadX11WindowTree();
                if (now) Captured = CaptureWindow(WindowAt(*now, QCursor::pos()).Id);
            }
            return true;
        }
        case CaptureStyle::Icon: {
            const std::optional<QSize> size =
                IconSizeForItem(iconSizeCombo->currentIndex(), widthSpin->value(), heightSpin->value());
            // Returning true ends Capture's loop, so no retry message appears.
            if (!size) return true;  // a refused size captures nothing
            StepAside();
            Pause();
            IconSquareOverlay overlay;
            overlay.IconWidth = size->width();
            overlay.IconHeight = size->height();
            return CaptureSelection(overlay, overlay.Selection);
        }
        default:
            return true;
    }
}

// selection is the overlay's own field, read once the overlay has closed.
bool ScreenCaptureDialog::CaptureSelection(CaptureOverlay& overlay, const CaptureRect& selection) {
    // Cancelling the overlay counts as finished; only an accepted but invalid selection asks for a
    // retry.
    if (RunOverlay(overlay) != QDialog::Accepted) return true;
    if (!IsValidSelection(selection)) return false;
    // The overlay is hidden and the pause lets the screen repaint, so the rectangle is copied from
    // the live screen and not from the overlay.
    overlay.hide();
    Pause();
    Captured = CaptureScreenRect(selection);
    return true;
}

void ScreenCaptureDialog::StepAside() {
    // The program's windows are hidden rather than minimised: without a
    // window manager (or with one that ignores the request) a minimised
    // window would stay on the screen and end up in the capture.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Overlays and windows that are already hidden are skipped, so ComeBack shows only the
        // windows StepAside itself hid.
        if (!window->isVisible() || qobject_cast<CaptureOverlay*>(window)) continue;
        // A QPointer becomes null if its window is destroyed meanwhile, which ComeBack checks
        // before showing it.
        hidden_.emplace_back(window);
        window->hide();
    }
}

void ScreenCaptureDialog::ComeBack() {
    for (const QPointer<QWidget>& window : hidden_)
        if (window && window != this) window->show();
    hidden_.clear();
}

void ScreenCaptureDialog::Pause() {
    // Other windows repaint meanwhile; the user's input waits.
    QEventLoop loop;
    // A negative Delay counts as zero.
    QTimer::singleShot(std::max(0, Delay), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Runs the dialog in its own event loop after show() instead of exec(). The loop ends when accept
// or reject emits finished, and result() returns the code they set.
int ScreenCaptureDialog::RunModal() {
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec();
    return result();
}

void ScreenCaptureDialog::ShowInformation(const QString& text) {
    QMessageBox::information(nullptr, tr("Screen Capture"), text, QMessageBox::Ok);
}

int ScreenCaptureDialog::RunOverlay(CaptureOverlay& overlay) { return overlay.exec(); }

bool RunScreenCaptureDialog(Bitmap& bitmap) {
    ScreenCaptureDialog dialog;
    if (dialog.RunModal() != QDialog::Accepted) return false;
    // The capture is copied out before the dialog, and Captured with it, is destroyed at the end
    // of this function.
    bitmap = dialog.Captured;
    return true;
}

}  // namespace tavrin
