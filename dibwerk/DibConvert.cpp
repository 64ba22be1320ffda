/*
 * Validates packed DIBs, turns them into QImages and builds icon images from them. ReadSourceDib
 * checks a header and slices the table and pixels out of the caller's memory without copying.
 * DibToImage expands those into either an Indexed8 image of raw indices or a direct RGB image, top
 * row first. MakeIconImage writes the target header and table; Fit then scales or crops the
 * QImage, ToIndices or a Qt conversion brings it to the target depth, and PackPixels packs the
 * rows bottom-up into the zeroed colour area. ImageToPackedDib goes the other way, for clipboard
 * pictures.
 */
#include "DibConvert.h"

#include "platform/Messages.h"

#include "NearestColour.h"

#include "platform/StandardPalette.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tavrin::dibwerk {

namespace {

void Require(bool condition, const char* message) {
    if (!condition) throw DibError(message);
}

// Each 4-byte RGBQUAD gives blue, green and red. The reserved byte is dropped, as are any trailing
// bytes short of a full entry.
QList<QRgb> TableColours(std::span<const uint8_t> raw) {
    QList<QRgb> colours;
    for (size_t i = 0; i + 4 <= raw.size(); i += 4) colours.append(qRgb(raw[i + 2], raw[i + 1], raw[i]));
    return colours;
}

// Inverse of TableColours: blue, green, red and a 0 reserved byte per colour, so n colours give 4n
// bytes.
Bytes RawTable(const QList<QRgb>& colours) {
    Bytes raw;
    for (QRgb c : colours) {
        PutU8(raw, static_cast<uint8_t>(qBlue(c)));
        PutU8(raw, static_cast<uint8_t>(qGreen(c)));
        PutU8(raw, static_cast<uint8_t>(qRed(c)));
        PutU8(raw, 0);
    }
    return raw;
}

// --- DIB rows to QImage -----------------------------------------------------

QImage AllocateImage(int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    // A null QImage here means Qt could not allocate an image of this size and format.
    if (image.isNull()) throw DibError(msg::kDibOutOfMemory);
    return image;
}

// Indexed sources: every index gets a colour, missing table entries black.
QImage IndexedToImage(const SourceDib& s) {
    const InfoHeader& h = s.header;
    const int bits = h.biBitCount;
    QImage image = AllocateImage(h.biWidth, h.biHeight, QImage::Format_Indexed8);
    QList<QRgb> colours = TableColours(s.table);
    // Indices the table does not cover show black. For example, an 8-bit DIB with biClrUsed 16
    // gets 240 black entries after its own.
    colours.resize(1 << bits, qRgb(0, 0, 0));
    image.setColorTable(colours);
    const uint32_t row = RowSize(h);
    const int mask = (1 << bits) - 1;
    for (int y = 0; y < h.biHeight; ++y) {
        // DIB rows are bottom-up, so image row y reads DIB row biHeight - 1 - y.
        const uint8_t* in = s.pixels.data() + size_t(h.biHeight - 1 - y) * row;
        uint8_t* out = image.scanLine(y);
        for (int x = 0; x < h.biWidth; ++x) {
            const int bit = x * bits;
            // Pixels are packed most significant bits first. At 4 bits, pixel 3 sits in byte 1
            // shifted by 8 - 4 - 4 = 0, the low nibble. At 1 bit, pixel 10 sits in byte 1 shifted
            // by 8 - 1 - 2 = 5.
            out[x] = static_cast<uint8_t>((in[bit / 8] >> (8 - bits - bit % 8)) & mask);
        }
    }
    return image;
}

// Qt formats whose memory layout on a little-endian host matches the DIB's pixel bytes, so rows
// can be copied unchanged: 5-5-5 words, blue-green-red bytes, and 32-bit words.
QImage::Format DirectFormat(uint16_t bits) {
    switch (bits) {
        case 16:
            return QImage::Format_RGB555;
        case 24:
            return QImage::Format_BGR888;
        default:
            return QImage::Format_RGB32;
    }
}

QImage DirectToImage(const SourceDib& s) {
    const InfoHeader& h = s.header;
    QImage image = AllocateImage(h.biWidth, h.biHeight, DirectFormat(h.biBitCount));
    const uint32_t row = RowSize(h);
    // Only width x bytes-per-pixel are copied per row; the DIB's padding to a multiple of 4 bytes
    // is skipped.
    const size_t used = size_t(h.biWidth) * (h.biBitCount / 8);
    for (int y = 0; y < h.biHeight; ++y)
        std::memcpy(image.scanLine(y), s.pixels.data() + size_t(h.biHeight - 1 - y) * row, used);
    if (h.biBitCount == 32) {
        // The fourth byte is not alpha here; Qt wants it full in RGB32.
        for (int y = 0; y < h.biHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < h.biWidth; ++x) line[x] |= 0xFF000000u;
        }
    }
    return image;
}

