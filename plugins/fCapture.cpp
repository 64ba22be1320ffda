/*
 * Runs the capture dialog: the checked style decides whether the whole screen, a dragged area, a
 * picked window or an icon-sized square is copied into Captured. Before any copy, the program's
 * visible windows are hidden and Pause lets the screen repaint; a selection that IsValidSelection
 * rejects brings a message and a new attempt. Afterwards the hidden windows return and the dialog
 * accepts, and RunScreenCaptureDialog hands Captured to its caller.
 */
#include "fCapture.h"

#include "CaptureRules.h"
#include "ScrnCap.h"
#include "X11Windows.h"
#include "capture2.h"
#include "capture3.h"
#include "capture4.h"
#include "uPlugInScnCap.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

namespace {

// Shown after each selection that IsValidSelection rejects, before btnCaptureClick tries again.
constexpr const char* kRetryMessage = "Error selecting rectangle, try again!";
constexpr const char* kNoWindowPicking =
    "This desktop does not let programs see its windows (there is no X11 server), so a window or control "
    "cannot be picked.";
constexpr const char* kNoScreenCopy =
    "This desktop does not let programs copy the screen. Start the program on X11 (QT_QPA_PLATFORM=xcb) "
    "to capture.";

}  // namespace

TfrmCapture::TfrmCapture(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Screen Capture");
    setFixedSize(316, 253);
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    setFont(font);

    rgroupStyle = new QGroupBox("Capture Style", this);
    rgroupStyle->setGeometry(16, 8, 185, 113);
    styles_ = new QButtonGroup(this);
    const char* const styleNames[] = {"Desktop", "Area", "Window or Control", "Icon"};
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(styleNames[i], rgroupStyle);
        item->setGeometry(8, 18 + 22 * i, 170, 20);
        // The ids are the positions in styleNames; Style() returns the checked id, which
        // CaptureOnce compares with the cs constants.
        styles_->addButton(item, i);
        rgroupStyleItems[static_cast<size_t>(i)] = item;
    }
    connect(styles_, &QButtonGroup::idClicked, this, &TfrmCapture::rgroupStyleClick);

    btnCapture = new QPushButton("&Capture", this);
    btnCapture->setGeometry(216, 8, 75, 25);
    btnCapture->setDefault(true);
    connect(btnCapture, &QPushButton::clicked, this, &TfrmCapture::btnCaptureClick);
    btnAbout = new QPushButton("&About...", this);
    btnAbout->setGeometry(216, 40, 75, 25);
    btnAbout->setAutoDefault(false);

    rgroupIconSize = new QGroupBox("Icon Size", this);
    rgroupIconSize->setGeometry(16, 128, 185, 81);
    combIconSize = new QComboBox(rgroupIconSize);
    combIconSize->setGeometry(16, 20, 153, 22);
    for (const char* item : kIconSizeItems) combIconSize->addItem(item);
    connect(combIconSize, &QComboBox::currentIndexChanged, this, &TfrmCapture::combIconSizeChange);
    editWidth = new QSpinBox(rgroupIconSize);
    editWidth->setGeometry(16, 48, 65, 22);
    lbIconSize = new QLabel("X", rgroupIconSize);
    lbIconSize->move(88, 52);
    editHeight = new QSpinBox(rgroupIconSize);
    editHeight->setGeometry(104, 48, 65, 22);
    for (QSpinBox* edit : {editWidth, editHeight}) {
        edit->setRange(8, 128);
        edit->setValue(32);
    }

    lbNotice = new QLabel(kNoWindowPicking, this);
    lbNotice->setGeometry(16, 211, 285, 40);
    lbNotice->setWordWrap(true);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));

    styles_->button(csDesktop)->setChecked(true);
    combIconSize->setCurrentIndex(2);
    // setChecked emits no idClicked, so this call brings the icon controls, the notice and the
    // Capture button in line with the Desktop style.
    rgroupStyleClick();
}

int TfrmCapture::Style() const { return styles_->checkedId(); }

void TfrmCapture::SetStyle(int style) {
    // An id with no button keeps the checked style, yet the controls are still refreshed.
    if (QAbstractButton* item = styles_->button(style)) item->setChecked(true);
    rgroupStyleClick();
}

void TfrmCapture::rgroupStyleClick() {
    const bool icon = Style() == csIcon;
    rgroupIconSize->setEnabled(icon);
    combIconSize->setEnabled(icon);
    combIconSizeChange();
    const bool cannotCopy = !ScreenCopyAllowed();
    const bool cannotPick = Style() == csWindow && !X11WindowsAvailable();
    // The screen-copy notice takes precedence over the window-picking one; Capture stays disabled
    // while either applies.
    lbNotice->setText(cannotCopy ? kNoScreenCopy : kNoWindowPicking);
    lbNotice->setVisible(cannotCopy || cannotPick);
    btnCapture->setEnabled(!cannotCopy && !cannotPick);
}

