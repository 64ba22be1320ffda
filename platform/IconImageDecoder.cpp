/*
 * Decodes one icon page into a QImage, taking the PNG path or the DIB path depending on what
 * ReadPageHeader reports. The DIB path runs in a fixed order. PlanLayout validates the header and
 * computes every offset and channel mask into a DibLayout. ReadColorTable fills a 256-entry
 * palette, HasAnyAlpha decides whether the AND mask is ignored, and DecodeDib walks the rows into
 * straight ARGB32 before converting. Failures throw Error with a msg text; DecodeIconImage turns
 * them into a null image.
 */
#include "IconImageDecoder.h"

#include "ByteReader.h"
#include "Messages.h"
#include "PageHeader.h"

#include <QByteArray>

#include <array>

namespace tavrin {

namespace {

[[noreturn]] void Fail(const char* why) { throw Error(why); }

// One channel described by a BI_BITFIELDS mask, scaled to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    // shift is the position of the lowest set bit and max the mask shifted down; for 0x7C00, shift
    // is 10 and max is 31.
    explicit Channel(uint32_t m = 0) : mask(m) {
        if (!mask) return;
        while (!((mask >> shift) & 1)) ++shift;
        max = mask >> shift;
    }
    int Extract(uint32_t pixel) const {
        if (!max) return 0;
        // Scales to 0..255: a 5-bit value of 16 gives 16 * 255 / 31 = 131.
        return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
    }
};

struct DibLayout {
    int width = 0;
    int height = 0;
    uint16_t bits = 0;
    uint64_t tableOffset = 0;
    uint32_t tableEntries = 0;
    uint64_t xorOffset = 0;
    uint64_t xorRow = 0;
    uint64_t maskOffset = 0;
    uint64_t maskRow = 0;
    bool hasMask = false;
    Channel red, green, blue, alpha;
};

void PlanLayout(const ByteReader& r, const PageHeader& h, DibLayout& d) {
    if (h.biSize < kDibHeaderSize || h.biSize > r.Size()) Fail(msg::kIconImageHeader);
    const PageSizeFault sizeFault = CheckPageSize(h, r.Size());
    // An oversized side is refused first. Other size faults are held until the layout is planned
    // and then reported as truncation, after the bit count and compression checks.
    if (sizeFault == PageSizeFault::Side) Fail(msg::kIconImageSize);
    d.width = h.biWidth;
    d.height = h.ImageHeight();
    d.bits = h.biBitCount;
    if (!h.HasDibBitCount()) Fail(msg::kIconImageBitCount);
    if (!h.HasDibCompression()) Fail(msg::kIconImageCompressed);
    d.tableOffset = h.biSize;
    d.tableEntries = d.bits <= 8 ? h.ColorTableEntries() : 0;
    if (h.UsesBitfields()) {
        // The three masks follow a 40-byte header; larger headers hold them
        // inside, at the same offset.
        const uint64_t at = 40;
        if (!r.Has(at, 12)) Fail(msg::kIconImageTruncated);
        d.red = Channel(r.U32(at));
        d.green = Channel(r.U32(at + 4));
        d.blue = Channel(r.U32(at + 8));
        // An alpha mask is taken only when the header is at least 56 bytes, large enough to hold
        // it at offset 52.
        if (h.biSize >= 56 && r.Has(52, 4)) d.alpha = Channel(r.U32(52));
    } else if (d.bits == 16) {
        // Without BI_BITFIELDS, 16-bit pages are read as 5-5-5 and 32-bit pages as BGRA. 24-bit
        // pages need no masks, as PixelAt reads their bytes directly.
        d.red = Channel(0x7C00);
        d.green = Channel(0x03E0);
        d.blue = Channel(0x001F);
    } else if (d.bits == 32) {
        d.red = Channel(0x00FF0000);
        d.green = Channel(0x0000FF00);
        d.blue = Channel(0x000000FF);
        d.alpha = Channel(0xFF000000);
    }
    d.xorOffset = h.ColorRowsOffset();
    d.xorRow = h.ColorRowBytes();
    d.maskRow = h.MaskRowBytes();
    d.maskOffset = d.xorOffset + d.xorRow * uint64_t(d.height);
    if (sizeFault != PageSizeFault::None) Fail(msg::kIconImageTruncated);
    // Some writers leave the mask out; such a page is drawn opaque.
    d.hasMask = r.Has(d.maskOffset, d.maskRow * uint64_t(d.height));
}

std::array<QRgb, 256> ReadColorTable(const ByteReader& r, const DibLayout& d) {
    std::array<QRgb, 256> table{};
    table.fill(qRgb(0, 0, 0));
    // Entries the header does not list, or that lie past the data, stay black. The table has 256
    // entries, so any 1, 4 or 8-bit index stays inside it.
    const uint32_t usable = std::min<uint32_t>(d.tableEntries, 256);
    for (uint32_t i = 0; i < usable; ++i) {
        const uint64_t at = d.tableOffset + uint64_t(i) * 4;
        if (!r.Has(at, 4)) break;
        table[i] = qRgb(r.U8(at + 2), r.U8(at + 1), r.U8(at));  // RGBQUAD is blue, green, red
    }
    return table;
}

// Colour of pixel x in a bottom-up row, with alpha only when the page has one.
QRgb PixelAt(const uint8_t* row, int x, const DibLayout& d, const std::array<QRgb, 256>& table) {
    switch (d.bits) {
        case 1:
            // Bits are packed from the most significant end: x = 9 reads bit 6 of byte 1.
            return table[(row[x / 8] >> (7 - x % 8)) & 1];
        case 4:
            // Even x takes the high nibble: x = 3 reads the low nibble of byte 1.
            return table[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F];
        case 8:
            return table[row[x]];
        case 16: {
            const uint32_t p = row[2 * x] | (uint32_t(row[2 * x + 1]) << 8);
            return qRgb(d.red.Extract(p), d.green.Extract(p), d.blue.Extract(p));
        }
        case 24:
            return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        // Any other bit count is read as 4 little-endian bytes per pixel. Alpha is 0 when no alpha
        // mask was planned, which leaves the AND mask to decide.
        default: {
            const uint8_t* p = row + 4 * x;
            const uint32_t v = p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
            const int a = d.alpha.mask ? d.alpha.Extract(v) : 0;
            return qRgba(d.red.Extract(v), d.green.Extract(v), d.blue.Extract(v), a);
        }
    }
}

bool HasAnyAlpha(const ByteReader& r, const DibLayout& d) {
    // Returns true at the first pixel with any alpha-mask bit set. An all-zero alpha channel
    // returns false, so the AND mask is used instead.
    if (d.bits != 32 || !d.alpha.mask) return false;
    for (int y = 0; y < d.height; ++y) {
        const uint8_t* row = r.Slice(d.xorOffset + uint64_t(y) * d.xorRow, d.xorRow).data();
        for (int x = 0; x < d.width; ++x) {
            const uint8_t* p = row + 4 * x;
            const uint32_t v = p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
            if (v & d.alpha.mask) return true;
        }
    }
    return false;
}

QImage DecodeDib(const ByteReader& r, const PageHeader& h, QImage::Format format) {
    DibLayout d;
    PlanLayout(r, h, d);
    const auto table = ReadColorTable(r, d);
    const bool useAlpha = HasAnyAlpha(r, d);

    QImage image(d.width, d.height, QImage::Format_ARGB32);
    if (image.isNull()) Fail(msg::kIconImageMemory);
    for (int y = 0; y < d.height; ++y) {
        const int sourceRow = d.height - 1 - y;  // rows are stored bottom-up
        const uint8_t* row = r.Slice(d.xorOffset + uint64_t(sourceRow) * d.xorRow, d.xorRow).data();
        const uint8_t* mask =
            d.hasMask ? r.Slice(d.maskOffset + uint64_t(sourceRow) * d.maskRow, d.maskRow).data() : nullptr;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < d.width; ++x) {
            const QRgb c = PixelAt(row, x, d, table);
            if (useAlpha) {
                out[x] = c;
            } else {
                // Mask bits are addressed as 1-bit pixels are. A set bit gives transparent black;
                // every other pixel has its alpha forced to 255, whatever PixelAt returned.
                const bool transparent = mask && ((mask[x / 8] >> (7 - x % 8)) & 1);
                out[x] = transparent ? qRgba(0, 0, 0, 0) : (c | 0xFF000000u);
            }
        }
    }
    // The loop writes straight ARGB32; conversion to the caller's format, premultiplied by
    // default, happens once here.
    return image.convertToFormat(format);
}

