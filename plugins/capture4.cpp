/*
 * Places an icon-sized square whose top-left corner follows the pointer once the overlay has been
 * painted.
 */
#include "capture4.h"

#include <QMouseEvent>

TForm4::TForm4(QWidget* parent) : TCaptureOverlay(parent) { setCursor(Qt::PointingHandCursor); }

void TForm4::PaintMarks(QPainter& painter) {
    Painted = true;
    if (RectShown) DrawFocusRect(painter, Selection);
}

void TForm4::mouseMoveEvent(QMouseEvent* event) {
    if (!Painted) return;
    const QPoint p = event->position().toPoint();
    RectShown = true;
    // A pointer at 100,40 with a 32 x 32 icon gives Right 132 and Bottom 72.
    Selection = {p.x(), p.y(), p.x() + IconWidth, p.y() + IconHeight};
    update();
}
