#pragma once
// ScreenCaptureDialog: the screen-capture dialog. The user picks a style (the whole
// desktop, a dragged area, a window or control, an icon-sized square) and
// presses Capture; the program's windows step aside, a frozen copy of the
// screen lets the user choose, and the live screen is copied into Captured.
//
// Message boxes and the overlays' modal runs go through virtual hooks, so
// that tests can answer and drive them.

#include "platform/Bitmap.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tavrin {

class CaptureOverlay;
struct CaptureRect;

// The styles in the order of their buttons, which carry these numbers as ids.
enum class CaptureStyle { Desktop, Area, Window, Icon };

class ScreenCaptureDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScreenCaptureDialog(QWidget* parent = nullptr);

    int Delay = 800;  // ms the screen gets to settle before it is copied
    Bitmap Captured;

    QGroupBox* styleBox = nullptr;
    std::array<QRadioButton*, 4> styleButtons{};
    QPushButton* captureButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* aboutButton = nullptr;
    QGroupBox* iconSizeBox = nullptr;
    QComboBox* iconSizeCombo = nullptr;
    QSpinBox* widthSpin = nullptr;
    QLabel* iconSizeLabel = nullptr;
    QSpinBox* heightSpin = nullptr;
    // Says so when the desktop does not let the program pick windows.
    QLabel* noticeLabel = nullptr;

    CaptureStyle Style() const;
    void SetStyle(CaptureStyle style);

    void ShowStyleControls();
    void UpdateIconSizeControls();
    // Runs the chosen style's capture, then closes the dialog with OK.
    void Capture();

    // Shows the dialog modally; unlike exec() this survives the dialog
    // hiding itself while it captures.
    int RunModal();

protected:
    virtual void ShowInformation(const QString& text);
    // Shows the overlay modally; its result.
    virtual int RunOverlay(CaptureOverlay& overlay);

private:
    // One try of the chosen style; false when the user's rectangle was
    // empty or reversed and the style has to start over.
    bool CaptureOnce();
    bool CaptureSelection(CaptureOverlay& overlay, const CaptureRect& selection);
    void StepAside();
    void ComeBack();
    void Pause();

    QButtonGroup* styles_ = nullptr;
    std::vector<QPointer<QWidget>> hidden_;
};

// Creates the dialog, shows it modally and destroys it; true with the
// capture in bitmap when it closed with OK.
bool RunScreenCaptureDialog(Bitmap& bitmap);

}  // namespace tavrin