QImage DecodePng(std::span<const uint8_t> page, const PageHeader& h, QImage::Format format) {
    // The stream is size-checked against the page's bytes before QImage allocates anything; any
    // fault other than an oversized side reads as a bad PNG.
    switch (CheckPageSize(h, page.size())) {
        case PageSizeFault::None:
            break;
        case PageSizeFault::Side:
            Fail(msg::kIconImageSize);
        default:
            Fail(msg::kIconImagePng);  // a stream too short to hold its pixels
    }
    QImage image;
    const auto bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(page.data()), static_cast<qsizetype>(page.size()));
    if (!image.loadFromData(bytes, "PNG")) Fail(msg::kIconImagePng);
    return image.convertToFormat(format);
}

}  // namespace

QImage ReadIconImage(std::span<const uint8_t> page, QImage::Format format) {
    const auto header = ReadPageHeader(page);
    if (!header) Fail(msg::kIconImageNoHeader);
    return header->isPng ? DecodePng(page, *header, format) : DecodeDib(ByteReader(page), *header, format);
}

QImage DecodeIconImage(std::span<const uint8_t> page) {
    try {
        // Only Error is caught; any other exception passes through to the caller.
        return ReadIconImage(page);
    } catch (const Error&) {
        return QImage();  // drawn as nothing
    }
}

}  // namespace tavrin
