#pragma once
// WindowPickOverlay: the overlay on which the user picks a window or control. The
// windows of the screen are probed once, before the overlay shows; the
// smallest one under the pointer is outlined.

#include "CaptureOverlay.h"

#include <vector>

class QTimer;

namespace tavrin {

class WindowPickOverlay : public CaptureOverlay {
    Q_OBJECT
public:
    // windowTree: the desktop's windows as they were before the overlay
    // covered them (none when the desktop offers no window tree).
    explicit WindowPickOverlay(const ScreenWindow* windowTree, QWidget* parent = nullptr);

    QTimer* firstHighlightTimer = nullptr;
    std::vector<WindowRecord> Windows;
    int Highlighted = -1;  // index into Windows, -1 for none

    // The 32 x 32 pointing hand with its hot spot at the fingertip (0, 0).
    static QCursor PickCursor();

protected:
    void PaintMarks(QPainter& painter) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void FirstHighlightTimeout();
};

}  // namespace tavrin
