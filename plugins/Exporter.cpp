#include "Exporter.h"

#include "PluginLibrary.h"
#include "platform/Error.h"
#include "platform/Messages.h"

namespace tavrin {

void RequireExportCount(int count) {
    if (count > kIndexBlockSize) throw Error(msg::TooManyToExport(kIndexBlockSize));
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
