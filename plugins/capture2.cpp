/*
 * Drags a rubber band: a left press anchors both corners at the pointer, moves drag Right/Bottom,
 * and the release stops the drawing before the base overlay handles it.
 */
#include "capture2.h"

#include <QMouseEvent>

TForm2::TForm2(QWidget* parent) : TCaptureOverlay(parent) { setCursor(Qt::CrossCursor); }

void TForm2::PaintMarks(QPainter& painter) {
    if (Selecting) DrawFocusRect(painter, Selection);
}

void TForm2::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    Selecting = true;
    // Until the pointer moves, the rectangle has zero size; dragging up or left leaves
    // Right/Bottom below Left/Top.
    Selection = {p.x(), p.y(), p.x(), p.y()};
    update();
}

void TForm2::mouseMoveEvent(QMouseEvent* event) {
    if (!Selecting) return;
    const QPoint p = event->position().toPoint();
    Selection.Right = p.x();
    Selection.Bottom = p.y();
    update();
}

void TForm2::mouseReleaseEvent(QMouseEvent* event) {
    if (Selecting) {
        Selecting = false;
        update();
    }
    // The base overlay receives every release, whichever button it was.
    TCaptureOverlay::mouseReleaseEvent(event);
}
