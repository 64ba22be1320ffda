/*
 * Reads the header of a raw icon page, either a PNG stream whose IHDR is recast as DIB fields or a
 * BITMAPINFOHEADER, into a PageHeader. It then derives where a DIB's colour rows start and how
 * long each row is. CheckPageSize compares those figures with the page's byte count before
 * anything is allocated, and RequireUsablePage turns a failed check into an Error. Callers read
 * the header with ReadPageHeader first, then check it against the bytes the page holds.
 */
#include "PageHeader.h"

#include "ByteReader.h"
#include "Error.h"
#include "Messages.h"

#include <cstring>

namespace tavrin {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

std::optional<PageHeader> ReadPngHeader(const ByteReader& r) {
    // Signature (8), IHDR length (4) and type (4), then width, height, depth, colour type.
    if (!r.Has(0, 26) || std::memcmp(r.Slice(12, 4).data(), "IHDR", 4) != 0) return std::nullopt;
    auto bigEndian = [&](uint64_t at) {
        auto b = r.Slice(at, 4);
        return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
               static_cast<uint32_t>(b[2]) << 8 | b[3];
    };
    const uint32_t width = bigEndian(16);
    const uint32_t height = bigEndian(20);
    PageHeader h;
    h.isPng = true;
    h.biSize = kDibHeaderSize;
    // Sizes beyond what a signed 32-bit header could state are reported as 0,
    // which the page test rejects.
    h.biWidth = width <= 0x7FFFFFFF ? static_cast<int32_t>(width) : 0;
    // The limit keeps the doubled height inside int32: a height of 0x40000000 would double to
    // 0x80000000 and overflow.
    h.biHeight = height <= 0x3FFFFFFF ? static_cast<int32_t>(height * 2) : 0;
    h.biPlanes = 1;
    // IHDR stores the bit depth at offset 24 and the colour type at offset 25, hence the swapped
    // argument order.
    h.biBitCount = PngBitCount(r.U8(25), r.U8(24));
    return h;
}

}  // namespace

// For example, 8-bit RGBA gives 4 x 8 = 32, and a 4-bit palette gives 4. A 16-bit RGBA image gives
// 64, which HasDibBitCount rejects.
uint16_t PngBitCount(uint8_t colorType, uint8_t bitDepth) {
    // Channels times sample depth: 8-bit RGBA is 32, RGB 24, palette and grey 8.
    unsigned channels = 1;
    switch (colorType) {
        case 6:
            channels = 4;
            break;  // RGBA
        case 2:
            channels = 3;
            break;  // RGB
        case 4:
            channels = 2;
            break;  // grey + alpha
        default:
            break;  // grey, palette
    }
    return static_cast<uint16_t>(channels * bitDepth);
}

bool IsPngData(std::span<const uint8_t> page) {
    return page.size() >= sizeof kPngSignature && std::memcmp(page.data(), kPngSignature, sizeof kPngSignature) == 0;
}

uint32_t PageHeader::ColorTableEntries() const {
    if (isPng) return 0;
    // A stated biClrUsed wins; otherwise a depth up to 8 bits has a full table (4 bits gives 16
    // entries) and deeper pages have none.
    if (biClrUsed != 0) return biClrUsed;
    return biBitCount <= 8 ? (1u << biBitCount) : 0;
}

