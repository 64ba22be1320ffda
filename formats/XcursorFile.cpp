/*
 * Reads and writes Xcursor files in two passes. ReadXcursor takes the image entries from the table
 * of contents and checks each image header against its entry and the file's bounds. It then checks
 * that no image chunk overlaps another chunk or the header and table, and only after that copies
 * pixels, so the pixels held stay bounded by the file's size. XcursorBytes lays out the same
 * shape: the header, one entry per image whose positions are running sums of chunk sizes, then
 * each chunk in the same order.
 */
#include "XcursorFile.h"

#include "platform/Messages.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr uint32_t kMagic = 0x72756358;  // "Xcur"
constexpr uint32_t kFileHeaderSize = 16;
constexpr uint32_t kFileVersion = 0x10000;
constexpr uint32_t kEntrySize = 12;
constexpr uint32_t kImageType = 0xfffd0002;
constexpr uint32_t kImageHeaderSize = 36;
constexpr uint32_t kImageVersion = 1;

// Never returns, so callers need no return statement after calling it.
[[noreturn]] void Damaged(const char* what) { throw Error(msg::XcursorDamaged(what)); }

struct Entry {
    uint32_t subtype;
    uint64_t position;
};

// Four bytes per pixel, multiplied in 64 bits: a 2 x 3 image gives 24 bytes.
uint64_t PixelBytes(const XcursorImage& image) { return uint64_t(image.width) * image.height * 4; }

struct Span {
    uint64_t begin;
    uint64_t end;
};

// The image entries of the table of contents, in table order.
std::vector<Entry> ImageEntries(const ByteReader& r) {
    const uint32_t headerSize = r.U32(4);
    const uint32_t count = r.U32(12);
    // A header shorter than 16 bytes would put the table inside the header's own fields.
    if (headerSize < kFileHeaderSize) throw Error(msg::kNotXcursorFile);
    if (count > kXcursorMaxEntries) Damaged(msg::kXcursorTooManyEntries);
    // The whole table must lie inside the bytes before any entry is read; count is at most 0x10000
    // here, so count x 12 stays small.
    if (!r.Has(headerSize, uint64_t(count) * kEntrySize)) Damaged(msg::kXcursorOutside);
    std::vector<Entry> entries;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = headerSize + uint64_t(i) * kEntrySize;
        // Entries of any other type, comments included, are dropped; only the subtype and position
        // are kept.
        if (r.U32(at) == kImageType) entries.push_back({r.U32(at + 4), r.U32(at + 8)});
    }
    return entries;
}

// Every image chunk lies apart from the others and from the header and
// table, so one chunk cannot be counted twice: a file of n bytes never
// yields more than n bytes of pixels.
void RequireApart(std::vector<Span> spans) {
    // After sorting by start, any overlap shows between neighbours, because an earlier, longer
    // span would already overlap the span that follows it. With spans [0,40) and [36,...), 36 < 40
    // and the file is damaged.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    for (size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].begin < spans[i - 1].end) Damaged(msg::kXcursorOverlap);
    }
}

// The image's header, checked against its entry; the pixels are read later.
XcursorImage ReadImageHeader(const ByteReader& r, const Entry& entry) {
    if (!r.Has(entry.position, kImageHeaderSize)) Damaged(msg::kXcursorOutside);
    const uint64_t at = entry.position;
    // The chunk's header size, type and subtype must repeat what its entry says; the version field
    // at +12 is not read.
    if (r.U32(at) != kImageHeaderSize || r.U32(at + 4) != kImageType || r.U32(at + 8) != entry.subtype) {
        Damaged(msg::kXcursorChunkHeader);
    }
    XcursorImage image;
    image.nominalSize = entry.subtype;
    image.width = r.U32(at + 16);
    image.height = r.U32(at + 20);
    image.xhot = r.U32(at + 24);
    image.yhot = r.U32(at + 28);
    image.delayMs = r.U32(at + 32);
    if (image.width == 0 || image.height == 0 || image.width > kXcursorMaxSide || image.height > kXcursorMaxSide) {
        Damaged(msg::kXcursorImageSide);
    }
    // A hotspot may equal the width or height, one past the last pixel.
    if (image.xhot > image.width || image.yhot > image.height) Damaged(msg::kXcursorHotspot);
    if (!r.Has(at + kImageHeaderSize, PixelBytes(image))) Damaged(msg::kXcursorOutside);
    return image;
}

