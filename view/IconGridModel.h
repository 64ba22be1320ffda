#pragma once
// IconGridModel: the view of one document's icon list. It keeps the icons in
// display order with their selection, the view mode (and the image format
// of the specific mode), the image formats that occur in the document, the
// background and caption colours, and the last batch of deleted icons. It
// also knows the size of every cell; CellPainter draws the cells.
//
// Nothing here notifies anybody: whoever changes the view model or the
// document asks the grid to refresh.

#include "model/ImageFormat.h"
#include "model/IconList.h"
#include "view/ViewMode.h"

#include <QColor>
#include <QSize>

#include <cstdint>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace tavrin {

struct ItemMetrics {
    int cellWidth = 0;
    int cellHeight = 0;
    int imageWidth = 0;
    int imageHeight = 0;
};

// Sort modes of Resort and InsertItem.
enum class SortMode : uint8_t { None, Name, ImageCount, Format };

// Names compare with only a-z folded to upper case, then by byte value;
// a name that is a prefix of the other is the smaller. <0, 0 or >0.
int CompareNames(const std::string& a, const std::string& b);

// A broken page may state any size up to 2^31; cells never grow beyond
// 2^20 a side so that the sums of cell sizes stay far from overflowing.
int ClampImageSide(int64_t side);

class IconGridModel {
public:
    IconGridModel();
    IconGridModel(const IconGridModel&) = delete;
    IconGridModel& operator=(const IconGridModel&) = delete;

    // The document's list (not owned). Empties the items, the formats and
    // the deleted batch, adds an item per icon and rebuilds the formats.
    void SetSource(IconList* source);
    IconList* Source() const { return source_; }

    // Appends unselected items for the icons at positions first..last.
    void AppendItems(int first, int last);
    // The distinct image formats of the document in first-occurrence order.
    // Also notes the pages the document has, so that painters can let go of
    // the pictures of pages that are gone.
    void RebuildFormats();
    // The ids of the document's pages at the last RebuildFormats, and how
    // many rebuilds there have been (a painter retains once per rebuild).
    const std::unordered_set<uint64_t>& LivePageIds() const { return livePageIds_; }
    int64_t RebuildCount() const { return rebuildCount_; }
    // Rebuilds the items in the order of sortMode; all selection is lost.
    void Resort(SortMode sortMode);
    // Adds an unselected item for the icon at position where sortMode puts it.
    void InsertItem(int position, SortMode sortMode);

    int Count() const { return static_cast<int>(items_.size()); }
    int DeletedCount() const { return deleted_.Count(); }
    int SelectedCount() const { return selectedCount_; }
    int FormatCount() const { return static_cast<int>(formats_.size()); }
    const ImageFormat& Formats(int index) const { return formats_.at(static_cast<size_t>(index)); }

    Icon& Icons(int index) const { return *items_.at(static_cast<size_t>(index)).icon; }
    const std::string& Names(int index) const { return Icons(index).Name(); }
    // Cut to 255 characters; marks the icon modified.
    void SetNames(int index, const std::string& name);

    bool Selected(int index) const { return items_.at(static_cast<size_t>(index)).selected; }
    void SetSelected(int index, bool selected);
    void SelectAll();
    void UnselectAll();
    void InvertSelection();

    // Moves the selected icons out of the document into the deleted batch,
    // replacing the previous batch. The caller rebuilds the formats.
    void DeleteSelected();
    // Puts the deleted batch back at the end of the document, unselected.
    void Undelete();
    void ClearDeleted() { deleted_.Clear(); }

    void SetViewMode(tavrin::ViewMode mode, uint16_t width, uint16_t height, uint16_t bitCount);
    tavrin::ViewMode ViewMode() const { return viewMode_; }
    uint16_t FormatWidth() const { return formatWidth_; }
    uint16_t FormatHeight() const { return formatHeight_; }
    uint16_t FormatBitCount() const { return formatBitCount_; }

    void SetBackColor(const QColor& color);
    QColor BackColor() const { return backColor_; }
    // White on dark backgrounds (lightness at most 50 %), black otherwise.
    QColor TextColor() const { return textColor_; }

    ItemMetrics GetItemMetrics(int index) const;
    QSize GetCellSize(int index) const;

    // The document positions of the selected items in item order, at most
    // out.size() of them; returns how many were written.
    int GetSelectedIndexes(std::span<uint16_t> out) const;

private:
    struct Item {
        Icon* icon = nullptr;
        bool selected = false;
    };

    bool MatchesFormat(const Icon& icon) const;
    // The sort position rule of InsertItem as an ordering: true when a goes
    // strictly before b.
    bool SortsBefore(SortMode sortMode, const Icon& a, const Icon& b) const;

    IconList* source_ = nullptr;
    IconList deleted_;
    tavrin::ViewMode viewMode_ = tavrin::ViewMode::Windows;
    uint16_t formatWidth_ = 0;
    uint16_t formatHeight_ = 0;
    uint16_t formatBitCount_ = 0;
    QColor backColor_;
    QColor textColor_;
    int selectedCount_ = 0;
    std::vector<Item> items_;
    std::vector<ImageFormat> formats_;
    std::unordered_set<uint64_t> livePageIds_;
    int64_t rebuildCount_ = 0;
};

}  // namespace tavrin
