#pragma once
// IconGridModel: the view of one document's icon list. It keeps the icons in
// display order with their selection, the view mode (and the image format
// of the specific mode), the image formats that occur in the document, the
// background and caption colours, and the last batch of deleted icons. It
// also knows the size of every cell and draws one cell for the grid.
//
// Nothing here notifies anybody: whoever changes the view model or the
// document asks the grid to refresh.

#include "CaptionCache.h"
#include "PictureCache.h"
#include "RenameBox.h"
#include "model/ImageFormat.h"
#include "model/IconList.h"

#include <QColor>
#include <QRect>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavrin {

class Canvas;

struct ItemMetrics {
    int cellWidth = 0;
    int cellHeight = 0;
    int imageWidth = 0;
    int imageHeight = 0;
};

// View modes.
constexpr uint8_t kModeDesktop = 0;   // the 32 x 32 page
constexpr uint8_t kModeWindows = 1;   // 16 x 16 and 32 x 32 side by side
constexpr uint8_t kModeRaw = 2;       // every page
constexpr uint8_t kModeSpecific = 3;  // one chosen image format

// Sort modes of Resort and InsertItem.
constexpr uint8_t kSortNone = 0;
constexpr uint8_t kSortName = 1;
constexpr uint8_t kSortImageCount = 2;
constexpr uint8_t kSortFormat = 3;

// The sky blue shown where a cell has no page to draw.
inline const QColor kNoPageColor{166, 202, 240};

// Names compare with only a-z folded to upper case, then by byte value;
// a name that is a prefix of the other is the smaller. <0, 0 or >0.
int CompareNames(const std::string& a, const std::string& b);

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
    // Also lets go of the cached pictures of pages that are gone.
    void RebuildFormats();
    // Rebuilds the items in the order of sortMode; all selection is lost.
    void Resort(uint8_t sortMode);
    // Adds an unselected item for the icon at position where sortMode puts it.
    void InsertItem(int position, uint8_t sortMode);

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

    void SetViewMode(uint8_t mode, uint16_t width, uint16_t height, uint16_t bitCount);
    uint8_t ViewMode() const { return viewMode_; }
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

    // Draws cell index with its top-left corner at (left, top). While
    // editing, the caption gives way to the rename box.
    void DrawItem(Canvas& canvas, RenameBox* edit, int index, int left, int top, bool editing);
    // One page of icon into width x height at (left, top): the first page of
    // exactly that format at its own size; else, with fallback, the nearest
    // page (stretched unless it has the size); else a sky-blue rectangle.
    void DrawPage(Canvas& canvas, const Icon& icon, bool fallback, int width, int height,
                  int bitCount, int left, int top);
    void DrawCaption(Canvas& canvas, RenameBox* edit, int index, int x, int y, int cellWidth,
                     bool selected, bool editing);

    PictureCache& Pictures() { return pictures_; }
    CaptionCache& Captions() { return captions_; }

private:
    struct Item {
        Icon* icon = nullptr;
        bool selected = false;
    };

    bool MatchesFormat(const Icon& icon) const;
    // The sort position rule of InsertItem as an ordering: true when a goes
    // strictly before b.
    bool SortsBefore(uint8_t sortMode, const Icon& a, const Icon& b) const;
    void DrawRawPages(Canvas& canvas, const Icon& icon, int left, int top, int cellWidth);

    IconList* source_ = nullptr;
    IconList deleted_;
    uint8_t viewMode_ = kModeWindows;
    uint16_t formatWidth_ = 0;
    uint16_t formatHeight_ = 0;
    uint16_t formatBitCount_ = 0;
    QColor backColor_;
    QColor textColor_;
    int selectedCount_ = 0;
    std::vector<Item> items_;
    std::vector<ImageFormat> formats_;
    PictureCache pictures_;
    CaptionCache captions_;
};

}  // namespace tavrin
