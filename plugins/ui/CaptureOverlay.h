#pragma once
// What the three capture overlays share: a borderless window on top of all
// others that covers the screen and shows a frozen copy of it, taken when
// the overlay is created. Releasing any mouse button closes it with OK.

#include "plugins/CaptureRules.h"

#include <QDialog>
#include <QImage>

class QPainter;

namespace tavrin {

class CaptureOverlay : public QDialog {
    Q_OBJECT
public:
    explicit CaptureOverlay(QWidget* parent = nullptr);

    QImage Snapshot;

protected:
    // Draws the marks of the overlay (rectangles) over the frozen screen.
    virtual void PaintMarks(QPainter& painter) = 0;
    // A dotted rectangle that inverts what lies under it, as a focus
    // rectangle does.
    static void DrawFocusRect(QPainter& painter, const CaptureRect& rect);

    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tavrin
