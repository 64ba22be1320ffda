#include "PluginLibrary.h"

#include "HostObjects.h"
#include "PluginText.h"
#include "formats/ModuleIcons.h"
#include "model/IconList.h"
#include "platform/Bitmap.h"
#include "platform/Error.h"
#include "platform/IndexError.h"
#include "platform/Messages.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace tavrin {

namespace {

// The block of positions an export hands a plug-in: the first count entries.
using IndexBlock = std::array<uint16_t, TAVRIN_INDEX_BLOCK_SIZE>;

// A Boolean result is the lowest byte of the 32-bit value.
bool IsTrue(int32_t result) { return (static_cast<uint32_t>(result) & 0xFFu) != 0; }

// The library's message, up to its first NUL inside the buffer.
std::string ErrorTextOf(const char (&buffer)[TAVRIN_ERROR_TEXT_SIZE]) {
    const auto* end = std::find(buffer, buffer + TAVRIN_ERROR_TEXT_SIZE - 1, '\0');
    return std::string(buffer, end);
}

// The positions of a request as the plug-in reads them. Each must fit the
// block's 16 bits, or it would name another icon.
std::unique_ptr<IndexBlock> IndexBlockOf(const std::vector<int>& positions) {
    auto block = std::make_unique<IndexBlock>();
    for (size_t k = 0; k < positions.size(); ++k) {
        if (positions[k] > 0xFFFF) throw IndexError(positions[k]);
        (*block)[k] = static_cast<uint16_t>(positions[k]);
    }
    return block;
}

}  // namespace

// --- The library ------------------------------------------------------------------

PluginLibrary::~PluginLibrary() {
    if (Handle != nullptr) dlclose(Handle);
}

void* PluginLibrary::FindExport(const char* name) const {
    void* address = Handle == nullptr ? nullptr : dlsym(Handle, name);
    if (address != nullptr) return address;
    char text[64];
    std::snprintf(text, sizeof text, GetMessageText(msg::kGetProcAddressFailed).c_str(), kProcNotFound);
    throw Error(text, FileName);
}

void PluginLibrary::LoadFromFile(const std::string& fileName) {
    FileName = fileName;
    // The library file's own small icon, if it carries one (an ELF file does not).
    ModuleIcons module;
    if (module.Load(fileName) && module.Count() > 0) FileIcon = module.SmallIcon(0);

    // An absolute path keeps dlopen from searching the library path.
    const std::string path = std::filesystem::absolute(fileName).string();
    Handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (Handle == nullptr) {
        const char* why = dlerror();
        throw Error(why != nullptr ? why : "", fileName);
    }

    TPlugInInfo info{};  // cleared, so a careless library leaves no garbage counts
    Entry<KxIcon_GetPlugInProc_t>("KxIcon_GetPlugInProc")(&info);
    Author = ShortStringField(info.Author, sizeof info.Author);
    Version = info.Version;
    if (Version <= 3) throw Error(msg::kIncorrectVersion, fileName);
    ReadItems("KxIcon_GetImportItemData", info.ImportCount, ImportItems);
    ReadItems("KxIcon_GetExportItemData", info.ExportCount, ExportItems);
}

// Both item exports have the same type; the export is looked up only when
// there is an item to read.
void PluginLibrary::ReadItems(const char* exportName, uint32_t count, std::vector<TPlugInItem>& items) {
    for (uint32_t i = 0; i < count; ++i) {
        const auto read = Entry<KxIcon_GetImportItemData_t>(exportName);
        TPlugInItem item{};
        read(static_cast<int32_t>(i), &item);
        items.push_back(item);
    }
}

void PluginLibrary::ShowAbout() const {
    if (void* about = Handle == nullptr ? nullptr : dlsym(Handle, "KxIcon_AboutForm"))
        reinterpret_cast<KxIcon_AboutForm_t>(about)();
}

void PluginLibrary::ShowOptions(int kind, int itemIndex) const {
    if (void* options = Handle == nullptr ? nullptr : dlsym(Handle, "KxIcon_OptionsForm"))
        reinterpret_cast<KxIcon_OptionsForm_t>(options)(ConfigFile.c_str(), kind, itemIndex);
}

int PluginLibrary::ImportIconList(int itemIndex, IconList& list, const std::string& fileName) const {
    const auto import = Entry<KxIcon_ImportIconList_t>("KxIcon_ImportIconList");
    // The plug-in fills a list of its own: a failure leaves the caller's as it was.
    IconList scratch;
    {
        const std::lock_guard lock(calls_);
        char errorText[TAVRIN_ERROR_TEXT_SIZE] = {};
        HostIconList host(scratch);
        int32_t reserved = 0;
        if (!IsTrue(import(ConfigFile.c_str(), itemIndex, host.Handle(), fileName.c_str(), &reserved, errorText)))
            throw Error(ErrorTextOf(errorText), fileName);
    }
    for (int i = 0; i < scratch.Count(); ++i) {
        auto copy = std::make_unique<Icon>();
        copy->Assign(scratch[i]);
        list.Add(std::move(copy));
    }
    return scratch.Count();
}

