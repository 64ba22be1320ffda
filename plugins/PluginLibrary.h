#pragma once
// One plug-in library (.ipl): loaded by absolute path, its records read and
// its entry points resolved by export name. This is the one place where
// the program's importer and exporter contract meets the plug-in C ABI:
// PluginImporter and PluginExporter turn each request into the C call
// (host objects, the 16,384-entry index block, the 256-byte error text)
// and a failed call back into an Error with the plug-in's message.

#include "Exporter.h"
#include "Importer.h"
#include "plugins/sdk/tavrin_plugin.h"
#include "platform/DecodedIcon.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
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
    std::string FileName;
    std::string ConfigFile;

    // Loads the library (by absolute path) and reads its records. Throws
    // Error: the loader's message when it is no library,
    // "GetProcAddress failed. ErrorCode: 127" when it lacks an export,
    // "Incorrect version." when it is too old.
    void LoadFromFile(const std::string& fileName);

    int ImportItemCount() const { return static_cast<int>(ImportItems.size()); }
    int ExportItemCount() const { return static_cast<int>(ExportItems.size()); }
    const TPlugInItem& ImportItem(int i) const { return ImportItems.at(static_cast<size_t>(i)); }
    const TPlugInItem& ExportItem(int i) const { return ExportItems.at(static_cast<size_t>(i)); }

    void ShowAbout() const;
    void ShowOptions(int kind, int itemIndex) const;

    // The work calls. A plug-in need not be reentrant, so each library takes
    // them one at a time. Each throws Error with the plug-in's message, or
    // "GetProcAddress failed. ErrorCode: 127" when the entry point is missing.
    int ImportIconList(int itemIndex, IconList& list, const std::string& fileName) const;
    int ImportPageCount(int itemIndex, const std::string& fileName) const;
    Bitmap ImportBitmap(int itemIndex, const std::string& fileName, int page) const;
    // Reports the icons the plug-in says it wrote, also when it failed.
    void ExportIconList(int itemIndex, const ExportRequest& request, ExportProgress& progress) const;

private:
    // The export's address; throws Error when it is missing.
    void* FindExport(const char* name) const;
    template <typename Function>
    Function Entry(const char* name) const {
        return reinterpret_cast<Function>(FindExport(name));
    }
    void ReadItems(const char* exportName, uint32_t count, std::vector<TPlugInItem>& items);

    mutable std::mutex calls_;
};

// What a plug-in's item tells of itself, read from its record.
template <typename Base>
class PluginItem : public Base {
public:
    PluginItem(const PluginLibrary& library, int itemIndex, int kind)
        : library_(library), itemIndex_(itemIndex), kind_(kind) {}

    const PluginLibrary& Library() const { return library_; }
    int ItemIndex() const { return itemIndex_; }

    std::string GetFileName() const override { return library_.FileName; }
    const DecodedIcon& GetIcon() const override { return library_.FileIcon; }
    std::string GetAuthor() const override { return library_.Author; }
    std::string GetExtension() const override;
    std::string GetDescription() const override;
    bool HasOptions() const override;
    void AboutForm() const override { library_.ShowAbout(); }
    void OptionsForm() const override { library_.ShowOptions(kind_, itemIndex_); }

protected:
    // The item record, or null when the index lies outside the library's items.
    const TPlugInItem* Record() const;
    // One of the record's flag bytes 57..59 (index 0..2).
    bool Flag(int index) const { return Record() != nullptr && Record()->Flags[index] != 0; }

private:
    const PluginLibrary& library_;
    int itemIndex_;
    int kind_;  // TAVRIN_KIND_IMPORT or TAVRIN_KIND_EXPORT
};

class PluginImporter : public PluginItem<Importer> {
public:
    PluginImporter(const PluginLibrary& library, int itemIndex);

    ImportCapabilities Capabilities() const override;
    int ReadIcons(const std::string& path, IconList& list) const override;
    // A plug-in decodes whole pictures: largestPage is not passed on.
    int PageCount(const std::string& path, QSize largestPage) const override;
    Bitmap ReadPage(const std::string& path, int index, QSize largestPage) const override;
};

class PluginExporter : public PluginItem<Exporter> {
public:
    PluginExporter(const PluginLibrary& library, int itemIndex);

    ExportCapabilities Capabilities() const override;

protected:
    void Write(const ExportRequest& request, ExportProgress& progress) const override;
};

}  // namespace tavrin
