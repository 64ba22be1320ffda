#pragma once
// CellPainter: draws one cell of an icon grid model onto a canvas, with no
// window involved. It owns the decoded pictures and the drawn captions, so
// that repainting and scrolling copy pixels instead of decoding pages and
// laying out text again.
//
// Painting changes nothing but the canvas and the caches: a cell that is
// being renamed tells the caller where the rename box belongs, and the
// caller places the box once painting is over.

#include "CaptionCache.h"
#include "IconGridModel.h"
#include "PictureCache.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace tavrin {

// The sky blue shown where a cell has no page to draw.
inline const QColor kNoPageColor{166, 202, 240};

class CellPainter {
public:
    // Draws cell index of model with its top-left corner at (left, top).
    // While editing, the caption gives way to the outline of the rename box;
    // the result is then where the box belongs, otherwise empty.
    std::optional<QRect> DrawItem(QPainter& painter, const IconGridModel& model, int index, int left, int top,
                                  bool editing);
    // One page of icon into width x height at (left, top): the first page of
    // exactly that format at its own size; else, with fallback, the nearest
    // page (stretched unless it has the size); else a sky-blue rectangle.
    void DrawPage(QPainter& painter, const Icon& icon, bool fallback, int width, int height, int bitCount, int left,
                  int top);
    // The caption of item index in the cellWidth - 10 pixels from (x, y), or
    // while editing the outline of the rename box and where the box belongs.
    std::optional<QRect> DrawCaption(QPainter& painter, const IconGridModel& model, int index, int x, int y,
                                     int cellWidth, bool selected, bool editing);

    // Has the pictures the cells of indices will draw decoded ahead on a
    // worker, the first cell's first (see PictureCache::DecodeAhead).
    void DecodeAhead(const IconGridModel& model, const std::vector<int>& indices, qreal dpr);

    // Forgets the pictures of every page whose id is not in livePageIds.
    void Retain(const std::unordered_set<uint64_t>& livePageIds) { pictures_.Retain(livePageIds); }

    PictureCache& Pictures() { return pictures_; }
    CaptionCache& Captions() { return captions_; }

private:
    // One DrawPage of a cell: what it asks for and where.
    struct PageSlot {
        bool fallback = false;
        int width = 0;
        int height = 0;
        int bitCount = 0;
        int left = 0;
        int top = 0;
    };
    // The page DrawPage shows for a slot, at its own size or stretched.
    struct PagePick {
        uint16_t page = 0;
        bool natural = true;
    };

    // The slots of cell index at (left, top), in the view model's view mode;
    // m is the cell's metrics.
    static std::vector<PageSlot> CellSlots(const IconGridModel& model, int index, const ItemMetrics& m, int left,
                                           int top);
    // Empty when the slot shows no page: the icon has none, or none of the
    // format asked for without fallback.
    static std::optional<PagePick> PickPage(const Icon& icon, const PageSlot& slot);

    PictureCache pictures_;
    CaptionCache captions_;
};

}  // namespace tavrin
