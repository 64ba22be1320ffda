/*
 * Finds, without decoding, the bytes of the page a thumbnail would show, when that page can go out
 * unchanged. DirectThumbnail picks a reader by input kind. Icon files are read whole and walked as
 * an ICO stream. Animated cursors give their first frame as such a stream. Modules are read range
 * by range from their resources. Each path chooses the page with ThumbnailPage and keeps it only
 * if the size check and PassesUnchanged both agree. Any exception gives nothing.
 */
#include "DirectThumbnail.h"

#include "AniFrame.h"
#include "InputKind.h"
#include "ThumbnailPage.h"

#include "formats/ModuleSource.h"
#include "formats/PeIconWalker.h"
#include "formats/PeResources.h"
#include "platform/IcoDirectory.h"

#include <exception>
#include <span>
#include <vector>

namespace tavrin {

namespace {

// Icon and cursor files are read whole, as the icon importer reads them.
constexpr uint64_t kMaxIconFile = uint64_t(1) << 31;

Bytes ReadRange(const ModuleSource& file, const FileRange& range) {
    Bytes bytes;
    // ReadEach is given a single range, so the callback's last assignment holds that range's
    // bytes; bytes stays empty if the callback never runs.
    file.ReadEach(std::span(&range, 1),
                  [&](size_t, std::span<const uint8_t> read) { bytes.assign(read.begin(), read.end()); });
    return bytes;
}

Bytes ReadFile(const std::string& path, uint64_t maxSize) {
    FileSource file;
    file.Open(path, maxSize);
    return ReadRange(file, {0, file.Size()});
}

// The pages an icon keeps of an ICO or CUR stream (the page test and the
// page limit of Icon::AddImage, as ReadIcoStream applies them).
std::optional<Bytes> FromIcoStream(std::span<const uint8_t> stream, int size) {
    std::vector<std::span<const uint8_t>> pages;
    std::vector<PageHeader> headers;
    ForEachIcoImage(stream, [&](std::span<const uint8_t> image) {
        const auto header = ReadPageHeader(image);
        // Images past the page limit, or whose headers are missing or not acceptable, are skipped
        // together, so pages and headers stay index-aligned for ThumbnailPage.
        if (!header || !header->Acceptable() || pages.size() >= size_t(kMaxIconPages)) return;
        pages.push_back(image);
        headers.push_back(*header);
    });
    if (pages.empty()) return std::nullopt;
    const size_t shown = size_t(ThumbnailPage(headers, size));
    const std::span<const uint8_t> page = pages[shown];
    // Only the chosen page is checked; if it fails, nothing is returned rather than another page.
    if (CheckPageSize(headers[shown], page.size()) != PageSizeFault::None || !PassesUnchanged(page, size))
        return std::nullopt;
    return Bytes(page.begin(), page.end());
}

std::optional<Bytes> FromAnimatedCursor(const std::string& file, int size) {
    const Bytes bytes = ReadFile(file, kMaxAniFile);
    const std::span<const uint8_t> frame = FirstAniFrame(bytes);
    if (frame.empty()) return std::nullopt;
    return FromIcoStream(frame, size);
}

std::optional<Bytes> FromModule(const std::string& file, int size) {
    PeResources module;
    module.OpenModuleResources(file);
    std::vector<PagePlace> pages;
    // Each call replaces pages with the places it is given.
    FindPeIcon(module, [&](std::span<const PagePlace> places) {
        pages.assign(places.begin(), places.end());
        return true;
    });
    if (pages.empty()) return std::nullopt;
    std::vector<PageHeader> headers;
    for (const PagePlace& page : pages) headers.push_back(page.header);
    const PagePlace& shown = pages[size_t(ThumbnailPage(headers, size))];
    if (!FitsUnchanged(shown.header, size)) return std::nullopt;  // not worth reading
    Bytes page = ReadRange(module.Source(), shown.range);
    if (CheckPageSize(shown.header, page.size()) != PageSizeFault::None || !PassesUnchanged(page, size))
        return std::nullopt;
    return page;
}

}  // namespace

std::optional<Bytes> DirectThumbnail(const std::string& file, int size) {
    try {
        // Pictures and unsupported kinds fall to default and give nothing.
        switch (KindOfInput(file)) {
            case InputKind::IconFile:
                return FromIcoStream(ReadFile(file, kMaxIconFile), size);
            case InputKind::AnimatedCursor:
                return FromAnimatedCursor(file, size);
            case InputKind::Library:
                return FromModule(file, size);
            default:
                return std::nullopt;
        }
    } catch (const std::exception&) {
        return std::nullopt;  // read again by FirstIcon, which has the message
    }
}

}  // namespace tavrin
