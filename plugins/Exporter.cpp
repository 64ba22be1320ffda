#include "Exporter.h"

#include "PluginLibrary.h"

namespace tavrin {

bool CheckExportCount(int count, std::string& error) {
    if (count <= kIndexBlockSize) return true;
    error = "At most " + std::to_string(kIndexBlockSize) + " icons can be exported at once.";
    return false;
}

bool Exporter::CanExportIcon() { return Flag(TAVRIN_EXPORT_CAN_EXPORT_ICON); }
bool Exporter::CanExportIconList() { return Flag(TAVRIN_EXPORT_CAN_EXPORT_ICON_LIST); }

bool Exporter::ExportIconList(IconList& list, int count, const IndexBlock& indices, bool singleSize,
                                 int width, int height, const std::string& folder, const std::string& baseName,
                                 int& exported) {
    if (!HasPlugin()) return false;
    if (Plugin->ExportIconList(ItemIndex, list, count, indices, singleSize, width, height, folder, baseName,
                               exported))
        return true;
    LastError = Plugin->LastError;
    return false;
}

}  // namespace tavrin
