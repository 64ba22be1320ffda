#include "BitmapPages.h"

#include "dibwerk/kxdib.h"
#include "model/IcoFile.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/IconImageDecoder.h"
#include "platform/SafeFile.h"

#include <algorithm>

namespace tavrin {

BitmapPageTarget ChooseBitmapPageTarget(int bitmapWidth, int bitmapHeight, bool useGivenSize, int width, int height) {
    if (useGivenSize) return {width, height, true};
    // Each side is cut on its own: the aspect ratio is not kept.
    return {std::min(bitmapWidth, kLargestOwnSizePage), std::min(bitmapHeight, kLargestOwnSizePage),
            bitmapWidth > kLargestOwnSizePage || bitmapHeight > kLargestOwnSizePage};
}

namespace {

constexpr int kLargestSide = 65535;

bool ValidSide(int side) { return side >= 1 && side <= kLargestSide; }

// A Dibwerk call that failed raises the text it left in the error buffer.
void Check(int32_t result, const char* error) {
    if (result == 0) throw Error(error);
}

// The packed DIB of a BMP file image, asked for twice: size, then bytes.
Bytes PackedDibOf(const Bytes& bmp, char* error) {
    uint32_t size = 0;
    Check(Kx_ReadBitmapFromStream(bmp.data(), &size, nullptr, error), error);
    Bytes dib(size);
    Check(Kx_ReadBitmapFromStream(bmp.data(), &size, dib.data(), error), error);
    dib.resize(size);
    return dib;
}

Bytes IconImageOf(const Bytes& dib, const BitmapPageTarget& target, uint16_t bitCount, char* error) {
    const auto width = static_cast<uint16_t>(target.width);
    const auto height = static_cast<uint16_t>(target.height);
    uint32_t size = 0;
    Check(Kx_DIBToIconImage(dib.data(), width, height, bitCount, target.stretch, &size, nullptr, error), error);
    Bytes image(size);
    Check(Kx_DIBToIconImage(dib.data(), width, height, bitCount, target.stretch, &size, image.data(), error), error);
    if (size == 0) throw Error("");
    image.resize(size);
    return image;
}

}  // namespace

void AddFromBitmap(Icon& icon, const Bitmap& bitmap, bool useGivenSize, int width, int height) {
    if (useGivenSize && (!ValidSide(width) || !ValidSide(height))) throw Error(msg::kIconImageSide);
    // A 24-bit copy without transparency: the caller's bitmap stays as it is.
    const Bytes bmp = bitmap.SaveToBmp24();
    if (bmp.empty()) throw Error(msg::kBitmapEmpty);
    char error[KX_DIB_ERROR_SIZE] = "";
    const Bytes dib = PackedDibOf(bmp, error);
    const PageHeader h = ReadPageHeader(dib).value_or(PageHeader{});
    const BitmapPageTarget target = ChooseBitmapPageTarget(h.biWidth, h.biHeight, useGivenSize, width, height);
    Bytes page = IconImageOf(dib, target, h.biBitCount, error);
    if (icon.Full()) throw Error(msg::IconIsFull(Icon::kMaxPages));
    if (!icon.AddImage(std::move(page))) throw Error(msg::kConvertedNotIconImage);
}

Bytes PageOfSize(const Icon& icon, int width, int height) {
    if (!ValidSide(width) || !ValidSide(height)) throw Error(msg::kIconImageSide);
    if (icon.PageCount() == 0) throw Error(msg::kIconHasNoImages);
    const auto index =
        static_cast<uint16_t>(icon.NearestPage(static_cast<uint16_t>(width), static_cast<uint16_t>(height)));
    icon.RequireUsablePage(index);
    if (icon.PageFormat(index).IsExactly(width, height)) return icon.Page(index);
    // Draw reports nothing, so a page it cannot show would become a blank icon.
    if (DecodeIconImage(icon.Page(index)).isNull()) {
        const PageHeader h = icon.PageFormat(index);
        throw Error(msg::SizeCannotBeConverted(h.biWidth, h.ImageHeight()));
    }
    Bitmap bitmap(width, height, BitDepth::Bits24);
    bitmap.Paint([&](QPainter& painter) {
        int bitCount = 0;
        int drawnWidth = width;
        int drawnHeight = height;
        icon.Draw(painter, true, bitCount, drawnWidth, drawnHeight, QRect(0, 0, width, height));
    });
    Icon converted;
    try {
        AddFromBitmap(converted, bitmap, true, width, height);
    } catch (const Error& e) {
        // A conversion that failed without a word still says what did not happen.
        throw Error(*e.what() != '\0' ? e.what() : msg::kImageNotConverted);
    }
    return converted.Page(0);
}

void SaveSizeToIcoFile(const Icon& icon, const std::string& fileName, int width, int height) {
    Icon single;
    if (!single.AddImage(PageOfSize(icon, width, height))) throw Error(msg::kConvertedNotIconImage);
    WriteFileAtomically(fileName, IcoStream(single));
}

}  // namespace tavrin