int PluginLibrary::ImportPageCount(int itemIndex, const std::string& fileName) const {
    const auto import = Entry<KxIcon_ImportBitmap_t>("KxIcon_ImportBitmap");
    const std::lock_guard lock(calls_);
    char errorText[TAVRIN_ERROR_TEXT_SIZE] = {};
    uint16_t count = 0;
    if (!IsTrue(import(ConfigFile.c_str(), itemIndex, nullptr, fileName.c_str(), &count, errorText)))
        throw Error(ErrorTextOf(errorText), fileName);
    return count;
}

Bitmap PluginLibrary::ImportBitmap(int itemIndex, const std::string& fileName, int page) const {
    if (page < 0 || page > 0xFFFF) throw IndexError(page);
    const auto import = Entry<KxIcon_ImportBitmap_t>("KxIcon_ImportBitmap");
    Bitmap bitmap;
    const std::lock_guard lock(calls_);
    char errorText[TAVRIN_ERROR_TEXT_SIZE] = {};
    HostBitmap host(bitmap);
    auto asked = static_cast<uint16_t>(page);
    if (!IsTrue(import(ConfigFile.c_str(), itemIndex, host.Handle(), fileName.c_str(), &asked, errorText)))
        throw Error(ErrorTextOf(errorText), fileName);
    return bitmap;
}

void PluginLibrary::ExportIconList(int itemIndex, const ExportRequest& request, ExportProgress& progress) const {
    const auto count = static_cast<int32_t>(request.positions.size());
    RequireExportCount(count);
    const std::unique_ptr<IndexBlock> indices = IndexBlockOf(request.positions);
    const auto write = Entry<KxIcon_ExportIconList_t>("KxIcon_ExportIconList");
    // The handle is writable for the plug-in, as the SDK has always given it;
    // an exporter only reads.
    HostIconList host(const_cast<IconList&>(request.icons));
    const QSize size = request.size.value_or(QSize(0, 0));
    char errorText[TAVRIN_ERROR_TEXT_SIZE] = {};
    int32_t written = 0;
    bool ok = false;
    {
        const std::lock_guard lock(calls_);
        ok = IsTrue(write(ConfigFile.c_str(), itemIndex, host.Handle(), count, indices->data(), request.size ? 1 : 0,
                          size.width(), size.height(), request.folder.c_str(), request.baseName.c_str(), errorText,
                          &written));
    }
    // A plug-in reports nothing while it writes: its icons count once it returns.
    for (int32_t k = 0; k < std::clamp(written, 0, count); ++k) progress.IconWritten();
    if (!ok) throw Error(ErrorTextOf(errorText), request.baseName);
}

// --- Its items -----------------------------------------------------------------------

template <typename Base>
const TPlugInItem* PluginItem<Base>::Record() const {
    const bool import = kind_ == TAVRIN_KIND_IMPORT;
    const int count = import ? library_.ImportItemCount() : library_.ExportItemCount();
    if (itemIndex_ < 0 || itemIndex_ >= count) return nullptr;
    return import ? &library_.ImportItem(itemIndex_) : &library_.ExportItem(itemIndex_);
}

template <typename Base>
std::string PluginItem<Base>::GetExtension() const {
    return Record() ? ShortStringField(Record()->Extension, 6) : std::string();
}

template <typename Base>
std::string PluginItem<Base>::GetDescription() const {
    return Record() ? ShortStringField(Record()->Description, 51) : std::string();
}

template <typename Base>
bool PluginItem<Base>::HasOptions() const {
    return Flag(kind_ == TAVRIN_KIND_IMPORT ? TAVRIN_IMPORT_HAS_OPTIONS : TAVRIN_EXPORT_HAS_OPTIONS);
}

template class PluginItem<Importer>;
template class PluginItem<Exporter>;

PluginImporter::PluginImporter(const PluginLibrary& library, int itemIndex)
    : PluginItem(library, itemIndex, TAVRIN_KIND_IMPORT) {}

// A plug-in may keep state of its own between calls: it is never run on
// worker threads.
ImportCapabilities PluginImporter::Capabilities() const {
    return {.iconLists = Flag(TAVRIN_IMPORT_CAN_IMPORT_ICON_LIST), .pictures = Flag(TAVRIN_IMPORT_CAN_IMPORT_BITMAP)};
}

int PluginImporter::ReadIcons(const std::string& path, IconList& list) const {
    return Library().ImportIconList(ItemIndex(), list, path);
}

int PluginImporter::PageCount(const std::string& path, QSize) const {
    return Library().ImportPageCount(ItemIndex(), path);
}

Bitmap PluginImporter::ReadPage(const std::string& path, int index, QSize) const {
    return Library().ImportBitmap(ItemIndex(), path, index);
}

PluginExporter::PluginExporter(const PluginLibrary& library, int itemIndex)
    : PluginItem(library, itemIndex, TAVRIN_KIND_EXPORT) {}

ExportCapabilities PluginExporter::Capabilities() const {
    return {.eachIcon = Flag(TAVRIN_EXPORT_CAN_EXPORT_ICON), .iconList = Flag(TAVRIN_EXPORT_CAN_EXPORT_ICON_LIST)};
}

void PluginExporter::Write(const ExportRequest& request, ExportProgress& progress) const {
    Library().ExportIconList(ItemIndex(), request, progress);
}

}  // namespace tavrin
