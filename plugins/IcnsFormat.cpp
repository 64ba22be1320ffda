/*
 * Writes one ICNS file per icon. Each chosen page, keyed by its pixel size, is turned into a
 * picture. IcnsStream then packs those pictures into the file's bytes, and the result is written
 * under the name MakeExportFileName gives.
 */
#include "IcnsFormat.h"

#include "IcnsWriter.h"
#include "IcoFormat.h"
#include "model/Icon.h"
#include "platform/SafeFile.h"

namespace tavrin {

namespace {

const BuiltInFacts kIcnsExportFacts = {
    .fileName = "IconIcon.ipl",
    .extension = "ICNS",
    .description = "Apple Icon",
    .aboutKind = PluginKind::Icon};

}  // namespace

IcnsExporter::IcnsExporter() : DesktopIconExporter(kIcnsExportFacts) {}

std::string IcnsExporter::SizesText() const { return "16, 32, 48, 64, 128, 256, 512 or 1024"; }

// The sizes this exporter accepts come from the writer's own type tables.
bool IcnsExporter::HoldsSize(int size) const { return IcnsHoldsSize(size); }

void IcnsExporter::WriteIcon(const Icon& icon, const std::map<int, int>& pages, const ExportRequest& request,
                             int number, DesktopExport*) const {
    std::map<int, QImage> pictures;
    for (const auto& [size, index] : pages) pictures.emplace(size, PagePicture(icon, index));
    // A free name, so nothing is replaced (as the ICO exporter writes).
    WriteScratchFile(MakeExportFileName(icon, request.folder, request.baseName, "icns", number, -1),
                     IcnsStream(pictures));
}

}  // namespace tavrin
