/*
 * Moves an icon-sized inverting square with its top-left corner at the pointer. Moves are ignored
 * until the first paint has set Painted, so no square appears before the frozen screen is shown.
 */
#include "IconSquareOverlay.h"

#include <QMouseEvent>

namespace tavrin {

IconSquareOverlay::IconSquareOverlay(QWidget* parent) : CaptureOverlay(parent) { setCursor(Qt::PointingHandCursor); }

void IconSquareOverlay::PaintMarks(QPainter& painter) {
    Painted = true;
    if (RectShown) DrawFocusRect(painter, Selection);
}

void IconSquareOverlay::mouseMoveEvent(QMouseEvent* event) {
    if (!Painted) return;
    const QPoint p = event->position().toPoint();
    RectShown = true;
    Selection = {p.x(), p.y(), p.x() + IconWidth, p.y() + IconHeight};
    update();
}

}  // namespace tavrin