void ReadPixels(const ByteReader& r, uint64_t position, XcursorImage& image) {
    const std::span<const uint8_t> bytes = r.Slice(position + kImageHeaderSize, PixelBytes(image));
    image.argb.resize(bytes.size() / 4);
    for (size_t i = 0; i < image.argb.size(); ++i) {
        const uint8_t* p = &bytes[i * 4];
        image.argb[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
}

bool Writable(const XcursorImage& image) {
    return image.width >= 1 && image.width <= kXcursorMaxSide && image.height >= 1 && image.height <= kXcursorMaxSide &&
           image.xhot <= image.width && image.yhot <= image.height &&
           image.argb.size() == uint64_t(image.width) * image.height;
}

}  // namespace

bool IsXcursor(std::span<const uint8_t> bytes) {
    const ByteReader r(bytes);
    return r.Has(0, 4) && r.U32(0) == kMagic;
}

XcursorData ReadXcursor(std::span<const uint8_t> bytes) {
    const ByteReader r(bytes);
    if (!r.Has(0, kFileHeaderSize) || r.U32(0) != kMagic) throw Error(msg::kNotXcursorFile);
    const std::vector<Entry> entries = ImageEntries(r);
    if (entries.empty()) Damaged(msg::kXcursorNoImages);

    XcursorData cursor;
    cursor.images.reserve(entries.size());
    // The first span covers the header and the table: a 16-byte header with 2 entries gives bytes
    // 0 to 40.
    std::vector<Span> spans{{0, r.U32(4) + uint64_t(r.U32(12)) * kEntrySize}};
    for (const Entry& entry : entries) {
        cursor.images.push_back(ReadImageHeader(r, entry));
        spans.push_back({entry.position, entry.position + kImageHeaderSize + PixelBytes(cursor.images.back())});
    }
    RequireApart(std::move(spans));
    // Pixels are copied only once every chunk is known to stand apart from the others.
    for (size_t i = 0; i < entries.size(); ++i) ReadPixels(r, entries[i].position, cursor.images[i]);
    return cursor;
}

Bytes XcursorBytes(const XcursorData& cursor) {
    if (cursor.images.empty()) Damaged(msg::kXcursorNoImages);
    if (!std::all_of(cursor.images.begin(), cursor.images.end(), Writable)) throw Error(msg::kXcursorUnwritable);
    const auto count = static_cast<uint32_t>(cursor.images.size());
    if (count > kXcursorMaxEntries) Damaged(msg::kXcursorTooManyEntries);

    Bytes out;
    PutU32(out, kMagic);
    PutU32(out, kFileHeaderSize);
    PutU32(out, kFileVersion);
    PutU32(out, count);
    // The first chunk starts right after the table: 16 + 3 x 12 = 52 for three images.
    uint64_t position = kFileHeaderSize + uint64_t(count) * kEntrySize;
    for (const XcursorImage& image : cursor.images) {
        // Each entry's start must fit in 32 bits; only the start is checked, not the end of the
        // chunk it begins.
        if (position > UINT32_MAX) throw Error(msg::kXcursorUnwritable);  // past what a position can say
        PutU32(out, kImageType);
        PutU32(out, image.nominalSize);
        PutU32(out, static_cast<uint32_t>(position));
        // Writable made argb.size() equal width x height, so this step matches the chunk written
        // below.
        position += kImageHeaderSize + image.argb.size() * 4;
    }
    for (const XcursorImage& image : cursor.images) {
        // The nine header fields in file order, 36 bytes, matching kImageHeaderSize.
        for (const uint32_t value : {kImageHeaderSize, kImageType, image.nominalSize, kImageVersion, image.width,
                                     image.height, image.xhot, image.yhot, image.delayMs}) {
            PutU32(out, value);
        }
        for (const uint32_t pixel : image.argb) PutU32(out, pixel);
    }
    return out;
}

}  // namespace tavrin
