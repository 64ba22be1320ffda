/*
 * Grabs the screen once in the constructor and paints that snapshot as the whole background of a
 * frameless, on-top dialog sized to the primary screen. Subclasses add their marks through
 * PaintMarks, which runs after the snapshot on every repaint. They draw an inverting dotted
 * rectangle with DrawFocusRect, so drawing the same rectangle twice restores the pixels.
 */
#include "CaptureOverlay.h"

#include "ScreenGrab.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace tavrin {

CaptureOverlay::CaptureOverlay(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint) {
    Snapshot = CaptureScreen().Image();
    // The frozen screen is the whole background: nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
}

void CaptureOverlay::DrawFocusRect(QPainter& painter, const CaptureRect& rect) {
    const CaptureRect r = NormalizedRect(rect);
    // A rectangle is skipped only when both its width and its height are zero or less. The outline
    // is one pixel smaller because QPainter strokes width+1 pixels: a 10-wide selection covers
    // Left to Left+9.
    if (r.Width() <= 0 && r.Height() <= 0) return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(r.Left, r.Top, std::max(0, r.Width() - 1), std::max(0, r.Height() - 1)));
    painter.restore();
}

void CaptureOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!Snapshot.isNull()) painter.drawImage(QPoint(0, 0), Snapshot);
    PaintMarks(painter);
}

void CaptureOverlay::mouseReleaseEvent(QMouseEvent*) { accept(); }

}  // namespace tavrin
