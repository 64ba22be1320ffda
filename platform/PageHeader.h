#pragma once
// The header fields of one raw icon image page, read the same way for every
// caller. A page is either a DIB (BITMAPINFOHEADER, colour bits, AND mask) or,
// as Windows Vista and later store large pages, a PNG stream. A PNG page
// reports its IHDR as if it were a DIB header: biWidth = width,
// biHeight = 2 x height, biPlanes = 1, biBitCount = its depth.

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tavrin {

struct PageHeader {
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;  // twice the image height (colour bitmap plus mask)
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biClrUsed = 0;
    bool isPng = false;

    // biHeight counts the colour rows and the mask rows. An odd count (a
    // damaged header) is taken four ways, each written here once:
    //
    // The image height, biHeight / 2 truncated: the rows decoded and drawn,
    // and the height of the page's image format.
    int32_t ImageHeight() const { return biHeight / 2; }
    bool HasImageSize(int64_t width, int64_t height) const { return biWidth == width && ImageHeight() == height; }
    // biHeight / 2 as a real number, for comparing areas.
    double HalfHeight() const { return biHeight / 2.0; }
    // Exactly width x height, heights compared as real numbers: an odd
    // biHeight is never exactly any size.
    bool IsExactly(int64_t width, int64_t height) const { return biWidth == width && biHeight == 2 * height; }
    // The height an ICO or icon-group directory entry states: biHeight / 2
    // rounded to the nearest integer, halves to even.
    int64_t DirectoryHeight() const { return static_cast<int64_t>(std::nearbyint(HalfHeight())); }

    // The page test every importer applies.
    bool Acceptable() const { return biWidth > 0 && biHeight > 0 && biBitCount != 0; }
    // Entries in the colour table that follows a DIB header.
    uint32_t ColorTableEntries() const;
    // A depth a DIB page is drawn at: 1, 4, 8, 16, 24 or 32 bits.
    bool HasDibBitCount() const;
    // Colours given by the BI_BITFIELDS masks (16 and 32 bits only).
    bool UsesBitfields() const;
    // Uncompressed, or BI_BITFIELDS: the only layouts icon pages use.
    bool HasDibCompression() const;
    // Where a DIB's colour rows start, as the decoder reads it: after the
    // header, the colour table of a page of up to 8 bits, and the three
    // BI_BITFIELDS masks that follow a 40-byte header.
    uint64_t ColorRowsOffset() const;
    // The bytes of one row of the colour bitmap and of the AND mask, each
    // padded to 32 bits.
    uint64_t ColorRowBytes() const;
    uint64_t MaskRowBytes() const;
};

constexpr uint32_t kDibHeaderSize = 40;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;

// The most pages one icon holds; further pages are refused.
constexpr int kMaxIconPages = 51;

// The largest width or height of a page the program decodes, converts or
// writes. Windows draws icons up to 256 pixels and stores larger pictures
// only as PNG pages; 16384 a side takes any picture kept as an icon while
// one decoded page stays within 1 GiB (16384 x 16384 x 4 bytes).
constexpr int kMaxPageSide = 16384;

// Deflate expands its input at most about 1032-fold (two bits for a
// 258-byte match), so a PNG's filtered rows can be at most this many times
// its bytes.
constexpr uint64_t kMaxDeflateRatio = 1032;

// Why a page's declared size cannot be used.
enum class PageSizeFault {
    None,
    Side,         // width or image height outside 1 .. kMaxPageSide
    RowsMissing,  // a DIB whose colour rows are not all in its bytes
    PngTooShort,  // a PNG whose filtered rows could not inflate from its bytes
};

// The one size rule for every path that decodes, converts or writes a page,
// applied before anything is allocated for it: h is the page's own header
// (BITMAPINFOHEADER or IHDR), pageBytes its byte count. A DIB needs its
// header, colour table (and the BI_BITFIELDS masks after a 40-byte header)
// and all colour rows within its bytes; the AND mask may be missing. A PNG
// needs its filtered rows, height x (1 + row bytes), to be no more than
// kMaxDeflateRatio x pageBytes (interlacing only adds rows, but for a row or
// two of the narrowest pictures, which the 60-odd bytes of the PNG's own
// chunks more than cover).
PageSizeFault CheckPageSize(const PageHeader& h, uint64_t pageBytes);
// Why, in words that finish "... cannot be used: ".
const char* PageSizeFaultText(PageSizeFault fault);
// Raises Error when the page fails CheckPageSize, naming it: the icon
// (iconName, empty for an unnamed one), the page (pageIndex from 0), its
// size and depth, and why.
void RequireUsablePage(const PageHeader& h, uint64_t pageBytes, const std::string& iconName, int pageIndex);

bool IsPngData(std::span<const uint8_t> page);

// The header of a page, or nothing when the bytes are too short to hold one
// (under 16 bytes for a DIB; a PNG page needs its signature and IHDR).
std::optional<PageHeader> ReadPageHeader(std::span<const uint8_t> page);

// Bits per pixel of a PNG colour type and bit depth as a DIB would state them:
// 32 for 8-bit RGBA, 24 for 8-bit RGB, the bit depth for palette and grey.
uint16_t PngBitCount(uint8_t colorType, uint8_t bitDepth);

}  // namespace tavrin
