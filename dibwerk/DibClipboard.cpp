/*
 * Moves icon images onto, and packed DIBs off, the Qt desktop clipboard. Putting turns the icon
 * image into a colour-only DIB, wraps it as a BMP file image under image/bmp, and also sets a
 * QImage of it. Taking prefers an image/bmp entry whose DIB passes ReadSourceDib and otherwise
 * falls back to the clipboard's QImage, converted to a 32-bit DIB. Both entry points first get the
 * clipboard through DesktopClipboard, so a missing application or a wrong thread fails before any
 * argument is checked.
 */
#include "DibClipboard.h"

#include "platform/Messages.h"

#include "DibConvert.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>

#include <memory>

namespace tavrin::dibwerk {

namespace {

const QString kBmpMime = QStringLiteral("image/bmp");

// Refuses a process without a QGuiApplication and calls from any thread but the application's, so
// the clipboard is touched only from that thread.
QClipboard& DesktopClipboard() {
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) throw DibError(msg::kClipboardNeedsApp);
    if (QThread::currentThread() != app->thread()) throw DibError(msg::kClipboardOffThread);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) throw DibError(msg::kClipboardMissing);
    return *clipboard;
}

// A BMP file image holding the packed DIB.
QByteArray BmpFileOf(const Bytes& dib, const SourceDib& layout) {
    Bytes file;
    PutU16(file, kBmpSignature);
    // bfSize covers the whole dib, mask bytes included, and not just the size the header states.
    PutU32(file, CheckedSum({kFileHeaderSize, dib.size()}));
    PutU16(file, 0);
    PutU16(file, 0);
    // layout.size - pixels.size() is biSize + table size. With a 40-byte header and a 64-byte
    // table, the pixels start at 14 + 104 = 118.
    PutU32(file, static_cast<uint32_t>(kFileHeaderSize + layout.size - layout.pixels.size()));
    file.insert(file.end(), dib.begin(), dib.end());
    return QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
}

}  // namespace

void PutIconImageOnClipboard(const uint8_t* iconImage, uint32_t length) {
    QClipboard& clipboard = DesktopClipboard();
    if (iconImage == nullptr || length < kInfoHeaderSize) throw DibError(msg::kIconImageTooShort);
    Bytes dib(iconImage, iconImage + length);
    // Halving biHeight (64 becomes 32 for a 32-pixel icon) makes ReadSourceDib size only the
    // colour image. The mask stays behind it in dib, goes into the BMP file image, but stays out
    // of the QImage.
    const int32_t height = ByteReader(dib).I32(8);
    PutU32At(&dib[8], static_cast<uint32_t>(height / 2));
    const SourceDib colour = ReadSourceDib(dib.data(), dib.size());

    auto mime = std::make_unique<QMimeData>();
    mime->setData(kBmpMime, BmpFileOf(dib, colour));
    mime->setImageData(DibToImage(colour));
    // setMimeData takes ownership, so the pointer is released only once both formats are set. A
    // throw before this point frees the QMimeData through the unique_ptr.
    clipboard.setMimeData(mime.release());
}

bool TakeDibFromClipboard(Bytes& held) {
    const QMimeData* mime = DesktopClipboard().mimeData();
    if (mime == nullptr) return false;
    if (mime->hasFormat(kBmpMime)) {
        const QByteArray file = mime->data(kBmpMime);
        const ByteReader r(file.constData(), static_cast<size_t>(file.size()));
        if (!r.Has(0, kFileHeaderSize + kInfoHeaderSize) || r.U16(0) != kBmpSignature)
            throw DibError(msg::kClipboardBmpDamaged);
        // The DIB is taken as every byte after the 14-byte file header.
        const auto dib = r.Slice(kFileHeaderSize, r.Size() - kFileHeaderSize);
        held.assign(dib.begin(), dib.end());
        // Callers size the block from its header, so it must hold everything
        // the header claims. A BMP that does not (truncated, compressed,
        // top-down) gives way to the picture, when there is one.
        try {
            ReadSourceDib(held.data(), held.size());
            return true;
        } catch (const DibError&) {
            if (!mime->hasImage()) throw DibError(msg::kClipboardBmpDamaged);
        }
    }
    // Reached when there is no image/bmp entry, or when its DIB failed the check above while a
    // picture is present.
    if (mime->hasImage()) {
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        if (image.isNull()) return false;
        held = ImageToPackedDib(image);
        return true;
    }
    return false;
}

}  // namespace tavrin::dibwerk