void TfrmCapture::combIconSizeChange() {
    // The size fields are editable only in Icon style with the custom list item chosen.
    const bool custom = Style() == csIcon && combIconSize->currentIndex() == kCustomIconSizeItem;
    for (QWidget* control : {static_cast<QWidget*>(editWidth), static_cast<QWidget*>(editHeight),
                             static_cast<QWidget*>(lbIconSize)})
        control->setEnabled(custom);
}

// Only a rejected selection makes CaptureOnce return false; a canceled overlay or a refused icon
// size ends the loop without a capture, and the dialog is accepted all the same.
void TfrmCapture::btnCaptureClick() {
    while (!CaptureOnce()) ShowInformation(kRetryMessage);
    ComeBack();
    accept();
}

bool TfrmCapture::CaptureOnce() {
    switch (Style()) {
        case csDesktop:
            StepAside();
            Pause();
            Captured = CaptureScreen();
            return true;
        case csArea: {
            StepAside();
            Pause();
            TForm2 overlay;
            return CaptureSelection(overlay, overlay.Selection);
        }
        case csWindow: {
            StepAside();
            Pause();
            // Read before the overlay only so windows can be highlighted; a null tree leaves
            // TForm3 nothing to pick.
            const std::optional<TScreenWindow> tree = ReadX11WindowTree();
            TForm3 overlay(tree ? &*tree : nullptr);
            if (RunOverlay(overlay) == QDialog::Accepted) {
                Pause();
                // Read again once the overlay has gone, so the window under the pointer is looked
                // up in the current tree; without X11 nothing is captured.
                const std::optional<TScreenWindow> now = ReadX11WindowTree();
                if (now) Captured = CaptureWindow(WindowAt(*now, QCursor::pos()).Id);
            }
            return true;
        }
        case csIcon: {
            // The size is checked before any window is hidden, so a refused size leaves the screen
            // untouched.
            const std::optional<QSize> size =
                IconSizeForItem(combIconSize->currentIndex(), editWidth->value(), editHeight->value());
            if (!size) return true;  // a refused size captures nothing
            StepAside();
            Pause();
            TForm4 overlay;
            overlay.IconWidth = size->width();
            overlay.IconHeight = size->height();
            return CaptureSelection(overlay, overlay.Selection);
        }
        default:
            // With no style checked (checkedId -1), nothing is captured.
            return true;
    }
}

// selection is the overlay's own field, read once the overlay has closed.
bool TfrmCapture::CaptureSelection(TCaptureOverlay& overlay, const TCaptureRect& selection) {
    // A canceled overlay captures nothing but counts as done; an invalid selection asks for a
    // retry.
    if (RunOverlay(overlay) != QDialog::Accepted) return true;
    if (!IsValidSelection(selection)) return false;
    // The overlay is hidden, and the pause lets the screen repaint without it before the copy.
    overlay.hide();
    Pause();
    Captured = CaptureScreenRect(selection);
    return true;
}

void TfrmCapture::StepAside() {
    // The program's windows are hidden rather than minimised: without a
    // window manager (or with one that ignores the request) a minimised
    // window would stay on the screen and end up in the capture.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Invisible windows and overlays are skipped, so a retry records no window twice; the
        // dialog itself is hidden here too.
        if (!window->isVisible() || qobject_cast<TCaptureOverlay*>(window)) continue;
        // A QPointer turns null if its window is destroyed meanwhile, and ComeBack then skips it.
        hidden_.emplace_back(window);
        window->hide();
    }
}

void TfrmCapture::ComeBack() {
    // The dialog itself stays hidden, as accept() closes it right after.
    for (const QPointer<QWidget>& window : hidden_)
        if (window && window != this) window->show();
    hidden_.clear();
}

void TfrmCapture::Pause() {
    // Other windows repaint meanwhile; the user's input waits.
    QEventLoop loop;
    // Delay is in milliseconds; a negative value counts as 0.
    QTimer::singleShot(std::max(0, Delay), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

int TfrmCapture::RunModal() {
    // Shown application-modal and waited for in a local loop that ends on finished; result() then
    // holds the accept or reject code.
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec();
    return result();
}

void TfrmCapture::ShowInformation(const QString& text) {
    QMessageBox::information(nullptr, "Screen Capture", text, QMessageBox::Ok);
}

int TfrmCapture::RunOverlay(TCaptureOverlay& overlay) { return overlay.exec(); }

bool RunScreenCaptureDialog(TBitmap& bitmap) {
    TfrmCapture dialog;
    // Closing the dialog without Capture returns false and leaves bitmap untouched.
    if (dialog.RunModal() != QDialog::Accepted) return false;
    bitmap = dialog.Captured;
    return true;
}

void InstallScreenCaptureDialog() { SetScreenCaptureRunner(&RunScreenCaptureDialog); }
