#include "Thumbnail.h"

#include "FirstIcon.h"
#include "PngChunks.h"

#include "platform/ErrorAdapter.h"
#include "platform/IconImageDecoder.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

namespace tavrin {

namespace {

// A PNG page no larger than size that any reader takes goes out as it is.
bool PassesUnchanged(std::span<const uint8_t> page, int size) {
    const auto header = ReadPageHeader(page);
    return header && header->isPng && header->biWidth <= size && header->ImageHeight() <= size &&
           PngChunksIntact(page);
}

bool EncodeThumbnail(std::span<const uint8_t> page, int size, Bytes& png, std::string& error) {
    QImage image;
    if (!CaptureFailure(error, [&] { image = ReadIconImage(page); })) return false;
    // A PNG page the check above refused but the decoder takes, as before it.
    if (IsPngData(page) && image.width() <= size && image.height() <= size) {
        png.assign(page.begin(), page.end());
        return true;
    }
    if (image.width() > size || image.height() > size)
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG")) {
        error = "the thumbnail could not be encoded";
        return false;
    }
    png.assign(encoded.begin(), encoded.end());
    return true;
}

}  // namespace

int ThumbnailPage(std::span<const PageHeader> pages, int size) {
    // The smallest page at least as large as asked (scaling down keeps
    // detail), else the largest; of pages of one size, the deepest.
    int best = -1;
    long long bestSide = 0;
    int bestBits = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const PageHeader& h = pages[i];
        const long long side = std::max<long long>(h.biWidth, h.ImageHeight());
        const bool better = best < 0 || (side >= size && (bestSide < size || side < bestSide)) ||
                            (side < size && bestSide < size && side > bestSide) ||
                            (side == bestSide && h.biBitCount > bestBits);
        if (better) {
            best = static_cast<int>(i);
            bestSide = side;
            bestBits = h.biBitCount;
        }
    }
    return std::max(best, 0);
}

bool RenderThumbnail(const FirstIcon& icon, int size, Bytes& png, std::string& error) {
    if (icon.Headers().empty() || size < 1) {
        error = "no page to show";
        return false;
    }
    Bytes page;
    if (!CaptureFailure(error, [&] { page = icon.Page(ThumbnailPage(icon.Headers(), size)); })) return false;
    if (PassesUnchanged(page, size)) {
        png = std::move(page);
        return true;
    }
    return EncodeThumbnail(page, size, png, error);
}

}  // namespace tavrin
