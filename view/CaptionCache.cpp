#include "CaptionCache.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavrin {

// Cut in the middle: icons of one library are mostly named after the file
// and numbered ("shell32 012"), so the end is what tells them apart.
QString ElideCaption(const QString& text, int space, const QFontMetrics& metrics) {
    if (metrics.horizontalAdvance(text) <= space) return text;
    return metrics.elidedText(text, Qt::ElideMiddle, std::max(space, 0));
}

QImage CaptionCache::Caption(const QString& text, int space, const QColor& brush, const QColor& pen, const QFont& font,
                             const QPaintDevice* device) {
    const qreal dpr = device ? device->devicePixelRatio() : 1.0;
    const Key key{text, font.key(), space, brush.rgba(), pen.rgba(), static_cast<int>(std::lround(dpr * 100))};
    if (const QImage* hit = cache_.object(key)) return *hit;

    const QFontMetrics metrics(font, const_cast<QPaintDevice*>(device));
    const QString shown = ElideCaption(text, space, metrics);
    // A cut caption's highlight spans the whole space.
    const int width = shown == text ? metrics.horizontalAdvance(text) : space;
    const QSize logical(std::max(width, 0), metrics.height());
    QImage picture((QSizeF(logical) * dpr).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(dpr);
    picture.fill(brush);
    if (!picture.isNull()) {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(pen);
        painter.drawText(QRect(QPoint(0, 0), logical), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    }
    cache_.insert(key, new QImage(picture), std::max<qsizetype>(1, picture.sizeInBytes() / 1024));
    return picture;
}

}  // namespace tavrin
