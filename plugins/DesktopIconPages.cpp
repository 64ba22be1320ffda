/*
 * Helpers shared by the desktop formats: one page chosen per square size, pages decoded and
 * encoded as PNG, picture files turned into pages, and the export loop. For each icon, Write gets
 * pages from DeepestSquarePages, keeps those that pass the format's HoldsSize and the requested
 * size, and passes them to WriteIcon with the state from BeginExport. Icons left with no page are
 * collected by name and reported in one Error after all the others are written.
 */
#include "DesktopIconPages.h"

#include "model/IconList.h"
#include "platform/Error.h"
#include "platform/IconImageDecoder.h"
#include "imaging/ImageBridge.h"
#include "platform/LibraryWarnings.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"

#include <QBuffer>

namespace tavrin {

std::map<int, int> DeepestSquarePages(const Icon& icon) {
    std::map<int, int> pages;
    for (int i = 0; i < icon.PageCount(); ++i) {
        const PageHeader h = icon.PageFormat(static_cast<uint16_t>(i));
        // Pages that are not square, or have a width of zero or less, are ignored; a 32 x 16 page
        // never enters the map.
        if (h.biWidth <= 0 || h.biWidth != h.ImageHeight()) continue;
        const auto found = pages.find(h.biWidth);
        // A later page replaces the stored one only with strictly more bits per pixel, so the
        // first of equal depth stays.
        if (found == pages.end())
            pages.emplace(h.biWidth, i);
        else if (h.biBitCount > icon.PageFormat(static_cast<uint16_t>(found->second)).biBitCount)
            found->second = i;
    }
    return pages;
}

QImage PagePicture(const Icon& icon, int pageIndex) {
    icon.RequireUsablePage(static_cast<uint16_t>(pageIndex));
    return ReadIconImage(icon.Page(static_cast<uint16_t>(pageIndex)), QImage::Format_ARGB32);
}

Bytes EncodePng(const QImage& picture) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) throw Error(msg::kImageEmpty);
    return Bytes(data.begin(), data.end());
}

Bytes PictureFilePage(const std::string& path, bool xpm) {
    if (!xpm) {
        Bytes png = ReadWholeFile(path, kLargestPictureFile);
        if (!IsPngData(png)) throw Error(msg::kPictureUnreadable, path);
        return png;
    }
    // The file is read only for its size check and the bytes are discarded, because the bridge
    // loads the path itself.
    ReadWholeFile(path, kLargestPictureFile);  // the size cap, before the bridge reads it
    BridgeBitmap bridge;
    bridge.LoadFromFile(path);
    if (bridge.Empty()) throw Error(msg::kPictureUnreadable, path);
    return EncodePng(bridge.Image().convertToFormat(QImage::Format_ARGB32));
}

void AddPageOfNewSize(Icon& icon, const Bytes& page, const std::string& what) {
    // A page whose header cannot be read skips the duplicate check and goes straight to AddImage,
    // which may refuse it.
    const std::optional<PageHeader> header = ReadPageHeader(page);
    if (header)
        for (int i = 0; i < icon.PageCount(); ++i)
            if (icon.PageFormat(static_cast<uint16_t>(i)).IsExactly(header->biWidth, header->ImageHeight())) return;
    if (icon.Full())
        ReportSkippedIcon(what, msg::IconIsFull(Icon::kMaxPages));
    else if (!icon.AddImage(page))
        ReportSkippedIcon(what, msg::kPictureUnreadable);
}

DesktopIconExporter::DesktopIconExporter(const BuiltInFacts& facts)
    : BuiltInExporter(facts, {.eachIcon = true, .iconList = true}) {}

std::unique_ptr<DesktopExport> DesktopIconExporter::BeginExport(const ExportRequest&) const { return nullptr; }

void DesktopIconExporter::Write(const ExportRequest& request, ExportProgress& progress) const {
    const std::unique_ptr<DesktopExport> state = BeginExport(request);
    const auto wanted = [&](int size) {
        // With a requested size, only a square one passes, and only at that side: 48 x 48 accepts
        // size 48, while 48 x 32 accepts nothing.
        return HoldsSize(size) && (!request.size || (size == request.size->width() && size == request.size->height()));
    };
    std::string skipped;
    for (size_t k = 0; k < request.positions.size(); ++k) {
        const Icon& icon = request.icons[request.positions[k]];
        std::map<int, int> pages;
        for (const auto& [size, index] : DeepestSquarePages(icon))
            if (wanted(size)) pages.emplace(size, index);
        if (pages.empty()) {
            // Builds the quoted, comma-separated list of names for the final message, for example
            // "a", "b".
            skipped += (skipped.empty() ? "\"" : ", \"") + icon.Name() + "\"";
            continue;
        }
        // number counts export positions from 1, skipped icons included.
        WriteIcon(icon, pages, request, static_cast<int>(k) + 1, state.get());
        progress.IconWritten();
    }
    if (!skipped.empty()) throw Error(msg::IconsWithoutFittingSize(FormatName(), SizesText(), skipped));
}

}  // namespace tavrin
