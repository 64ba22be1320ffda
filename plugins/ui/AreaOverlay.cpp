/*
 * Tracks a left-button drag over the frozen screen. The press fixes Left/Top, each move updates
 * Right/Bottom and repaints the inverting rectangle, and the release ends the drag.
 */
#include "AreaOverlay.h"

#include <QMouseEvent>

namespace tavrin {

AreaOverlay::AreaOverlay(QWidget* parent) : CaptureOverlay(parent) { setCursor(Qt::CrossCursor); }

void AreaOverlay::PaintMarks(QPainter& painter) {
    if (Selecting) DrawFocusRect(painter, Selection);
}

void AreaOverlay::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    Selecting = true;
    Selection = {p.x(), p.y(), p.x(), p.y()};
    update();
}

void AreaOverlay::mouseMoveEvent(QMouseEvent* event) {
    if (!Selecting) return;
    const QPoint p = event->position().toPoint();
    Selection.Right = p.x();
    Selection.Bottom = p.y();
    update();
}

void AreaOverlay::mouseReleaseEvent(QMouseEvent* event) {
    if (Selecting) {
        Selecting = false;
        update();
    }
    // The release of any button reaches the base class, so a release without a drag also closes
    // the overlay with OK.
    CaptureOverlay::mouseReleaseEvent(event);
}

}  // namespace tavrin
