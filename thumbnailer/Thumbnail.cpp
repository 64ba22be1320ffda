/*
 * Produces the thumbnail PNG of a FirstIcon. RenderThumbnail picks a page by its header, reads and
 * checks it, and passes it on byte for byte when PassesUnchanged allows. Otherwise EncodeThumbnail
 * decodes it with ReadIconImage, shrinks it with Qt and saves it again as PNG.
 */
#include "Thumbnail.h"

#include "FirstIcon.h"

#include "platform/ErrorAdapter.h"
#include "platform/IconImageDecoder.h"

#include <QBuffer>
#include <QImage>

namespace tavrin {

namespace {

bool EncodeThumbnail(std::span<const uint8_t> page, int size, Bytes& png, std::string& error) {
    QImage image;
    if (!CaptureFailure(error, [&] { image = ReadIconImage(page); })) return false;
    // A PNG page whose chunks PassesUnchanged refused but the decoder takes.
    if (IsPngData(page) && image.width() <= size && image.height() <= size) {
        png.assign(page.begin(), page.end());
        return true;
    }
    // The image is only shrunk. A 16x16 page asked for at 256 stays 16x16, while a 512x256 page
    // becomes 256x128.
    if (image.width() > size || image.height() > size)
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    // ARGB32 keeps the alpha channel in the saved PNG.
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG")) {
        error = "the thumbnail could not be encoded";
        return false;
    }
    png.assign(encoded.begin(), encoded.end());
    return true;
}

}  // namespace

bool RenderThumbnail(const FirstIcon& icon, int size, Bytes& png, std::string& error) {
    // On no headers ThumbnailPage would still return 0, an index with no page behind it, so an
    // empty icon is refused first.
    if (icon.Headers().empty() || size < 1) {
        error = "no page to show";
        return false;
    }
    const int index = ThumbnailPage(icon.Headers(), size);
    Bytes page;
    if (!CaptureFailure(error, [&] {
            page = icon.Page(index);
            RequireUsablePage(icon.Headers()[size_t(index)], page.size(), {}, index);
        }))
        return false;
    if (PassesUnchanged(page, size)) {
        png = std::move(page);
        return true;
    }
    return EncodeThumbnail(page, size, png, error);
}

}  // namespace tavrin
