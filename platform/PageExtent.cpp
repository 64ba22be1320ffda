#include "PageExtent.h"

#include "ByteReader.h"
#include "PageHeader.h"

#include <cstring>

namespace tavrin {

namespace {

// The largest header of the BITMAPINFOHEADER family (BITMAPV5HEADER).
constexpr uint32_t kLargestDibHeader = 124;
// Sides beyond this are no icon pages; they also keep the sums below in range.
constexpr int64_t kLargestSide = 65535;

std::optional<uint64_t> DibExtent(std::span<const uint8_t> from) {
    if (from.size() < kDibHeaderSize) return std::nullopt;
    const auto header = ReadPageHeader(from);
    if (!header) return std::nullopt;
    const PageHeader& h = *header;
    if (h.biSize < kDibHeaderSize || h.biSize > kLargestDibHeader) return std::nullopt;
    if (!h.Acceptable() || h.biWidth > kLargestSide || h.ImageHeight() < 1 || h.ImageHeight() > kLargestSide)
        return std::nullopt;
    if (!h.HasDibBitCount() || !h.HasDibCompression()) return std::nullopt;

    // Laid out as the icon-page decoder reads it.
    return h.ColorRowsOffset() + (h.ColorRowBytes() + h.MaskRowBytes()) * uint64_t(h.ImageHeight());
}

std::optional<uint64_t> PngExtent(std::span<const uint8_t> from) {
    const ByteReader r(from);
    auto bigEndian = [&](uint64_t at) {
        const auto b = r.Slice(at, 4);
        return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    };
    // After the signature, chunks of length (4), type (4), data and CRC (4).
    uint64_t at = 8;
    while (r.Has(at, 8)) {
        const uint64_t end = at + 12 + bigEndian(at);
        if (end > r.Size()) return std::nullopt;
        if (std::memcmp(r.Slice(at + 4, 4).data(), "IEND", 4) == 0) return end;
        at = end;
    }
    return std::nullopt;
}

}  // namespace

std::optional<uint64_t> PageExtent(std::span<const uint8_t> from) {
    return IsPngData(from) ? PngExtent(from) : DibExtent(from);
}

}  // namespace tavrin
