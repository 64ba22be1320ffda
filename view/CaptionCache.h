#pragma once
// Cell captions drawn once and copied afterwards. Laying out text costs far
// more than copying its pixels, and a grid repaints the same captions over
// and over while it scrolls.

#include <QCache>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QPaintDevice;

namespace tavrin {

class CaptionCache {
public:
    explicit CaptionCache(int maxKiB = 16 * 1024) : cache_(maxKiB) {}

    // text cut to space pixels (the first Trunc(space x length / width)
    // characters when too wide), on brush, in pen, in font as device shows
    // it. The picture is as wide as the kept text and one line high.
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

// The part of a caption that fits in space pixels when the full text is
// width pixels wide: the first Trunc(space x length / width) characters.
QString FitCaption(const QString& text, int width, int space);

}  // namespace tavrin