// --- The target -------------------------------------------------------------

// Colour table of the target: the source's own at equal depth 4 or 8,
// otherwise black/white, the standard 16 or the halftone palette.
Bytes TargetTable(const SourceDib& source, uint16_t bits) {
    // 4 bytes per entry for 2^bits entries: 8 bytes for 1 bit, 64 for 4 and 1024 for 8. Deeper
    // targets have no table.
    const size_t size = bits <= 8 ? size_t(4) << bits : 0;
    if ((bits == 4 || bits == 8) && source.header.biBitCount == bits) {
        // The source table is cut or zero-padded to the full 2^bits entries, so an 8-bit source
        // with 16 entries gets 240 black ones.
        Bytes raw(source.table.begin(), source.table.begin() + std::min(source.table.size(), size));
        raw.resize(size, 0);
        return raw;
    }
    switch (bits) {
        case 1:
            return RawTable(palette::Monochrome());
        case 4:
            return RawTable(palette::Standard16());
        case 8:
            return RawTable(palette::Halftone256());
        default:
            return {};
    }
}

// The source brought to the target's size: copied, stretched, or cropped
// from the top-left (the part outside the source is left to the caller).
QImage Fit(const QImage& source, const IconTarget& t) {
    // An image already at the target size is returned as it is.
    if (source.width() == t.width && source.height() == t.height) return source;
    const QImage fitted =
        t.stretch ? source.scaled(t.width, t.height, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                  : source.copy(0, 0, std::min<int>(t.width, source.width()), std::min<int>(t.height, source.height()));
    if (fitted.isNull()) throw DibError(msg::kDibOutOfMemory);
    return fitted;
}

// The lookup for a standard target table, built once per process: only the
// source's own table is ever kept, and then the indices are kept as well.
const NearestColour& StandardNearest(uint16_t bits) {
    static const NearestColour mono(palette::Monochrome());
    static const NearestColour standard16(palette::Standard16());
    static const NearestColour halftone(palette::Halftone256());
    // Function-local statics are built on first use, thread-safely under C++11. Any depth other
    // than 1 or 4 gets the halftone table, and only 8 reaches this point.
    return bits == 1 ? mono : (bits == 4 ? standard16 : halftone);
}

// Colour-table indices of the fitted image at a target depth: its own when
// the target keeps the source's table, else the nearest entry of the
// standard table to each pixel's colour (once per entry of an indexed image).
QImage ToIndices(const QImage& fitted, uint16_t bits, bool sameTable) {
    // With the kept table, the fitted image's indices are used as they are.
    if (sameTable) return fitted;
    const NearestColour& nearest = StandardNearest(bits);
    QImage indices = AllocateImage(fitted.width(), fitted.height(), QImage::Format_Indexed8);
    if (fitted.format() == QImage::Format_Indexed8) {
        // One lookup per table entry instead of one per pixel; indices past the table's end map to
        // entry 0.
        std::array<uint8_t, 256> map{};
        const QList<QRgb> colours = fitted.colorTable();
        for (int i = 0; i < std::min<int>(256, static_cast<int>(colours.size())); ++i)
            map[static_cast<size_t>(i)] = nearest.IndexOf(colours[i]);
        for (int y = 0; y < fitted.height(); ++y) {
            const uint8_t* in = fitted.constScanLine(y);
            uint8_t* out = indices.scanLine(y);
            for (int x = 0; x < fitted.width(); ++x) out[x] = map[in[x]];
        }
        return indices;
    }
    // Images in any other format are brought to 32-bit RGB, and each pixel is looked up.
    const QImage rgb = fitted.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull()) throw DibError(msg::kDibOutOfMemory);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uint8_t* out = indices.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) out[x] = nearest.IndexOf(in[x]);
    }
    return indices;
}

