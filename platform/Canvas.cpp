/*
 * A Canvas either borrows a QPainter or creates its own on a Bitmap; for an indexed bitmap it
 * draws on an RGB32 copy, which the destructor hands back through Bitmap::Assign. All drawing goes
 * through one painter, and LineTo draws from the pen position that MoveTo or the previous LineTo
 * left.
 */
#include "Canvas.h"

#include "DecodedIcon.h"

namespace tavrin {

namespace {

bool PaintableDirectly(PixelFormat f) {
    return f != PixelFormat::pf1bit && f != PixelFormat::pf4bit && f != PixelFormat::pf8bit;
}

}  // namespace

Canvas::Canvas(QPainter& painter) : painter_(&painter) {}

Canvas::Canvas(Bitmap& bitmap) {
    QImage* target = &bitmap.Image();
    if (!PaintableDirectly(bitmap.Format())) {
        bitmap_ = &bitmap;
        work_ = bitmap.Image().convertToFormat(QImage::Format_RGB32);
        target = &work_;
    }
    ownPainter_ = std::make_unique<QPainter>(target);
    painter_ = ownPainter_.get();
}

Canvas::~Canvas() {
    // The painter must end before work_ is read back, so that all drawing is finished when Assign
    // converts it.
    if (ownPainter_) ownPainter_->end();
    if (bitmap_) bitmap_->Assign(work_);
}

void Canvas::Draw(int x, int y, const QImage& image) {
    if (!image.isNull()) painter_->drawImage(QPoint(x, y), image);
}

void Canvas::Draw(int x, int y, const DecodedIcon& icon) { Draw(x, y, icon.Image()); }

void Canvas::StretchDraw(const QRect& rect, const QImage& image) {
    if (image.isNull() || rect.isEmpty()) return;
    // save and restore keep the smoothing switch from reaching the painter's later users,
    // including a borrowed one.
    painter_->save();
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_->drawImage(rect, image);
    painter_->restore();
}

void Canvas::FillRect(const QRect& rect) { painter_->fillRect(rect, BrushColor); }

void Canvas::MoveTo(int x, int y) { pen_ = QPoint(x, y); }

void Canvas::LineTo(int x, int y) {
    painter_->save();
    painter_->setPen(PenColor);
    painter_->drawLine(pen_, QPoint(x, y));
    painter_->restore();
    // The pen moves to the end point, so consecutive LineTo calls draw a connected line.
    pen_ = QPoint(x, y);
}

}  // namespace tavrin
