/*
 * Turns square pictures into icon pages and rebuilds an icon so that it holds one set of sizes.
 * EncodeSquarePage makes every page in straight ARGB32 and picks PNG or a DIB with AND mask by
 * comparing the side with kSmallestPngPage. AddRenderedPages and AddPicturePages append through
 * AddPage, which raises once the icon is full or when the icon refuses the bytes. GivePagesOfSizes
 * fills a separate Icon and copies it over the original only at the end, so any raise leaves the
 * original untouched; the largest page is decoded at most once, and only when some size is
 * missing.
 */
#include "IconPagesForSizes.h"

#include "LinearResample.h"
#include "PageSizeSet.h"
#include "platform/DibBits.h"
#include "platform/Error.h"
#include "platform/IconImageDecoder.h"
#include "platform/Messages.h"

#include <QBuffer>

namespace tavrin {

namespace {

// The PNG is written into a QByteArray through a QBuffer, so nothing touches the disk; a failed
// save raises kImageNotConverted.
Bytes EncodePngPage(const QImage& square) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!square.save(&buffer, "PNG")) throw Error(msg::kImageNotConverted);
    return Bytes(data.begin(), data.end());
}

// BITMAPINFOHEADER, colour rows bottom-up, then the AND mask: a set bit
// where the pixel is fully clear, for programs that draw only the mask.
Bytes EncodeDibPage(const QImage& square) {
    const int side = square.width();
    const uint32_t colourBytes = DibRowSize(side, 32) * static_cast<uint32_t>(side);
    const uint32_t maskRow = DibRowSize(side, 1);
    Bytes page;
    page.reserve(kDibHeaderSize + colourBytes + maskRow * static_cast<uint32_t>(side));
    PutU32(page, kDibHeaderSize);
    PutU32(page, static_cast<uint32_t>(side));
    // An icon DIB header counts the colour rows and the mask rows together, so its height is twice
    // the side.
    PutU32(page, static_cast<uint32_t>(side) * 2);  // colour rows and mask rows
    PutU16(page, 1);
    PutU16(page, 32);
    PutU32(page, kBiRgb);
    // The image-size field covers only the colour rows, not the mask.
    PutU32(page, colourBytes);
    for (int i = 0; i < 4; ++i) PutU32(page, 0);  // resolution, colours used and important
    // DIB rows run bottom-up, so the last scan line of the QImage is written first, both here and
    // for the mask.
    for (int y = side - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(square.constScanLine(y));
        for (int x = 0; x < side; ++x) PutU32(page, row[x]);  // B, G, R, A in memory order
    }
    for (int y = side - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(square.constScanLine(y));
        // Each mask row starts zeroed, so only fully clear pixels set a bit. Any padding bytes
        // past the side stay zero.
        Bytes mask(maskRow, 0);
        for (int x = 0; x < side; ++x)
            if (qAlpha(row[x]) == 0) mask[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        page.insert(page.end(), mask.begin(), mask.end());
    }
    return page;
}

// Full is checked first so that a full icon reports IconIsFull rather than the more general error
// for a page the icon rejected.
void AddPage(Icon& icon, Bytes page) {
    if (icon.Full()) throw Error(msg::IconIsFull(Icon::kMaxPages));
    if (!icon.AddImage(std::move(page))) throw Error(msg::kConvertedNotIconImage);
}

// The page with the most pixels, the deepest of those; -1 for none.
int LargestPage(const Icon& icon) {
    int best = -1;
    int64_t bestArea = 0;
    int bestDepth = 0;
    for (int i = 0; i < icon.PageCount(); ++i) {
        const PageHeader h = icon.PageFormat(static_cast<uint16_t>(i));
        const int64_t area = static_cast<int64_t>(h.biWidth) * h.ImageHeight();
        // Because bestArea starts at 0, a page of zero area is never chosen. An icon whose pages
        // are all empty gives -1. Among pages of equal area, the greater bit count wins.
        if (area > bestArea || (area == bestArea && area > 0 && h.biBitCount > bestDepth)) {
            best = i;
            bestArea = area;
            bestDepth = h.biBitCount;
        }
    }
    return best;
}

}  // namespace

Bytes EncodeSquarePage(const QImage& square) {
    // Both encoders read the pixels as straight, non-premultiplied ARGB32 words.
    const QImage straight = square.convertToFormat(QImage::Format_ARGB32);
    return straight.width() >= kSmallestPngPage ? EncodePngPage(straight) : EncodeDibPage(straight);
}

void AddRenderedPages(Icon& icon, const std::vector<int>& sizes, const SquareRenderer& render) {
    for (int size : sizes) AddPage(icon, EncodeSquarePage(render(size)));
}

void AddPicturePages(Icon& icon, const std::vector<int>& sizes, const QImage& picture) {
    if (picture.isNull()) throw Error(msg::kBitmapEmpty);
    for (const QImage& square : FitIntoSquares(picture, sizes)) AddPage(icon, EncodeSquarePage(square));
}

void GivePagesOfSizes(Icon& icon, const std::vector<int>& sizes) {
    // The largest page is found before anything is built, so an icon without pages raises at once.
    const int largest = LargestPage(icon);
    if (largest < 0) throw Error(msg::kIconHasNoImages);
    QImage source;  // decoded once, when a size is missing
    // The pages are gathered apart from icon and assigned only on success.
    Icon result;
    for (int size : sizes) {
        bool had = false;
        for (int i = 0; i < icon.PageCount(); ++i) {
            const auto index = static_cast<uint16_t>(i);
            // Every depth of an exact size x size page is kept byte for byte. Only when none
            // exists is a page made.
            if (!icon.PageFormat(index).IsExactly(size, size)) continue;
            if (!result.AddImage(icon.Page(index))) throw Error(msg::IconIsFull(Icon::kMaxPages));
            had = true;
        }
        if (had) continue;
        // Decoding happens lazily, so an icon that already has every size never decodes anything.
        if (source.isNull()) {
            // The page is checked against the size rule before its bytes are read.
            icon.RequireUsablePage(static_cast<uint16_t>(largest));
            source = ReadIconImage(icon.Page(static_cast<uint16_t>(largest)), QImage::Format_ARGB32);
            if (source.isNull()) {
                const PageHeader h = icon.PageFormat(static_cast<uint16_t>(largest));
                throw Error(msg::SizeCannotBeConverted(h.biWidth, h.ImageHeight()));
            }
        }
        AddPage(result, EncodeSquarePage(FitIntoSquare(source, size)));
    }
    // The name is read before Assign and set back after it, so it survives the exchange of pages.
    const std::string name = icon.Name();
    icon.Assign(result);
    icon.SetName(name);
}

}  // namespace tavrin
