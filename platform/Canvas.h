#pragma once
// A drawing surface over QPainter: natural-size and stretched drawing of
// images, bitmaps and icons, filled rectangles and lines.

#include "Bitmap.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <memory>

namespace tavrin {

class DecodedIcon;

// A rectangle given by its edges, right and bottom exclusive.
inline QRect EdgeRect(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

class Canvas {
public:
    // Draws through a painter someone else owns (a widget's paint event).
    explicit Canvas(QPainter& painter);
    // Draws into bitmap; indexed bitmaps get the result when the canvas goes.
    explicit Canvas(Bitmap& bitmap);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    QColor BrushColor = Qt::white;
    QColor PenColor = Qt::black;

    void Draw(int x, int y, const QImage& image);
    void Draw(int x, int y, const Bitmap& bitmap) { Draw(x, y, bitmap.Image()); }
    void Draw(int x, int y, const DecodedIcon& icon);
    // Scales to fill rect, nearest neighbour.
    void StretchDraw(const QRect& rect, const QImage& image);
    void StretchDraw(const QRect& rect, const Bitmap& bitmap) { StretchDraw(rect, bitmap.Image()); }
    void FillRect(const QRect& rect);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    QPainter& Painter() { return *painter_; }

private:
    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_ = nullptr;
    Bitmap* bitmap_ = nullptr;  // written back from work_ when indexed
    QImage work_;
    QPoint pen_;
};

}  // namespace tavrin
