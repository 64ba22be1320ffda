/*
 * Turns an Icon into Qt pixmaps for the dialogs. IconPicture has Icon::Draw paint onto a
 * transparent premultiplied ARGB image of the requested size. PagePixmap decodes a single page
 * with DecodeIconImage. Both catch std::exception, so a failure gives a transparent or null pixmap
 * rather than an exception.
 */
#include "IconPicture.h"

#include "model/Icon.h"
#include "platform/IconImageDecoder.h"

#include <QImage>
#include <QPainter>

#include <exception>

namespace tavrin {

QPixmap IconPicture(const Icon& icon, QSize size, bool stretch, int width, int height) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The painter lives in its own block so painting has ended before the image becomes a
        // pixmap at the return.
        QPainter painter(&picture);
        int bits = 8;
        try {
            icon.Draw(painter, stretch, bits, width, height, QRect(QPoint(0, 0), size));
        } catch (const std::exception&) {
            // An icon without pages has no picture.
        }
    }
    return QPixmap::fromImage(picture);
}

QPixmap PagePixmap(const Icon& icon, int pageIndex) {
    try {
        return QPixmap::fromImage(DecodeIconImage(icon.Page(static_cast<uint16_t>(pageIndex))));
    } catch (const std::exception&) {
        return QPixmap();  // the page no longer reads from its file
    }
}

}  // namespace tavrin
