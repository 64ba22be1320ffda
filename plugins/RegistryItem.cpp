/*
 * Answers a registry item's questions from the plug-in library behind it: the record is picked
 * from the import or export records by kind_, and each getter gives empty text, an empty icon or
 * false when there is no library or the index lies outside those records.
 */
#include "RegistryItem.h"

#include "PluginLibrary.h"
#include "PluginText.h"
#include "platform/Messages.h"

namespace tavrin {

namespace {

const DecodedIcon& NoIcon() {
    // Static, so the returned reference outlives the call.
    static const DecodedIcon empty;
    return empty;
}

}  // namespace

const TPlugInItem* RegistryItem::Item() const {
    if (Plugin == nullptr) return nullptr;
    const bool import = kind_ == TAVRIN_KIND_IMPORT;
    const int count = import ? Plugin->ImportItemCount() : Plugin->ExportItemCount();
    if (ItemIndex < 0 || ItemIndex >= count) return nullptr;
    return import ? &Plugin->ImportItem(ItemIndex) : &Plugin->ExportItem(ItemIndex);
}

bool RegistryItem::Flag(int index) const { return Item() && Item()->Flags[index] != 0; }

bool RegistryItem::HasPlugin() {
    if (Plugin != nullptr) return true;
    // The reason is left in LastError for the caller to report, instead of being thrown.
    LastError = msg::kNoPluginBehind;
    return false;
}

std::string RegistryItem::GetFileName() { return Plugin ? Plugin->FileName : std::string(); }
const DecodedIcon& RegistryItem::GetIcon() { return Plugin ? Plugin->FileIcon : NoIcon(); }
std::string RegistryItem::GetAuthor() { return Plugin ? Plugin->Author : std::string(); }
// The sizes match the record's fields: 6 bytes for the extension before offset 6, and 51 for the
// description up to the flags at 57.
std::string RegistryItem::GetExtension() { return Item() ? ShortStringField(Item()->Extension, 6) : std::string(); }
std::string RegistryItem::GetDescription() {
    return Item() ? ShortStringField(Item()->Description, 51) : std::string();
}
bool RegistryItem::HasOptions() {
    return Flag(kind_ == TAVRIN_KIND_IMPORT ? TAVRIN_IMPORT_HAS_OPTIONS : TAVRIN_EXPORT_HAS_OPTIONS);
}

void RegistryItem::AboutForm() {
    if (Plugin) Plugin->ShowAbout();
}

void RegistryItem::OptionsForm() {
    if (Plugin) Plugin->ShowOptions(kind_, ItemIndex);
}

}  // namespace tavrin
