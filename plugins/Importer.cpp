#include "Importer.h"

#include "PluginLibrary.h"

namespace tavrin {

bool Importer::CanImportIconList() { return Flag(TAVRIN_IMPORT_CAN_IMPORT_ICON_LIST); }
bool Importer::CanImportBitmap() { return Flag(TAVRIN_IMPORT_CAN_IMPORT_BITMAP); }
bool Importer::IsMultiImage() { return false; }

bool Importer::ImportIconList(IconList& list, const std::string& fileName, int& count) {
    if (!HasPlugin()) return false;
    if (Plugin->ImportIconList(ItemIndex, list, fileName, count)) return true;
    LastError = Plugin->LastError;
    return false;
}

bool Importer::ImportBitmap(const std::string& fileName, uint16_t& page, Bitmap* bitmap) {
    if (!HasPlugin()) return false;
    if (Plugin->ImportBitmap(ItemIndex, bitmap, page, fileName)) return true;
    LastError = Plugin->LastError;
    return false;
}

}  // namespace tavrin
