/*
 * Loads icon plug-in libraries with dlopen and forwards import and export work to their exported
 * functions, along with small helpers shared by the plug-in and built-in importers and exporters.
 * TIconPlugIn::LoadFromFile must run first: it opens the handle, reads the info record and copies
 * every import and export item record. Every later call resolves its entry point through that
 * handle and fails with the not-found message when there is none. TIconIOItem and its import and
 * export subclasses point at one item by kind and index, read its texts and flags from the copied
 * record, and on failure copy the plug-in's LastError into their own.
 */
#include "uPlugIn.h"

#include "HostObjects.h"
#include "formats/ModuleIcons.h"
#include "model/uIconList.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

// --- Shared functions ---------------------------------------------------------

std::string ShortStringField(const uint8_t* field, size_t fieldSize) {
    // The first byte is the length, capped at the room after it: a 6-byte field whose length byte
    // says 9 yields 5 characters, and a zero length byte yields an empty string.
    const size_t length = std::min<size_t>(field[0], fieldSize - 1);
    return std::string(reinterpret_cast<const char*>(field + 1), length);
}

std::string IconNameFromFile(const std::string& fileName) {
    // With no slash, npos + 1 wraps to 0 and the whole name is kept. The folder is cut first so a
    // dot in it cannot count: "/a/b.c/icon.old.png" gives "icon.old".
    std::string name = fileName.substr(fileName.find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    if (name.size() > 255) name.resize(255);
    return name;
}

std::string GetMessageText(const std::string& text) { return text; }

std::string PlugInKindCaption(int kind) {
    switch (kind) {
        case pkApps: return "Application && Library";
        case pkIcl: return "Windows Icon Library";
        case pkIcon: return "Icon";
        case pkGraphics: return "Graphics";
        case pkScreenCapture: return "Screen Capture";
        default: return "";
    }
}

namespace {
// The callback the widgets layer installs; null until SetPlugInAboutPresenter runs, and replaced
// by each later call.
TPlugInAboutPresenter aboutPresenter = nullptr;
}

void SetPlugInAboutPresenter(TPlugInAboutPresenter presenter) { aboutPresenter = presenter; }

void ShowPlugInAbout(int kind) {
    if (aboutPresenter != nullptr) aboutPresenter(kind);
}

bool CheckExportCount(int count, std::string& error) {
    // A count equal to kIndexBlockSize still fits, since it exactly fills the block; zero and
    // negative counts pass this check too.
    if (count <= kIndexBlockSize) return true;
    error = "At most " + std::to_string(kIndexBlockSize) + " icons can be exported at once.";
    return false;
}

// --- TIconPlugIn ----------------------------------------------------------------

namespace {

// A Boolean result is the lowest byte of the 32-bit value.
bool IsTrue(int32_t result) { return (static_cast<uint32_t>(result) & 0xFFu) != 0; }

// The library's message, up to its first NUL inside the buffer.
std::string ErrorTextOf(const char (&buffer)[TAVRIN_ERROR_TEXT_SIZE]) {
    // Only the first SIZE - 1 bytes are searched, so a buffer with no NUL among them yields that
    // many characters and nothing past the array is read.
    const auto* end = std::find(buffer, buffer + TAVRIN_ERROR_TEXT_SIZE - 1, '\0');
    return std::string(buffer, end);
}

// Turns a dlsym slot into the function type of its export; nothing here checks that the type
// matches what the library exports.
template <typename Function>
Function As(void* slot) {
    return reinterpret_cast<Function>(slot);
}

}  // namespace

TIconPlugIn::~TIconPlugIn() {
    // Closes the library only if dlopen succeeded; a handle kept open after a later step of
    // LoadFromFile failed is closed here too.
    if (Handle != nullptr) dlclose(Handle);
}

bool TIconPlugIn::GetProc(const char* name, void*& slot) {
    // Without an open handle the slot is cleared and the lookup counts as failed, so calls before
    // a successful load get the not-found message.
    slot = Handle == nullptr ? nullptr : dlsym(Handle, name);
    if (slot != nullptr) return true;
    char text[64];
    // dlsym gives no error code, so this message carries kProcNotFound; the 64-byte buffer cuts
    // the text to 63 characters.
    std::snprintf(text, sizeof text, GetMessageText("GetProcAddress failed. ErrorCode: %d").c_str(), kProcNotFound);
    LastError = text;
    return false;
}

bool TIconPlugIn::LoadFromFile(const std::string& fileName) {
    FileName = fileName;
    try {
        // The library file's own small icon, if it carries one (an ELF file does not).
        TModuleIcons module;
        // A failed or empty module read leaves Icon as it was and does not stop loading.
        if (module.Load(fileName) && module.Count() > 0) Icon = module.SmallIcon(0);

        // An absolute path keeps dlopen from searching the library path.
        const std::string path = std::filesystem::absolute(fileName).string();
        Handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (Handle == nullptr) return false;

        // Only this export is needed up front; ReadItems resolves the item readers, and the form
        // and transfer exports are looked up on each call.
        if (!GetProc("KxIcon_GetPlugInProc", KxIcon_GetPlugInProc)) return false;
        TPlugInInfo info{};  // cleared, so a careless library leaves no garbage counts
        As<KxIcon_GetPlugInProc_t>(KxIcon_GetPlugInProc)(&info);
        Author = ShortStringField(info.Author, sizeof info.Author);
        Version = info.Version;
        // Versions 0 through 3 are refused, but Author and Version keep the values just read from
        // the record.
        if (Version <= 3) {
            LastError = "Incorrect version.";
            return false;
        }
        // Import items are read before export items; when the import read fails the export items
        // are not read, and records read so far stay in their vectors.
        return ReadItems("KxIcon_GetImportItemData", KxIcon_GetImportItemData, info.ImportCount, ImportItems) &&
               ReadItems("KxIcon_GetExportItemData", KxIcon_GetExportItemData, info.ExportCount, ExportItems);
    } catch (const std::exception& e) {
        LastError = e.what();
        return false;
    }
}

// Appends one record per index 0 .. count - 1 without clearing items first; a count of 0 resolves
// nothing and succeeds. The export is looked up before each record.
bool TIconPlugIn::ReadItems(const char* exportName, void*& slot, uint32_t count, std::vector<TPlugInItem>& items) {
    for (uint32_t i = 0; i < count; ++i) {
        if (!GetProc(exportName, slot)) return false;
        TPlugInItem item{};
        As<KxIcon_GetImportItemData_t>(slot)(static_cast<int32_t>(i), &item);
        items.push_back(item);
    }
    return true;
}

void TIconPlugIn::ShowAbout() {
    if (GetProc("KxIcon_AboutForm", KxIcon_AboutForm)) As<KxIcon_AboutForm_t>(KxIcon_AboutForm)();
}

void TIconPlugIn::ShowOptions(int kind, int itemIndex) {
    if (GetProc("KxIcon_OptionsForm", KxIcon_OptionsForm))
        As<KxIcon_OptionsForm_t>(KxIcon_OptionsForm)(ConfigFile.c_str(), kind, itemIndex);
}

// The library fills a scratch list through the host wrapper, and its icons are copied into list
// only after success, so a failed import leaves list unchanged. count is increased by the number
// copied, not reset.
bool TIconPlugIn::ImportIconList(int itemIndex, TKxIconList& list, const std::string& fileName, int& count) {
    try {
        // Zeroed so a library that fails without writing text yields an empty message.
        char errorText[TAVRIN_ERROR_TEXT_SIZE] = {};
        if (!GetProc("KxIcon_ImportIconList", KxIcon_ImportIconList)) return false;
        TKxIconList scratch;
        HostIconList host(scratch);
        int32_t reserved = 0;
        // Only the low byte of the result decides success (0x100 counts as false); reserved is
        // passed by pointer but not read afterwards.
        if (!IsTrue(As<KxIcon_ImportIconList_t>(KxIcon_ImportIconList)(ConfigFile.c_str(), itemIndex, host.Handle(),
                                                                        fileName.c_str(), &reserved, errorText))) {
            LastError = ErrorTextOf(errorText);
            return false;
        }
        for (int i = 0; i < scratch.Count(); ++i) {
            auto copy = std::make_unique<TKxIcon>();
            copy->Assign(scratch.Items(i));
            list.Add(std::move(copy));
            ++count;
        }
        return true;
    } catch (const std::exception& e) {
        LastError = e.what();
        return false;
    }
}

bool TIconPlugIn::ImportBitmap(int itemIndex, TBitmap* bitmap, uint16_t& page, const std::string& fileName) {
    try {
        char errorText[TAVRIN_ERROR_TEXT_SIZE] = {};
        if (!GetProc("KxIcon_ImportBitmap", KxIcon_ImportBitmap)) return false;
        std::unique_ptr<HostBitmap> host;
        // With bitmap null a null handle goes to the library, which is the request for the image
        // count in page.
        if (bitmap != nullptr) host = std::make_unique<HostBitmap>(*bitmap);
        if (!IsTrue(As<KxIcon_ImportBitmap_t>(KxIcon_ImportBitmap)(ConfigFile.c_str(), itemIndex,
                                                                    host ? host->Handle() : nullptr,
                                                                    fileName.c_str(), &page, errorText))) {
            LastError = ErrorTextOf(errorText);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        LastError = e.what();
        return false;
    }
}

bool TIconPlugIn::ExportIconList(int itemIndex, TKxIconList& list, int count, const TIndexBlock& indices,
                                 bool singleSize, int width, int height, const std::string& folder,
                                 const std::string& baseName, int& exported) {
    try {
        // The count is checked before the export is looked up, so an oversized request fails with
        // the count message even when the export is missing.
        if (!CheckExportCount(count, LastError)) return false;
        // The library gets a pointer into this local copy, not into the caller's block.
        const TIndexBlock copy = indices;
        if (!GetProc("KxIcon_ExportIconList", KxIcon_ExportIconList)) return false;
        char errorText[TAVRIN_ERROR_TEXT_SIZE] = {};
        HostIconList host(list);
        // written starts at the caller's value and is copied back whether or not the library
        // succeeds, so exported holds whatever the library left there.
        int32_t written = exported;
        const bool ok = IsTrue(As<KxIcon_ExportIconList_t>(KxIcon_ExportIconList)(
            ConfigFile.c_str(), itemIndex, host.Handle(), count, copy.data(), singleSize ? 1 : 0, width, height,
            folder.c_str(), baseName.c_str(), errorText, &written));
        exported = written;
        if (!ok) LastError = ErrorTextOf(errorText);
        return ok;
    } catch (const std::exception& e) {
        LastError = e.what();
        return false;
    }
}

// --- Importers and exporters: forwarding to a plug-in item ---------------------------

namespace {

const TIcon& NoIcon() {
    // A static empty icon gives GetIcon something to return by reference when there is no plug-in.
    static const TIcon empty;
    return empty;
}

}  // namespace

const TPlugInItem* TIconIOItem::Item() const {
    if (PlugIn == nullptr) return nullptr;
    // The kind given at construction picks which of the plug-in's two item vectors ItemIndex
    // refers to; an index outside it yields null instead of the vector's exception.
    const bool import = kind_ == TAVRIN_KIND_IMPORT;
    const int count = import ? PlugIn->ImportItemCount() : PlugIn->ExportItemCount();
    if (ItemIndex < 0 || ItemIndex >= count) return nullptr;
    return import ? &PlugIn->ImportItem(ItemIndex) : &PlugIn->ExportItem(ItemIndex);
}

bool TIconIOItem::Flag(int index) const { return Item() && Item()->Flags[index] != 0; }

bool TIconIOItem::HasPlugIn() {
    if (PlugIn != nullptr) return true;
    LastError = "This importer or exporter has no plug-in behind it.";
    return false;
}

std::string TIconIOItem::GetFileName() { return PlugIn ? PlugIn->FileName : std::string(); }
const TIcon& TIconIOItem::GetIcon() { return PlugIn ? PlugIn->Icon : NoIcon(); }
std::string TIconIOItem::GetAuthor() { return PlugIn ? PlugIn->Author : std::string(); }
// The sizes 6 and 51 cap the texts at 5 and 50 characters; the description's 51 bytes run from
// offset 6 up to the flags at 57.
std::string TIconIOItem::GetExtension() { return Item() ? ShortStringField(Item()->Extension, 6) : std::string(); }
std::string TIconIOItem::GetDescription() {
    return Item() ? ShortStringField(Item()->Description, 51) : std::string();
}
bool TIconIOItem::HasOptions() {
    // The flag index depends on kind, so importers and exporters read different flag bytes for
    // having options.
    return Flag(kind_ == TAVRIN_KIND_IMPORT ? TAVRIN_IMPORT_HAS_OPTIONS : TAVRIN_EXPORT_HAS_OPTIONS);
}

void TIconIOItem::AboutForm() {
    if (PlugIn) PlugIn->ShowAbout();
}

void TIconIOItem::OptionsForm() {
    if (PlugIn) PlugIn->ShowOptions(kind_, ItemIndex);
}

bool TIconImport::CanImportIconList() { return Flag(TAVRIN_IMPORT_CAN_IMPORT_ICON_LIST); }
bool TIconImport::CanImportBitmap() { return Flag(TAVRIN_IMPORT_CAN_IMPORT_BITMAP); }
bool TIconImport::IsMultiImage() { return false; }

bool TIconImport::ImportIconList(TKxIconList& list, const std::string& fileName, int& count) {
    if (!HasPlugIn()) return false;
    // The plug-in's message is copied only on failure; on success LastError keeps its earlier
    // text.
    if (PlugIn->ImportIconList(ItemIndex, list, fileName, count)) return true;
    LastError = PlugIn->LastError;
    return false;
}

bool TIconImport::ImportBitmap(const std::string& fileName, uint16_t& page, TBitmap* bitmap) {
    if (!HasPlugIn()) return false;
    if (PlugIn->ImportBitmap(ItemIndex, bitmap, page, fileName)) return true;
    LastError = PlugIn->LastError;
    return false;
}

bool TIconExport::CanExportIcon() { return Flag(TAVRIN_EXPORT_CAN_EXPORT_ICON); }
bool TIconExport::CanExportIconList() { return Flag(TAVRIN_EXPORT_CAN_EXPORT_ICON_LIST); }

bool TIconExport::ExportIconList(TKxIconList& list, int count, const TIndexBlock& indices, bool singleSize,
                                 int width, int height, const std::string& folder, const std::string& baseName,
                                 int& exported) {
    if (!HasPlugIn()) return false;
    if (PlugIn->ExportIconList(ItemIndex, list, count, indices, singleSize, width, height, folder, baseName,
                               exported))
        return true;
    LastError = PlugIn->LastError;
    return false;
}
