#include "IcoFile.h"

#include "Icon.h"

#include "platform/IcoDirectory.h"
#include "platform/LibraryWarnings.h"
#include "platform/Messages.h"

#include <optional>
#include <vector>

namespace tavrin {

namespace {

constexpr uint16_t kIconType = 1;
constexpr uint16_t kCursorType = 2;

// An entry's planes and bit count fields, or a cursor entry's hotspot.
void PutDirEntry(Bytes& out, std::span<const uint8_t> page, uint32_t offset, const Hotspot* hotspot) {
    const PageHeader h = ReadPageHeader(page).value_or(PageHeader{});
    PutU8(out, static_cast<uint8_t>(h.biWidth & 0xFF));  // 256 becomes 0
    PutU8(out, static_cast<uint8_t>(h.DirectoryHeight() & 0xFF));
    PutU8(out, 0);  // colour count: always 0
    PutU8(out, 0);
    PutU16(out, hotspot ? hotspot->x : h.biPlanes);
    PutU16(out, hotspot ? hotspot->y : h.biBitCount);
    PutU32(out, static_cast<uint32_t>(page.size()));
    PutU32(out, offset);
}

Bytes IconOrCursorStream(const Icon& icon, std::span<const int> pageIndexes, bool cursor) {
    Bytes out;
    PutU16(out, 0);
    PutU16(out, cursor ? kCursorType : kIconType);
    PutU16(out, static_cast<uint16_t>(pageIndexes.size()));
    uint32_t offset = kIcoHeaderSize + kIcoEntrySize * static_cast<uint32_t>(pageIndexes.size());
    for (int i : pageIndexes) {
        const auto index = static_cast<uint16_t>(i);
        const Bytes& page = icon.Page(index);
        const Hotspot hotspot = icon.PageHotspot(index);
        PutDirEntry(out, page, offset, cursor ? &hotspot : nullptr);
        offset += static_cast<uint32_t>(page.size());
    }
    for (int i : pageIndexes) {
        const Bytes& page = icon.Page(static_cast<uint16_t>(i));
        out.insert(out.end(), page.begin(), page.end());
    }
    return out;
}

std::vector<int> AllPages(const Icon& icon) {
    std::vector<int> all(static_cast<size_t>(icon.PageCount()));
    for (int i = 0; i < icon.PageCount(); ++i) all[static_cast<size_t>(i)] = i;
    return all;
}

}  // namespace

void PutIcoDirEntry(Bytes& out, std::span<const uint8_t> page, uint32_t offset) {
    PutDirEntry(out, page, offset, nullptr);
}

Bytes IcoStream(const Icon& icon, std::span<const int> pageIndexes) {
    return IconOrCursorStream(icon, pageIndexes, false);
}

Bytes IcoStream(const Icon& icon) { return IcoStream(icon, AllPages(icon)); }

Bytes CurStream(const Icon& icon) { return IconOrCursorStream(icon, AllPages(icon), true); }

namespace {

// Why the page test refused a page the icon did not take.
const char* PageRefusal(std::span<const uint8_t> image) {
    const auto header = ReadPageHeader(image);
    if (!header) return msg::kIconImageNoHeader;
    if (header->biBitCount == 0) return msg::kIconImageBitCount;
    return msg::kIconImageSize;
}

// A cursor entry keeps its hotspot where an icon's keeps planes and bit count.
Hotspot EntryHotspot(const ByteReader& directory, int entry) {
    const uint64_t at = kIcoHeaderSize + uint64_t(kIcoEntrySize) * static_cast<uint64_t>(entry);
    return {directory.U16(at + 4), directory.U16(at + 6)};
}

bool AddPage(Icon& icon, std::span<const uint8_t> image, std::optional<Hotspot> hotspot) {
    if (!hotspot) return icon.AddImage(image);
    return icon.AddCursorImage(Bytes(image.begin(), image.end()), *hotspot);
}

}  // namespace

void ReadIcoStream(std::span<const uint8_t> stream, Icon& icon) {
    const int pagesBefore = icon.PageCount();
    const ByteReader directory(stream);
    const bool cursor = directory.Has(0, kIcoHeaderSize) && directory.U16(2) == kCursorType;
    struct Refusal {
        int page;
        std::string why;
    };
    std::vector<Refusal> refused;
    int pageNumber = 0;
    try {
        ForEachIcoImage(stream, [&](std::span<const uint8_t> image) {
            ++pageNumber;
            if (icon.Full())
                refused.push_back({pageNumber, msg::IconIsFull(Icon::kMaxPages)});
            else if (!AddPage(icon, image, cursor ? EntryHotspot(directory, pageNumber - 1) : std::optional<Hotspot>()))
                refused.push_back({pageNumber, PageRefusal(image)});
        });
    } catch (const ReadError&) {
        // Whatever part of the directory is short or wrong, the user hears one thing.
        throw Error(msg::kNotIconFile);
    }
    if (refused.empty()) return;
    // A file that names pages and gives none is never read as empty
    // without a word; nor is a page left out of one that gives others.
    if (icon.PageCount() == pagesBefore) throw Error(refused.front().why);
    for (const Refusal& r : refused) ReportSkippedPage(r.page, r.why);
}

}  // namespace tavrin
