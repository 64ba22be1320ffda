#pragma once
// The built-in exporter of Apple icon files: one NAME.icns per icon, with
// the icon's square pages of the sizes ICNS holds.

#include "DesktopIconPages.h"
#include "IcnsWriter.h"
#include "IcoFormat.h"
#include "model/Icon.h"
#include "platform/SafeFile.h"

namespace tavrin {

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
