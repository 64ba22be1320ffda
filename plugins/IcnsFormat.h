#pragma once
// The built-in importer and exporter of Apple icon files. An .icns file is
// read as one icon whose pages are its pictures (IcnsReader); one NAME.icns
// is written per icon, with the icon's square pages of the sizes ICNS holds.

#include "DesktopIconPages.h"
#include "IcnsReader.h"
#include "IcnsWriter.h"
#include "IcoFormat.h"
#include "model/Icon.h"
#include "model/IconList.h"
#include "platform/LibraryWarnings.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"

namespace tavrin {

class IcnsImporter : public BuiltInImporter {
public:
    IcnsImporter()
        : BuiltInImporter({.fileName = "IconIcon.ipl",
                           .extension = "ICNS",
                           .description = "Apple Icon",
                           .aboutKind = PluginKind::Icon},
                          {.iconLists = true, .concurrent = true}) {}

    // PNG pictures become pages as they are, decoded ones PNG pages of their
    // pixels; each picture left out is reported.
    int ReadIcons(const std::string& path, IconList& list) const override {
        constexpr uint64_t kLargestFile = uint64_t(256) << 20;
        const IcnsContents contents = ReadIcnsPictures(ReadWholeFileIf(path, 4, IsIcnsHeader, kLargestFile));
        for (const IcnsSkipped& skipped : contents.skipped)
            ReportSkippedIcon("the " + skipped.type + " picture", skipped.reason);
        auto icon = std::make_unique<Icon>();
        for (const IcnsPicture& picture : contents.pictures)
            if (!icon->AddImage(picture.png.empty() ? EncodePng(picture.image) : picture.png))
                ReportSkippedIcon("the " + picture.type + " picture", msg::kPictureUnreadable);
        if (icon->PageCount() == 0) return 0;
        icon->SetName(IconNameFromFile(path));
        list.Add(std::move(icon));
        return 1;
    }
};

class IcnsExporter : public DesktopIconExporter {
public:
    IcnsExporter()
        : DesktopIconExporter({.fileName = "IconIcon.ipl",
                               .extension = "ICNS",
                               .description = QT_TRANSLATE_NOOP("FileFilter", "Apple Icon"),
                               .aboutKind = PluginKind::Icon}) {}

protected:
    std::string FormatName() const override { return QT_TRANSLATE_NOOP("Messages", "An ICNS file"); }
    std::string SizesText() const override {
        return QT_TRANSLATE_NOOP("Messages", "16, 32, 48, 64, 128, 256, 512 or 1024");
    }
    bool HoldsSize(int size) const override { return IcnsHoldsSize(size); }

    void WriteIcon(const Icon& icon, const std::map<int, int>& pages, const ExportRequest& request, int number,
                   DesktopExport*) const override {
        std::map<int, QImage> pictures;
        for (const auto& [size, index] : pages) pictures.emplace(size, PagePicture(icon, index));
        // A free name, so nothing is replaced (as the ICO exporter writes).
        WriteScratchFile(MakeExportFileName(icon, request.folder, request.baseName, "icns", number, -1),
                         IcnsStream(pictures));
    }
};

}  // namespace tavrin