// Writes the fitted image's rows into the colour bits (bottom row first);
// rows and columns beyond the fitted image stay 0.
void PackPixels(const QImage& fitted, const IconTarget& t, bool sameTable, uint32_t row, uint8_t* bits) {
    const int bpp = t.bitCount;
    QImage image;
    if (bpp <= 8)
        image = ToIndices(fitted, t.bitCount, sameTable);
    else if (bpp == 16)
        image = fitted.convertToFormat(QImage::Format_RGB555);
    else if (bpp == 24)
        image = fitted.convertToFormat(QImage::Format_BGR888);
    else
        image = fitted.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) throw DibError(msg::kDibOutOfMemory);

    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* in = image.constScanLine(y);
        // Image row y goes to DIB row t.height - 1 - y. A cropped image smaller than the target
        // therefore fills its top-left corner, and the rows and columns it does not cover keep
        // their zeros.
        uint8_t* out = bits + size_t(t.height - 1 - y) * row;
        if (bpp <= 8) {
            for (int x = 0; x < image.width(); ++x) {
                const int bit = x * bpp;
                // Indices are ORed into bytes the caller zeroed, using the same shift as
                // IndexedToImage. For example, at 4 bits pixel 1 goes into the low nibble of byte
                // 0.
                out[bit / 8] = static_cast<uint8_t>(out[bit / 8] | (in[x] << (8 - bpp - bit % 8)));
            }
        } else if (bpp == 16) {
            const auto* words = reinterpret_cast<const uint16_t*>(in);
            // Each 5-5-5 word of the converted image is stored through PutU16At, 2 bytes per
            // pixel.
            for (int x = 0; x < image.width(); ++x) PutU16At(out + 2 * x, words[x]);
        } else if (bpp == 24) {
            std::memcpy(out, in, size_t(image.width()) * 3);
        } else {
            const auto* pixels = reinterpret_cast<const QRgb*>(in);
            // The top byte is cleared, so 32-bit results carry 0 in their fourth byte.
            for (int x = 0; x < image.width(); ++x) PutU32At(out + 4 * x, pixels[x] & 0x00FFFFFFu);
        }
    }
}

// Fields not set here, compression and resolution among them, stay 0 from InfoHeader's defaults.
// The height is the real one, which RowSize needs for the pixel area.
InfoHeader TargetHeader(const SourceDib& source, const IconTarget& t) {
    InfoHeader h;
    h.biSize = kInfoHeaderSize;
    h.biWidth = t.width;
    h.biHeight = t.height;
    h.biPlanes = 1;
    h.biBitCount = t.bitCount;
    h.biSizeImage = source.header.biSizeImage;  // carried over as it was
    return h;
}

}  // namespace

