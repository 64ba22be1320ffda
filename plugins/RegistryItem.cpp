#include "RegistryItem.h"

#include "PluginLibrary.h"
#include "PluginText.h"

namespace tavrin {

namespace {

const DecodedIcon& NoIcon() {
    static const DecodedIcon empty;
    return empty;
}

}  // namespace

const TPlugInItem* RegistryItem::Item() const {
    if (PlugIn == nullptr) return nullptr;
    const bool import = kind_ == TAVRIN_KIND_IMPORT;
    const int count = import ? PlugIn->ImportItemCount() : PlugIn->ExportItemCount();
    if (ItemIndex < 0 || ItemIndex >= count) return nullptr;
    return import ? &PlugIn->ImportItem(ItemIndex) : &PlugIn->ExportItem(ItemIndex);
}

bool RegistryItem::Flag(int index) const { return Item() && Item()->Flags[index] != 0; }

bool RegistryItem::HasPlugIn() {
    if (PlugIn != nullptr) return true;
    LastError = "This importer or exporter has no plug-in behind it.";
    return false;
}

std::string RegistryItem::GetFileName() { return PlugIn ? PlugIn->FileName : std::string(); }
const DecodedIcon& RegistryItem::GetIcon() { return PlugIn ? PlugIn->FileIcon : NoIcon(); }
std::string RegistryItem::GetAuthor() { return PlugIn ? PlugIn->Author : std::string(); }
std::string RegistryItem::GetExtension() { return Item() ? ShortStringField(Item()->Extension, 6) : std::string(); }
std::string RegistryItem::GetDescription() {
    return Item() ? ShortStringField(Item()->Description, 51) : std::string();
}
bool RegistryItem::HasOptions() {
    return Flag(kind_ == TAVRIN_KIND_IMPORT ? TAVRIN_IMPORT_HAS_OPTIONS : TAVRIN_EXPORT_HAS_OPTIONS);
}

void RegistryItem::AboutForm() {
    if (PlugIn) PlugIn->ShowAbout();
}

void RegistryItem::OptionsForm() {
    if (PlugIn) PlugIn->ShowOptions(kind_, ItemIndex);
}

}  // namespace tavrin
