/*
 * Moves icon pictures to and from the clipboard as packed DIBs through Dibwerk. Copying picks the
 * page nearest 32 x 32 and hands a plain DIB page over unchanged. Any other page is decoded to a
 * QImage and rebuilt as the single page of a scratch icon. Pasting takes Dibwerk's DIB and bounds
 * it by the length its own header states. It then puts a BMP file header in front so that QImage
 * can read the DIB as a BMP file, and adds the picture to the icon as a page.
 */
#include "ClipboardIcon.h"
#include "imaging/BitmapPages.h"

#include "dibwerk/kxdib.h"
#include "model/Icon.h"
#include "platform/Bitmap.h"
#include "platform/Error.h"
#include "platform/IconImageDecoder.h"
#include "platform/Messages.h"

#include <QImage>
#include <QMimeData>

namespace tavrin {

namespace {

// The BMP file header is 2 signature bytes, a 4-byte file size, two 2-byte reserved words and a
// 4-byte pixel offset: 14 bytes in all.
constexpr uint32_t kFileHeaderSize = 14;
// Anything larger is not a picture anyone copied on purpose.
constexpr uint64_t kMaxDibLength = uint64_t(1) << 30;

// A DIB page the clipboard export takes as it is.
bool IsPlainDibPage(const PageHeader& h) {
    // Only uncompressed, single-plane DIBs with a full header and one of the six standard bit
    // depths qualify.
    return !h.isPng && h.biSize >= kDibHeaderSize && h.biCompression == 0 && h.biPlanes == 1 &&
           (h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 || h.biBitCount == 16 || h.biBitCount == 24 ||
            h.biBitCount == 32);
}

}  // namespace

Bytes ClipboardIconImage(Icon& icon) {
    if (icon.PageCount() == 0) throw Error(msg::kIconHasNoImages);
    const auto index = static_cast<uint16_t>(icon.NearestPage(32, 32));
    // RequireUsablePage throws for a page that cannot be used, before any bytes are handed out.
    icon.RequireUsablePage(index);
    const Bytes& page = icon.Page(index);
    if (IsPlainDibPage(icon.PageFormat(index))) return page;
    // PNG (or unusual DIB) pages go through their picture.
    const QImage picture = ReadIconImage(page);
    Bitmap bitmap;
    bitmap.Assign(picture);
    Icon converted;
    // The scratch icon holds nothing but the converted page, so page 0 is that page.
    AddFromBitmap(converted, bitmap, true, picture.width(), picture.height());
    return converted.Page(0);
}

void CopyIconToClipboard(Icon& icon) {
    const Bytes image = ClipboardIconImage(icon);
    char text[KX_DIB_ERROR_SIZE] = "";
    // Dibwerk writes its failure text into the buffer, and a false return turns that text into the
    // Error.
    if (!Kx_DIBToClipboard(image.data(), static_cast<uint32_t>(image.size()), 0, text)) throw Error(text);
}

std::optional<uint64_t> PackedDibLength(const ByteReader& header) {
    const std::optional<PageHeader> h = ReadPageHeader(header.Slice(0, kDibHeaderSize));
    // A zero or negative width or height is rejected, so top-down DIBs are refused too.
    if (!h || h->isPng || h->biSize < kDibHeaderSize || h->biWidth <= 0 || h->biHeight <= 0 || h->biPlanes != 1)
        return std::nullopt;
    const uint64_t bits = uint64_t(h->biWidth) * h->biBitCount;
    // Rows are padded to whole 32-bit words. For example, width 33 at 4 bits gives 132 bits, (132
    // + 31) / 32 = 5 words, so 20 bytes. A 40-byte header with 16 colours and 32 rows then totals
    // 40 + 64 + 640 = 744 bytes.
    const uint64_t row = (bits + 31) / 32 * 4;
    const uint64_t length = uint64_t(h->biSize) + uint64_t(h->ColorTableEntries()) * 4 + row * uint64_t(h->biHeight);
    // The cap also keeps the later uint32_t file size and the int length passed to QImage in
    // range.
    if (length > kMaxDibLength) return std::nullopt;
    return length;
}

void IconFromClipboard(Icon& icon) {
    char text[KX_DIB_ERROR_SIZE] = "";
    const auto* dib = static_cast<const uint8_t*>(Kx_DIBFromClipboard(text));
    // A failure with no text from Dibwerk is reported as the clipboard holding no picture.
    if (dib == nullptr) throw Error(text[0] != 0 ? std::string(text) : std::string(msg::kClipboardNoPicture));
    // Dibwerk hands out only complete DIBs, so the header may state the
    // length; every later read stays within it.
    const std::optional<uint64_t> length = PackedDibLength(ByteReader(dib, kDibHeaderSize));
    if (!length) throw Error(msg::kClipboardPictureUnreadable);
    const ByteReader r(dib, static_cast<size_t>(*length));
    // The same 40 bytes already parsed in PackedDibLength, so h holds a value here.
    const std::optional<PageHeader> h = ReadPageHeader(r.Slice(0, kDibHeaderSize));
    Bytes bmp;
    PutU16(bmp, 0x4D42);  // "BM"
    PutU32(bmp, static_cast<uint32_t>(kFileHeaderSize + *length));
    PutU32(bmp, 0);
    // Pixels start after both headers and the colour table. For the 744-byte DIB above, the file
    // size written is 758 and the offset is 14 + 40 + 64 = 118.
    PutU32(bmp, static_cast<uint32_t>(kFileHeaderSize + h->biSize + h->ColorTableEntries() * 4));
    const auto whole = r.Slice(0, *length);
    bmp.insert(bmp.end(), whole.begin(), whole.end());

    const QImage picture = QImage::fromData(bmp.data(), static_cast<int>(bmp.size()), "BMP");
    if (picture.isNull()) throw Error(msg::kClipboardPictureUnreadable);
    Bitmap bitmap;
    bitmap.Assign(picture);
    // A pasted picture keeps its own size, given as 0 x 0 here.
    AddFromBitmap(icon, bitmap, false, 0, 0);
}

bool HoldsPicture(const QMimeData* mime) {
    // Either a format Qt recognises as an image or raw image/bmp data counts as a picture.
    return mime != nullptr && (mime->hasImage() || mime->hasFormat(QStringLiteral("image/bmp")));
}

}  // namespace tavrin
