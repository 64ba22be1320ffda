#include "CaptionCache.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavrin {

QString FitCaption(const QString& text, int width, int space) {
    if (width <= space || width <= 0) return text;
    qsizetype keep = static_cast<qsizetype>(int64_t(std::max(space, 0)) * text.size() / width);
    // Never split a surrogate pair.
    if (keep > 0 && keep < text.size() && text[keep - 1].isHighSurrogate()) --keep;
    return text.left(keep);
}

QImage CaptionCache::Caption(const QString& text, int space, const QColor& brush, const QColor& pen,
                              const QFont& font, const QPaintDevice* device) {
    const qreal dpr = device ? device->devicePixelRatio() : 1.0;
    const Key key{text, font.key(), space, brush.rgba(), pen.rgba(), static_cast<int>(std::lround(dpr * 100))};
    if (const QImage* hit = cache_.object(key)) return *hit;

    const QFontMetrics metrics(font, const_cast<QPaintDevice*>(device));
    QString shown = text;
    int width = metrics.horizontalAdvance(shown);
    if (width > space) {
        shown = FitCaption(shown, width, space);
        width = space;
    }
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
