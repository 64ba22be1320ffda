/*
 * Lets the user point at a window on a frozen screen. The constructor flattens the window tree
 * into Windows through ProbeWindows, mouse moves look up the record under the pointer with
 * RecordAt, and PaintMarks outlines the record at Highlighted. The first outline waits for a
 * one-second timer; later ones follow the pointer at once. Highlighted and the timer are the state
 * these share.
 */
#include "WindowPickOverlay.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace tavrin {

WindowPickOverlay::WindowPickOverlay(const ScreenWindow* windowTree, QWidget* parent) : CaptureOverlay(parent) {
    if (windowTree) Windows = ProbeWindows(*windowTree, windowTree->Rect.ToQRect().size());
    setCursor(PickCursor());
    // A repeating timer, not a single-shot one; FirstHighlightTimeout stops it after its first
    // run.
    firstHighlightTimer = new QTimer(this);
    firstHighlightTimer->setInterval(1000);
    connect(firstHighlightTimer, &QTimer::timeout, this, &WindowPickOverlay::FirstHighlightTimeout);
}

QCursor WindowPickOverlay::PickCursor() {
    // A hand seen from the side, its index finger pointing up and left.
    QPainterPath hand;
    hand.moveTo(0, 0);
    hand.lineTo(11, 5);
    hand.lineTo(9, 8);
    hand.lineTo(20, 13);
    hand.lineTo(27, 19);
    hand.lineTo(24, 30);
    hand.lineTo(14, 30);
    hand.lineTo(8, 22);
    hand.lineTo(7, 13);
    hand.lineTo(5, 8);
    hand.closeSubpath();
    QBitmap shape(32, 32), mask(32, 32);
    // Both planes start all 0, which a 0 mask makes transparent, so only the pixels painted below
    // show.
    for (QBitmap* plane : {&shape, &mask}) plane->fill(Qt::color0);
    // The mask gets the filled hand and a 2-pixel outline, so both the inside and the shape's
    // 1-pixel edge are opaque: Qt draws pixels where the mask is 1 black where the shape is 1 and
    // white where it is 0, which gives a white hand with a black rim.
    QPainter outline(&mask);
    outline.setPen(QPen(Qt::color1, 2));
    outline.setBrush(Qt::color1);
    outline.drawPath(hand);
    outline.end();
    QPainter ink(&shape);
    ink.setPen(QPen(Qt::color1, 1));
    ink.drawPath(hand);
    ink.drawLine(9, 8, 14, 16);
    ink.end();
    return QCursor(shape, mask, 0, 0);
}

void WindowPickOverlay::PaintMarks(QPainter& painter) {
    if (Highlighted < 0) return;
    CaptureRect r = Windows[static_cast<size_t>(Highlighted)].Rect;
    const QPoint origin = geometry().topLeft();
    painter.save();
    // The inverting raster op keeps the dotted frame visible over light and dark parts of the
    // frozen screen alike.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(QPen(Qt::black, 2, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Windows hold screen coordinates, and subtracting the overlay's origin maps them into the
    // widget: a window at (300, 200) on an overlay placed at (100, 50) is drawn at (200, 150).
    painter.drawRect(QRect(r.Left - origin.x(), r.Top - origin.y(), r.Width(), r.Height()));
    painter.restore();
}

void WindowPickOverlay::mouseMoveEvent(QMouseEvent* event) {
    const int found = RecordAt(Windows, event->globalPosition().toPoint());
    // Moving over empty space, or within the window already outlined, changes nothing.
    if (found < 0 || found == Highlighted) return;
    if (Highlighted >= 0) {
        Highlighted = found;
        update();
    } else {
        // Before the first outline, each move over a window restarts the one-second wait, so
        // nothing is outlined while the pointer keeps crossing windows.
        firstHighlightTimer->start();
    }
}

void WindowPickOverlay::FirstHighlightTimeout() {
    if (Highlighted < 0) {
        // The pointer is looked up again because it may have left that window, or moved onto
        // another, during the wait.
        const int found = RecordAt(Windows, QCursor::pos());
        if (found >= 0) {
            Highlighted = found;
            update();
        }
    }
    firstHighlightTimer->stop();
}

}  // namespace tavrin
