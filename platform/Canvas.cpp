#include "Canvas.h"

#include "Icon.h"

namespace {

bool PaintableDirectly(TPixelFormat f) {
    return f != TPixelFormat::pf1bit && f != TPixelFormat::pf4bit && f != TPixelFormat::pf8bit;
}

}  // namespace

TCanvas::TCanvas(QPainter& painter) : painter_(&painter) {}

TCanvas::TCanvas(TBitmap& bitmap) {
    QImage* target = &bitmap.Image();
    if (!PaintableDirectly(bitmap.PixelFormat())) {
        bitmap_ = &bitmap;
        work_ = bitmap.Image().convertToFormat(QImage::Format_RGB32);
        target = &work_;
    }
    ownPainter_ = std::make_unique<QPainter>(target);
    painter_ = ownPainter_.get();
}

TCanvas::~TCanvas() {
    if (ownPainter_) ownPainter_->end();
    if (bitmap_) bitmap_->Assign(work_);
}

void TCanvas::Draw(int x, int y, const QImage& image) {
    if (!image.isNull()) painter_->drawImage(QPoint(x, y), image);
}

void TCanvas::Draw(int x, int y, const TIcon& icon) { Draw(x, y, icon.Image()); }

void TCanvas::StretchDraw(const QRect& rect, const QImage& image) {
    if (image.isNull() || rect.isEmpty()) return;
    painter_->save();
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_->drawImage(rect, image);
    painter_->restore();
}

void TCanvas::FillRect(const QRect& rect) { painter_->fillRect(rect, BrushColor); }

void TCanvas::MoveTo(int x, int y) { pen_ = QPoint(x, y); }

void TCanvas::LineTo(int x, int y) {
    painter_->save();
    painter_->setPen(PenColor);
    painter_->drawLine(pen_, QPoint(x, y));
    painter_->restore();
    pen_ = QPoint(x, y);
}