SourceDib ReadSourceDib(const uint8_t* dib, uint64_t maxSize) {
    SourceDib s;
    s.header = ReadInfoHeader(ByteReader(dib, kInfoHeaderSize), 0);
    const InfoHeader& h = s.header;
    Require(h.biSize >= kInfoHeaderSize, msg::kBitmapHeaderSmall);
    Require(h.biCompression == 0, msg::kBitmapCompressed);
    Require(h.biPlanes == 1, msg::kBitmapPlanes);
    Require(IsSupportedDepth(h.biBitCount), msg::kBitmapDepth);
    // ImageSize goes through RowSize, which throws for a negative width or height. A top-down DIB
    // therefore fails here, before the check below catches zero sizes.
    const uint32_t image = ImageSize(h);  // refuses negative sizes
    Require(h.biWidth > 0 && h.biHeight > 0, msg::kDibBitmapEmpty);
    const uint16_t tableSize = ColorTableSize(h);
    // Example: an 8-bit 16 x 16 DIB with biClrUsed 0 has a 1024-byte table and 16-byte rows, so
    // size is 40 + 1024 + 256 = 1320.
    s.size = CheckedSum({h.biSize, tableSize, image});
    Require(s.size <= maxSize, msg::kBitmapShort);
    // Table and pixels start at biSize, so a header longer than 40 bytes shifts them; only its
    // first 40 bytes are read as fields.
    const ByteReader all(dib, s.size);
    s.table = all.Slice(h.biSize, tableSize);
    s.pixels = all.Slice(uint64_t(h.biSize) + tableSize, image);
    return s;
}

uint32_t IconImageSize(const IconTarget& t) {
    Require(t.width > 0 && t.height > 0, msg::kIconImageNoSize);
    Require(IsSupportedDepth(t.bitCount), msg::kIconImageDepth);
    InfoHeader h;
    h.biWidth = t.width;
    h.biHeight = t.height;
    h.biPlanes = 1;
    h.biBitCount = t.bitCount;
    // Example: 32 x 32 at 4 bits gives 40 + 64 + 32 x 16 + 32 x 4 = 744 bytes. biClrUsed stays 0
    // here, so the table always has the full 2^bits entries.
    return CheckedSum({kInfoHeaderSize, ColorTableSize(h), ImageSize(h), uint64_t(t.height) * MaskRowSize(t.width)});
}

QImage DibToImage(const SourceDib& source) {
    return source.header.biBitCount <= 8 ? IndexedToImage(source) : DirectToImage(source);
}

Bytes MakeIconImage(const SourceDib& source, const IconTarget& t) {
    const uint32_t size = IconImageSize(t);
    const InfoHeader header = TargetHeader(source, t);
    const Bytes table = TargetTable(source, t.bitCount);
    // The target keeps the source's table exactly when TargetTable says so.
    const bool sameTable = (t.bitCount == 4 || t.bitCount == 8) && source.header.biBitCount == t.bitCount;
    const uint32_t row = RowSize(header);

    Bytes out;
    out.reserve(size);
    // Only the written header states twice the height, as icon images do. row and the pixel
    // packing use the real height.
    InfoHeader doubled = header;
    doubled.biHeight = 2 * header.biHeight;
    PutInfoHeader(out, doubled);
    out.insert(out.end(), table.begin(), table.end());
    // Zero-filling gives PackPixels the blank bits its ORs rely on. It also leaves the mask, which
    // follows the colour rows, all 0.
    out.resize(size, 0);  // colour bits, then the mask: 0 is opaque
    PackPixels(Fit(DibToImage(source), t), t, sameTable, row, out.data() + kInfoHeaderSize + table.size());
    return out;
}

Bytes ImageToPackedDib(const QImage& image) {
    // ARGB32 pixels take 4 bytes each, so rows need no padding and the image size is width x
    // height x 4.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    InfoHeader h;
    h.biSize = kInfoHeaderSize;
    h.biWidth = argb.width();
    h.biHeight = argb.height();
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biSizeImage = ImageSize(h);
    Bytes out;
    out.reserve(kInfoHeaderSize + h.biSizeImage);
    PutInfoHeader(out, h);
    for (int y = argb.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        // Rows go out bottom row first, one 32-bit QRgb per pixel.
        for (int x = 0; x < argb.width(); ++x) PutU32(out, line[x]);
    }
    return out;
}

}  // namespace tavrin::dibwerk
