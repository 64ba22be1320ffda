#include "IcoFile.h"

#include "Icon.h"

#include "platform/IcoDirectory.h"
#include "platform/LibraryWarnings.h"
#include "platform/Messages.h"

#include <vector>

namespace tavrin {

void PutIcoDirEntry(Bytes& out, std::span<const uint8_t> page, uint32_t offset) {
    const PageHeader h = ReadPageHeader(page).value_or(PageHeader{});
    PutU8(out, static_cast<uint8_t>(h.biWidth & 0xFF));  // 256 becomes 0
    PutU8(out, static_cast<uint8_t>(h.DirectoryHeight() & 0xFF));
    PutU8(out, 0);  // colour count: always 0
    PutU8(out, 0);
    PutU16(out, h.biPlanes);
    PutU16(out, h.biBitCount);
    PutU32(out, static_cast<uint32_t>(page.size()));
    PutU32(out, offset);
}

Bytes IcoStream(const Icon& icon, std::span<const int> pageIndexes) {
    Bytes out;
    PutU16(out, 0);
    PutU16(out, 1);
    PutU16(out, static_cast<uint16_t>(pageIndexes.size()));
    uint32_t offset = kIcoHeaderSize + kIcoEntrySize * static_cast<uint32_t>(pageIndexes.size());
    for (int i : pageIndexes) {
        const Bytes& page = icon.Page(static_cast<uint16_t>(i));
        PutIcoDirEntry(out, page, offset);
        offset += static_cast<uint32_t>(page.size());
    }
    for (int i : pageIndexes) {
        const Bytes& page = icon.Page(static_cast<uint16_t>(i));
        out.insert(out.end(), page.begin(), page.end());
    }
    return out;
}

Bytes IcoStream(const Icon& icon) {
    std::vector<int> all(static_cast<size_t>(icon.PageCount()));
    for (int i = 0; i < icon.PageCount(); ++i) all[static_cast<size_t>(i)] = i;
    return IcoStream(icon, all);
}

namespace {

// Why the page test refused a page the icon did not take.
const char* PageRefusal(std::span<const uint8_t> image) {
    const auto header = ReadPageHeader(image);
    if (!header) return msg::kIconImageNoHeader;
    if (header->biBitCount == 0) return msg::kIconImageBitCount;
    return msg::kIconImageSize;
}

}  // namespace

void ReadIcoStream(std::span<const uint8_t> stream, Icon& icon) {
    const int pagesBefore = icon.PageCount();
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
            else if (!icon.AddImage(image))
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
