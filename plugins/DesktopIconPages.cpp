#include "DesktopIconPages.h"

#include "model/IconList.h"
#include "platform/Error.h"
#include "platform/ErrorAdapter.h"
#include "platform/IconImageDecoder.h"
#include "platform/Messages.h"

#include <QBuffer>

namespace tavrin {

std::map<int, int> DeepestSquarePages(const Icon& icon) {
    std::map<int, int> pages;
    for (int i = 0; i < icon.PageCount(); ++i) {
        const PageHeader h = icon.PageFormat(static_cast<uint16_t>(i));
        if (h.biWidth <= 0 || h.biWidth != h.ImageHeight()) continue;
        const auto found = pages.find(h.biWidth);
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

void DesktopIconExporter::BeginExport(const std::string&) {}

bool DesktopIconExporter::ExportIconList(IconList& list, int count, const IndexBlock& indices, bool singleSize,
                                         int width, int height, const std::string& folder,
                                         const std::string& baseName, int& exported) {
    exported = 0;
    return CaptureFailure(LastError, [&] {
        RequireExportCount(count);
        BeginExport(folder);
        std::string skipped;
        for (int k = 0; k < count; ++k) {
            const Icon& icon = list[indices[static_cast<size_t>(k)]];
            std::map<int, int> pages;
            for (const auto& [size, index] : DeepestSquarePages(icon))
                if (HoldsSize(size) && (!singleSize || (size == width && size == height))) pages.emplace(size, index);
            if (pages.empty()) {
                skipped += (skipped.empty() ? "\"" : ", \"") + icon.Name() + "\"";
                continue;
            }
            WriteIcon(icon, pages, folder, baseName, k + 1);
            ++exported;
            IconWritten();
        }
        if (!skipped.empty()) throw Error(msg::IconsWithoutFittingSize(FormatName(), SizesText(), skipped));
        return true;
    });
}

}  // namespace tavrin
