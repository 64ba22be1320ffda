#include "PluginLibrary.h"

#include "HostObjects.h"
#include "PluginText.h"
#include "formats/ModuleIcons.h"
#include "model/IconList.h"
#include "platform/ErrorAdapter.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace tavrin {

namespace {

// A Boolean result is the lowest byte of the 32-bit value.
bool IsTrue(int32_t result) { return (static_cast<uint32_t>(result) & 0xFFu) != 0; }

// The library's message, up to its first NUL inside the buffer.
std::string ErrorTextOf(const char (&buffer)[TAVRIN_ERROR_TEXT_SIZE]) {
    const auto* end = std::find(buffer, buffer + TAVRIN_ERROR_TEXT_SIZE - 1, '\0');
    return std::string(buffer, end);
}

}  // namespace

PluginLibrary::~PluginLibrary() {
    if (Handle != nullptr) dlclose(Handle);
}

void* PluginLibrary::FindExport(const char* name) {
    void* address = Handle == nullptr ? nullptr : dlsym(Handle, name);
    if (address != nullptr) return address;
    char text[64];
    std::snprintf(text, sizeof text, GetMessageText(msg::kGetProcAddressFailed).c_str(), kProcNotFound);
    LastError = text;
    return nullptr;
}

bool PluginLibrary::LoadFromFile(const std::string& fileName) {
    FileName = fileName;
    return CaptureFailure(LastError, [&] {
        // The library file's own small icon, if it carries one (an ELF file does not).
        ModuleIcons module;
        if (module.Load(fileName) && module.Count() > 0) FileIcon = module.SmallIcon(0);

        // An absolute path keeps dlopen from searching the library path.
        const std::string path = std::filesystem::absolute(fileName).string();
        Handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (Handle == nullptr) return false;

        if (!GetProc("KxIcon_GetPlugInProc", KxIcon_GetPlugInProc)) return false;
        TPlugInInfo info{};  // cleared, so a careless library leaves no garbage counts
        KxIcon_GetPlugInProc(&info);
        Author = ShortStringField(info.Author, sizeof info.Author);
        Version = info.Version;
        if (Version <= 3) {
            LastError = msg::kIncorrectVersion;
            return false;
        }
        return ReadItems("KxIcon_GetImportItemData", KxIcon_GetImportItemData, info.ImportCount, ImportItems) &&
               ReadItems("KxIcon_GetExportItemData", KxIcon_GetExportItemData, info.ExportCount, ExportItems);
    });
}

bool PluginLibrary::ReadItems(const char* exportName, KxIcon_GetImportItemData_t& slot, uint32_t count,
                              std::vector<TPlugInItem>& items) {
    for (uint32_t i = 0; i < count; ++i) {
        if (!GetProc(exportName, slot)) return false;
        TPlugInItem item{};
        slot(static_cast<int32_t>(i), &item);
        items.push_back(item);
    }
    return true;
}

void PluginLibrary::ShowAbout() {
    if (GetProc("KxIcon_AboutForm", KxIcon_AboutForm)) KxIcon_AboutForm();
}

void PluginLibrary::ShowOptions(int kind, int itemIndex) {
    if (GetProc("KxIcon_OptionsForm", KxIcon_OptionsForm))
        KxIcon_OptionsForm(ConfigFile.c_str(), kind, itemIndex);
}

bool PluginLibrary::ImportIconList(int itemIndex, IconList& list, const std::string& fileName, int& count) {
    return CaptureFailure(LastError, [&] {
        char errorText[TAVRIN_ERROR_TEXT_SIZE] = {};
        if (!GetProc("KxIcon_ImportIconList", KxIcon_ImportIconList)) return false;
        IconList scratch;
        HostIconList host(scratch);
        int32_t reserved = 0;
        if (!IsTrue(KxIcon_ImportIconList(ConfigFile.c_str(), itemIndex, host.Handle(),
                                                                        fileName.c_str(), &reserved, errorText))) {
            LastError = ErrorTextOf(errorText);
            return false;
        }
        for (int i = 0; i < scratch.Count(); ++i) {
            auto copy = std::make_unique<Icon>();
            copy->Assign(scratch[i]);
            list.Add(std::move(copy));
            ++count;
        }
        return true;
    });
}

bool PluginLibrary::ImportBitmap(int itemIndex, Bitmap* bitmap, uint16_t& page, const std::string& fileName) {
    return CaptureFailure(LastError, [&] {
        char errorText[TAVRIN_ERROR_TEXT_SIZE] = {};
        if (!GetProc("KxIcon_ImportBitmap", KxIcon_ImportBitmap)) return false;
        std::unique_ptr<HostBitmap> host;
        if (bitmap != nullptr) host = std::make_unique<HostBitmap>(*bitmap);
        if (!IsTrue(KxIcon_ImportBitmap(ConfigFile.c_str(), itemIndex,
                                                                    host ? host->Handle() : nullptr,
                                                                    fileName.c_str(), &page, errorText))) {
            LastError = ErrorTextOf(errorText);
            return false;
        }
        return true;
    });
}

bool PluginLibrary::ExportIconList(int itemIndex, IconList& list, int count, const IndexBlock& indices,
                                 bool singleSize, int width, int height, const std::string& folder,
                                 const std::string& baseName, int& exported) {
    return CaptureFailure(LastError, [&] {
        RequireExportCount(count);
        const IndexBlock copy = indices;
        if (!GetProc("KxIcon_ExportIconList", KxIcon_ExportIconList)) return false;
        char errorText[TAVRIN_ERROR_TEXT_SIZE] = {};
        HostIconList host(list);
        int32_t written = exported;
        const bool ok = IsTrue(KxIcon_ExportIconList(
            ConfigFile.c_str(), itemIndex, host.Handle(), count, copy.data(), singleSize ? 1 : 0, width, height,
            folder.c_str(), baseName.c_str(), errorText, &written));
        exported = written;
        if (!ok) LastError = ErrorTextOf(errorText);
        return ok;
    });
}

}  // namespace tavrin