bool PageHeader::HasDibBitCount() const {
    switch (biBitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

bool PageHeader::UsesBitfields() const {
    return biCompression == kBiBitfields && (biBitCount == 16 || biBitCount == 32);
}

bool PageHeader::HasDibCompression() const { return biCompression == kBiRgb || UsesBitfields(); }

namespace {

// Rounds the bits of a row up to a multiple of alignBits and returns the result in bytes. With
// 32-bit alignment, a 48-pixel mask row is 48 bits, which pads to 64 bits, or 8 bytes; a 5-pixel
// 24-bit PNG row with 8-bit alignment is 15 bytes.
uint64_t RowBytes(uint64_t width, uint64_t bits, uint64_t alignBits) {
    return (width * bits + alignBits - 1) / alignBits * (alignBits / 8);
}

// A zero or negative width yields no rows rather than a huge unsigned value.
uint64_t Width(const PageHeader& h) { return h.biWidth > 0 ? uint64_t(h.biWidth) : 0; }

}  // namespace

uint64_t PageHeader::ColorRowsOffset() const {
    uint64_t offset = biSize;
    // For example, a 40-byte header at 8 bits with biClrUsed 0 puts the rows at 40 + 256 x 4 =
    // 1064.
    if (biBitCount <= 8) offset += uint64_t(ColorTableEntries()) * 4;
    // Only a 40-byte header is followed by separate masks; larger headers carry the masks inside
    // themselves.
    if (UsesBitfields() && biSize == kDibHeaderSize) offset += 12;
    return offset;
}

uint64_t PageHeader::ColorRowBytes() const { return RowBytes(Width(*this), biBitCount, 32); }

uint64_t PageHeader::MaskRowBytes() const { return RowBytes(Width(*this), 1, 32); }

PageSizeFault CheckPageSize(const PageHeader& h, uint64_t pageBytes) {
    const int64_t width = h.biWidth;
    const int64_t height = h.ImageHeight();
    // The sides are widened to int64 first, so a negative width or height fails here instead of
    // wrapping round in the unsigned arithmetic below.
    if (width < 1 || width > kMaxPageSide || height < 1 || height > kMaxPageSide || h.biBitCount == 0)
        return PageSizeFault::Side;
    if (h.isPng) {
        // One filter byte before each row of whole bytes.
        const uint64_t filtered = uint64_t(height) * (1 + RowBytes(uint64_t(width), h.biBitCount, 8));
        // For example, a 256 x 256 page at 32 bits needs 256 x 1025 = 262400 filtered bytes, so it
        // needs at least 255 page bytes, since 1032 x 254 falls short.
        return filtered > kMaxDeflateRatio * pageBytes ? PageSizeFault::PngTooShort : PageSizeFault::None;
    }
    const uint64_t rows = uint64_t(height) * h.ColorRowBytes();
    // Only the colour rows are counted, not the AND mask: a 32 x 32 page at 8 bits needs 1064 + 32
    // x 32 = 2088 bytes.
    return h.ColorRowsOffset() + rows > pageBytes ? PageSizeFault::RowsMissing : PageSizeFault::None;
}

const char* PageSizeFaultText(PageSizeFault fault) {
    switch (fault) {
        case PageSizeFault::Side:
            return msg::kPageSideOutOfRange;
        case PageSizeFault::RowsMissing:
            return msg::kPageRowsMissing;
        case PageSizeFault::PngTooShort:
            return msg::kPagePngTooShort;
        case PageSizeFault::None:
            break;
    }
    // PageSizeFault::None carries no reason and falls through to this return.
    return "";
}

void RequireUsablePage(const PageHeader& h, uint64_t pageBytes, const std::string& iconName, int pageIndex) {
    const PageSizeFault fault = CheckPageSize(h, pageBytes);
    if (fault == PageSizeFault::None) return;
    throw Error(
        msg::UnusablePage(iconName, pageIndex + 1, h.biWidth, h.ImageHeight(), h.biBitCount, PageSizeFaultText(fault)));
}

std::optional<PageHeader> ReadPageHeader(std::span<const uint8_t> page) {
    ByteReader r(page);
    if (IsPngData(page)) return ReadPngHeader(r);
    if (!r.Has(0, 16)) return std::nullopt;
    PageHeader h;
    h.biSize = r.U32(0);
    h.biWidth = r.I32(4);
    h.biHeight = r.I32(8);
    h.biPlanes = r.U16(12);
    h.biBitCount = r.U16(14);
    // Fields past the first sixteen bytes are optional for the page test;
    // a truncated page simply reports them as 0.
    if (r.Has(16, 4)) h.biCompression = r.U32(16);
    if (r.Has(32, 4)) h.biClrUsed = r.U32(32);
    return h;
}

}  // namespace tavrin
