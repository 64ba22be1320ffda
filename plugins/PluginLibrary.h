#pragma once
// One plug-in library (.ipl): loaded by absolute path, its records read and
// its entry points resolved by export name, each call forwarded with the
// host objects of tavrin_plugin.h.

#include "Exporter.h"
#include "plugins/sdk/tavrin_plugin.h"
#include "platform/DecodedIcon.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tavrin {

class Bitmap;
class IconList;

static_assert(sizeof(TPlugInInfo) == 36);
static_assert(offsetof(TPlugInInfo, ExportCount) == 24);
static_assert(offsetof(TPlugInInfo, ImportCount) == 28);
static_assert(offsetof(TPlugInInfo, Version) == 32);
static_assert(sizeof(TPlugInItem) == 60);
static_assert(offsetof(TPlugInItem, Description) == 6);
static_assert(offsetof(TPlugInItem, Flags) == 57);

// dlsym reports no numeric error; a missing export is reported with the code
// Windows gives for one, ERROR_PROC_NOT_FOUND.
constexpr int kProcNotFound = 127;

class PluginLibrary {
public:
    PluginLibrary() = default;
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    void* Handle = nullptr;
    std::string Author;
    uint32_t Version = 0;
    std::vector<TPlugInItem> ImportItems;
    std::vector<TPlugInItem> ExportItems;
    DecodedIcon FileIcon;  // the library file's own small icon, if it carries one
    std::string LastError;
    std::string FileName;
    std::string ConfigFile;

    // Loads the library (by absolute path) and reads its records. False when
    // the library cannot be loaded (LastError untouched), lacks an export
    // ("GetProcAddress failed. ErrorCode: 127") or is too old
    // ("Incorrect version.").
    bool LoadFromFile(const std::string& fileName);

    int ImportItemCount() const { return static_cast<int>(ImportItems.size()); }
    int ExportItemCount() const { return static_cast<int>(ExportItems.size()); }
    const TPlugInItem& ImportItem(int i) const { return ImportItems.at(static_cast<size_t>(i)); }
    const TPlugInItem& ExportItem(int i) const { return ExportItems.at(static_cast<size_t>(i)); }

    // Resolves one export into slot, typed as the header declares it; False
    // with the message when it is missing.
    template <typename Function>
    bool GetProc(const char* name, Function& slot) {
        slot = reinterpret_cast<Function>(FindExport(name));
        return slot != nullptr;
    }

    void ShowAbout();
    void ShowOptions(int kind, int itemIndex);
    bool ImportIconList(int itemIndex, IconList& list, const std::string& fileName, int& count);
    bool ImportBitmap(int itemIndex, Bitmap* bitmap, uint16_t& page, const std::string& fileName);
    bool ExportIconList(int itemIndex, IconList& list, int count, const IndexBlock& indices, bool singleSize,
                        int width, int height, const std::string& folder, const std::string& baseName,
                        int& exported);

    // Entry points, empty until resolved.
    KxIcon_GetPlugInProc_t KxIcon_GetPlugInProc = nullptr;
    KxIcon_GetImportItemData_t KxIcon_GetImportItemData = nullptr;
    KxIcon_GetExportItemData_t KxIcon_GetExportItemData = nullptr;
    KxIcon_AboutForm_t KxIcon_AboutForm = nullptr;
    KxIcon_OptionsForm_t KxIcon_OptionsForm = nullptr;
    KxIcon_ImportIconList_t KxIcon_ImportIconList = nullptr;
    KxIcon_ImportBitmap_t KxIcon_ImportBitmap = nullptr;
    KxIcon_ExportIconList_t KxIcon_ExportIconList = nullptr;

private:
    // The export's address, or null with LastError set.
    void* FindExport(const char* name);
    bool ReadItems(const char* exportName, KxIcon_GetImportItemData_t& slot, uint32_t count,
                   std::vector<TPlugInItem>& items);
};

}  // namespace tavrin
