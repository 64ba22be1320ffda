#pragma once
// Cell captions drawn once and copied afterwards. Laying out text costs far
// more than copying its pixels, and a grid repaints the same captions over
// and over while it scrolls.

#include <QCache>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QFontMetrics;
class QPaintDevice;

namespace tavrin {

class CaptionCache {
public:
    explicit CaptionCache(int maxKiB = 16 * 1024) : cache_(maxKiB) {}

    // text on brush, in pen, in font as device shows it, one line high. A
    // text too wide for space pixels ends in an ellipsis and the picture
    // fills the space; otherwise it is as wide as the text.
    QImage Caption(const QString& text, int space, const QColor& brush, const QColor& pen, const QFont& font,
                   const QPaintDevice* device);

    void Clear() { cache_.clear(); }

private:
    struct Key {
        QString text;
        QString font;
        int space = 0;
        QRgb brush = 0;
        QRgb pen = 0;
        int dpr100 = 100;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& k, size_t seed = 0) {
            return qHashMulti(seed, k.text, k.font, k.space, k.brush, k.pen, k.dpr100);
        }
    };

    QCache<Key, QImage> cache_;
};

// The caption as shown in space pixels: the whole text when it fits, else
// its start and its end with an ellipsis between them.
QString ElideCaption(const QString& text, int space, const QFontMetrics& metrics);

}  // namespace tavrin
