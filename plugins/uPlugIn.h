#pragma once
// The importer and exporter contract. TIconImport and TIconExport are the
// base classes of every importer and exporter; their own implementations
// forward each operation to one item of a plug-in library (TIconPlugIn).
// Built-in importers and exporters override them and have no plug-in.

#include "plugins/sdk/tavrin_plugin.h"
#include "platform/Icon.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TBitmap;
class TKxIconList;

static_assert(sizeof(TPlugInInfo) == 36);
static_assert(offsetof(TPlugInInfo, ExportCount) == 24);
static_assert(offsetof(TPlugInInfo, ImportCount) == 28);
static_assert(offsetof(TPlugInInfo, Version) == 32);
static_assert(sizeof(TPlugInItem) == 60);
static_assert(offsetof(TPlugInItem, Description) == 6);
static_assert(offsetof(TPlugInItem, Flags) == 57);

// Selected icons handed to an exporter: the first Count entries are
// positions in the list, in export order.
constexpr int kIndexBlockSize = TAVRIN_INDEX_BLOCK_SIZE;
using TIndexBlock = std::array<uint16_t, kIndexBlockSize>;

// Text of a short-string field (length byte, then characters), cut to the
// field's room.
std::string ShortStringField(const uint8_t* field, size_t fieldSize);

// The file's name without folder and extension, cut to 255 characters.
std::string IconNameFromFile(const std::string& fileName);

// Returns Text unchanged; every message of the loader and the registry
// passes through here first.
std::string GetMessageText(const std::string& text);

// --- About box of the built-ins ---------------------------------------------

// Kinds of built-in plug-in that the shared about box names.
enum TPlugInKind { pkApps = 0, pkIcl = 1, pkIcon = 2, pkGraphics = 3, pkScreenCapture = 4 };

// The caption of the plug-in kind as the form stores it ("&&" stands for one
// visible ampersand); empty for an unknown kind.
std::string PlugInKindCaption(int kind);

// Shows the about box of the built-ins. The dialog lives in the widgets
// layer, which installs itself with SetPlugInAboutPresenter; without one
// (the command-line tool) there is no window to show and nothing happens.
void ShowPlugInAbout(int kind);
using TPlugInAboutPresenter = void (*)(int kind);
void SetPlugInAboutPresenter(TPlugInAboutPresenter presenter);

// --- One plug-in library ----------------------------------------------------

// dlsym reports no numeric error; a missing export is reported with the code
// Windows gives for one, ERROR_PROC_NOT_FOUND.
constexpr int kProcNotFound = 127;

class TIconPlugIn {
public:
    TIconPlugIn() = default;
    ~TIconPlugIn();
    TIconPlugIn(const TIconPlugIn&) = delete;
    TIconPlugIn& operator=(const TIconPlugIn&) = delete;

    void* Handle = nullptr;
    std::string Author;
    uint32_t Version = 0;
    std::vector<TPlugInItem> ImportItems;
    std::vector<TPlugInItem> ExportItems;
    TIcon Icon;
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

    // Resolves one export into slot; False with the message when missing.
    bool GetProc(const char* name, void*& slot);

    void ShowAbout();
    void ShowOptions(int kind, int itemIndex);
    bool ImportIconList(int itemIndex, TKxIconList& list, const std::string& fileName, int& count);
    bool ImportBitmap(int itemIndex, TBitmap* bitmap, uint16_t& page, const std::string& fileName);
    bool ExportIconList(int itemIndex, TKxIconList& list, int count, const TIndexBlock& indices, bool singleSize,
                        int width, int height, const std::string& folder, const std::string& baseName,
                        int& exported);

    // Entry points, empty until resolved.
    void* KxIcon_GetPlugInProc = nullptr;
    void* KxIcon_GetImportItemData = nullptr;
    void* KxIcon_GetExportItemData = nullptr;
    void* KxIcon_AboutForm = nullptr;
    void* KxIcon_OptionsForm = nullptr;
    void* KxIcon_ImportIconList = nullptr;
    void* KxIcon_ImportBitmap = nullptr;
    void* KxIcon_ExportIconList = nullptr;

private:
    bool ReadItems(const char* exportName, void*& slot, uint32_t count, std::vector<TPlugInItem>& items);
};

// --- The contract -------------------------------------------------------------

// What importers and exporters share: the plug-in item behind them (none for
// built-ins), their last message, further extensions, and the operations that
// describe them.
class TIconIOItem {
public:
    virtual ~TIconIOItem() = default;
    TIconIOItem(const TIconIOItem&) = delete;
    TIconIOItem& operator=(const TIconIOItem&) = delete;

    TIconPlugIn* PlugIn;  // not owned; null for built-ins
    int ItemIndex;
    std::string LastError;
    std::vector<std::string> Extensions;  // further extensions, without dot

    virtual std::string GetFileName();
    virtual const TIcon& GetIcon();
    virtual std::string GetAuthor();
    virtual std::string GetExtension();
    virtual std::string GetDescription();
    virtual bool HasOptions();
    virtual void AboutForm();
    virtual void OptionsForm();

protected:
    TIconIOItem(TIconPlugIn* plugIn, int itemIndex, int kind) : PlugIn(plugIn), ItemIndex(itemIndex), kind_(kind) {}
    // The item record, or null without a plug-in.
    const TPlugInItem* Item() const;
    // One of the item's flag bytes 57..59 (index 0..2).
    bool Flag(int index) const;
    // False with a message when there is no plug-in to forward to.
    bool HasPlugIn();

private:
    int kind_;  // TAVRIN_KIND_IMPORT or TAVRIN_KIND_EXPORT
};

class TIconImport : public TIconIOItem {
public:
    TIconImport(TIconPlugIn* plugIn, int itemIndex) : TIconIOItem(plugIn, itemIndex, TAVRIN_KIND_IMPORT) {}

    virtual bool CanImportIconList();
    virtual bool CanImportBitmap();
    virtual bool IsMultiImage();
    // Appends the icons of FileName to List; Count grows by their number.
    virtual bool ImportIconList(TKxIconList& list, const std::string& fileName, int& count);
    // With bitmap null: Page receives the number of images. Otherwise image
    // Page (from 0) goes into bitmap.
    virtual bool ImportBitmap(const std::string& fileName, uint16_t& page, TBitmap* bitmap);
};

class TIconExport : public TIconIOItem {
public:
    TIconExport(TIconPlugIn* plugIn, int itemIndex) : TIconIOItem(plugIn, itemIndex, TAVRIN_KIND_EXPORT) {}

    virtual bool CanExportIcon();
    virtual bool CanExportIconList();
    // Writes List's icons Indices[0 .. Count - 1]; Exported gets the number
    // written. Count must lie in 0 .. 16384.
    virtual bool ExportIconList(TKxIconList& list, int count, const TIndexBlock& indices, bool singleSize,
                                int width, int height, const std::string& folder, const std::string& baseName,
                                int& exported);
};

// False with the message in error when count does not fit an index block.
bool CheckExportCount(int count, std::string& error);
