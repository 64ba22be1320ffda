#pragma once
// The exporter contract: selected icons of a list written to files.

#include "RegistryItem.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tavrin {

class IconList;

// Selected icons handed to an exporter: the first Count entries are
// positions in the list, in export order.
constexpr int kIndexBlockSize = TAVRIN_INDEX_BLOCK_SIZE;
using IndexBlock = std::array<uint16_t, kIndexBlockSize>;

class Exporter : public RegistryItem {
public:
    Exporter(PluginLibrary* plugIn, int itemIndex) : RegistryItem(plugIn, itemIndex, TAVRIN_KIND_EXPORT) {}

    virtual bool CanExportIcon();
    virtual bool CanExportIconList();
    // Writes List's icons Indices[0 .. Count - 1]; Exported gets the number
    // written. Count must lie in 0 .. 16384.
    virtual bool ExportIconList(IconList& list, int count, const IndexBlock& indices, bool singleSize,
                                int width, int height, const std::string& folder, const std::string& baseName,
                                int& exported);

    // Called by the built-in exporters after each icon they write, for a
    // progress display; a plug-in's exporter reports nothing until it returns.
    std::function<void()> OnIconWritten;

protected:
    void IconWritten() {
        if (OnIconWritten) OnIconWritten();
    }
};

// Throws Error with the message when count does not fit an index block.
void RequireExportCount(int count);

}  // namespace tavrin
