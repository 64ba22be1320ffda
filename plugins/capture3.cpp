/*
 * Lets the user pick a window: the probed rectangles are hit-tested at the pointer, the first
 * highlight waits for a one-second timer, and later moves onto another window move the highlight
 * at once.
 */
#include "capture3.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

TForm3::TForm3(const TScreenWindow* windowTree, QWidget* parent) : TCaptureOverlay(parent) {
    if (windowTree) Windows = ProbeWindows(*windowTree, windowTree->Rect.ToQRect().size());
    setCursor(PickCursor());
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm3::Timer1Timer);
}

QCursor TForm3::PickCursor() {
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
    // Mask bits mark the opaque pixels and shape bits the black ones, so the filled hand is white
    // inside a black outline; the hotspot 0,0 is the fingertip where the path starts.
    QBitmap shape(32, 32), mask(32, 32);
    for (QBitmap* plane : {&shape, &mask}) plane->fill(Qt::color0);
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

void TForm3::PaintMarks(QPainter& painter) {
    if (Highlighted < 0) return;
    TCaptureRect r = Windows[static_cast<size_t>(Highlighted)].Rect;
    const QPoint origin = geometry().topLeft();
    painter.save();
    // With a black pen this raster op inverts the pixels beneath it, so the dotted frame shows
    // over light and dark windows alike.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(QPen(Qt::black, 2, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Window rectangles are in screen coordinates; subtracting the overlay's origin places them in
    // the overlay's own.
    painter.drawRect(QRect(r.Left - origin.x(), r.Top - origin.y(), r.Width(), r.Height()));
    painter.restore();
}

void TForm3::mouseMoveEvent(QMouseEvent* event) {
    const int found = RecordAt(Windows, event->globalPosition().toPoint());
    if (found < 0 || found == Highlighted) return;
    if (Highlighted >= 0) {
        Highlighted = found;
        update();
    } else {
        // start() restarts a running timer, so the first highlight comes a second after the
        // pointer last moved onto a window.
        Timer1->start();
    }
}

void TForm3::Timer1Timer() {
    if (Highlighted < 0) {
        const int found = RecordAt(Windows, QCursor::pos());
        if (found >= 0) {
            Highlighted = found;
            update();
        }
    }
    // Stopping here makes each start act as a single shot.
    Timer1->stop();
}
