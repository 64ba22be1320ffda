/*
 * Lays out the icon grid and turns mouse gestures into selection changes, reading cells and
 * selection through the IconGridModel set as source. UpdateLayout must run after SetSize or a
 * change of items: it fills the raw-mode row tables and sets topIndex_, scrollPos_ and scrollMax_,
 * which scrolling, WalkVisible and hit testing then read. In uniform modes every position is
 * computed from the size of cell 0 and the row tables stay empty. Press, Move and Release share
 * the gesture flags and current_, and Release hands the actual selection change to ApplyRelease.
 */
#include "GridLayout.h"

#include <algorithm>
#include <cstdlib>

namespace tavrin {

namespace {

// How far the pointer must travel (more than this) before a drag starts.
constexpr int kDragThreshold = 10;

}  // namespace

// Only stores the size; rows and the scroll range stay as they were until UpdateLayout runs.
void GridLayout::SetSize(int width, int height, int scrollBarWidth) {
    width_ = width;
    height_ = height;
    scrollBarWidth_ = scrollBarWidth;
}

QSize GridLayout::CellOf(int index) const { return source_->GetCellSize(index); }

// Example: usable width 500 and cells 96 wide give 5 columns; a width narrower than one cell still
// gives 1, so the divisions by the column count elsewhere never divide by zero.
int GridLayout::Columns() const {
    if (!HasItems()) return 1;
    return std::max(1, UsableWidth() / CellOf(0).width());
}

// --- Rows and scrolling -----------------------------------------------------------

void GridLayout::UpdateLayout() {
    rowStarts_.clear();
    rowHeights_.clear();
    if (!HasItems()) {
        // Nothing to scroll: an emptied document must not keep the old range.
        topIndex_ = scrollPos_ = scrollMax_ = 0;
        return;
    }
    const int count = source_->Count();
    // Raw mode builds the row tables item by item; row 0 always starts at item 0.
    if (Raw()) {
        rowStarts_.push_back(0);
        rowHeights_.push_back(0);
        int64_t x = 0;
        for (int i = 0; i < count; ++i) {
            const QSize cell = CellOf(i);
            x += cell.width();
            // x > cell.width() means the row already held a cell before this one, so a cell wider
            // than the usable width stays alone on its row. Example: usable width 300 and cells
            // 120 wide put items 0 and 1 on a row; item 2 brings x to 360 and starts row 1 with x
            // = 120.
            if (x > cell.width() && x > UsableWidth()) {
                rowStarts_.push_back(i);
                rowHeights_.push_back(0);
                x = cell.width();
            }
            rowHeights_.back() = std::max(rowHeights_.back(), cell.height());
        }
        // Visible rows are counted from row 0. Example: 10 rows with 4 fitting gives scrollMax_ 6.
        const int visible = VisibleRowsFrom(0);
        scrollMax_ = visible < RowCount() ? RowCount() - visible : 0;
        // Keeps the row that held the old top item, clamped to the new range, and snaps topIndex_
        // to that row's first item.
        scrollPos_ = std::min(RowOfIndex(topIndex_), scrollMax_);
        topIndex_ = rowStarts_[static_cast<size_t>(scrollPos_)];
        return;
    }
    const int cols = Columns();
    // Only whole rows count, and at least one.
    const int rows = std::max(1, height_ / CellOf(0).height());
    // When everything fits, or the old top lies past the end, the view restarts at the top.
    if (count < topIndex_ || count <= cols * rows) topIndex_ = 0;
    const int totalRows = (count + cols - 1) / cols;
    // Rounds up to a row boundary. Example: 5 columns and topIndex_ 7 give row 2, which starts at
    // item 10.
    const int topRow = (topIndex_ + cols - 1) / cols;
    // Example: 23 items in 5 columns make 5 rows; with 3 in view, scrollMax_ is 2.
    scrollMax_ = rows < totalRows ? totalRows - rows : 0;
    scrollPos_ = std::min(topRow, scrollMax_);
    topIndex_ = RowToIndex(scrollPos_);
}

int GridLayout::VisibleRowsFrom(int row) const {
    if (!HasItems()) return 0;
    // In uniform modes the result is the same for every row, and it is 0 when the control is
    // shorter than one cell.
    if (!Raw()) return height_ / CellOf(0).height();
    if (row < 0 || row >= RowCount()) return 0;
    int64_t sum = 0;
    int count = 0;
    for (int r = row; r < RowCount(); ++r) {
        sum += rowHeights_[static_cast<size_t>(r)];
        ++count;
        // Example: rows 100 high and a height of 250 reach 300 on the third row, so 2 rows are
        // returned. Rows that all fit are all counted.
        if (sum > height_) {
            if (count > 1) --count;  // the overflowing row, unless it is the only one
            break;
        }
    }
    return count;
}

int GridLayout::RowToIndex(int row) const {
    if (!Raw()) return row * Columns();
    if (rowStarts_.empty()) return 0;
    return rowStarts_[static_cast<size_t>(std::clamp(row, 0, RowCount() - 1))];
}

// upper_bound finds the first row starting after index; the row before it holds index. Example:
// starts {0,3,7} and index 5 give row 1. An empty table gives 0.
int GridLayout::RowOfIndex(int index) const {
    const auto after = std::upper_bound(rowStarts_.begin(), rowStarts_.end(), index);
    return std::max(0, static_cast<int>(after - rowStarts_.begin()) - 1);
}

int GridLayout::RowEnd(int row) const {
    // The last row runs to the item count; the result is never past it.
    const int end = row + 1 < RowCount() ? rowStarts_[static_cast<size_t>(row) + 1] : source_->Count();
    return std::min(end, source_->Count());
}

bool GridLayout::Scroll(ScrollCode code, int position) {
    if (!HasItems()) return false;
    const int oldTop = topIndex_;
    // Each case moves scrollPos_ only, and topIndex_ is then derived from it. Paging goes by the
    // rows visible from the current position. Example: position 2 with 4 rows in view pages up to
    // 0.
    switch (code) {
        case ScrollCode::LineUp:
            if (scrollPos_ > 0) --scrollPos_;
            break;
        case ScrollCode::LineDown:
            if (scrollPos_ < scrollMax_) ++scrollPos_;
            break;
        case ScrollCode::PageUp: {
            const int n = VisibleRowsFrom(scrollPos_);
            scrollPos_ = n < scrollPos_ ? scrollPos_ - n : 0;
            break;
        }
        case ScrollCode::PageDown:
            scrollPos_ = std::min(scrollPos_ + VisibleRowsFrom(scrollPos_), scrollMax_);
            break;
        case ScrollCode::ThumbPosition:
        case ScrollCode::ThumbTrack:
            scrollPos_ = std::clamp(position, 0, scrollMax_);
            break;
        case ScrollCode::Top:
            scrollPos_ = 0;
            break;
        case ScrollCode::Bottom:
            scrollPos_ = scrollMax_;
            break;
    }
    topIndex_ = RowToIndex(scrollPos_);
    return topIndex_ != oldTop;
}

void GridLayout::ScrollTo(GridEnd end) {
    if (end == GridEnd::Top) {
        topIndex_ = scrollPos_ = 0;
    } else if (scrollMax_ >= 1) {
        scrollPos_ = scrollMax_;
        topIndex_ = RowToIndex(scrollMax_);
    }
}

// --- Where items are ------------------------------------------------------------

int GridLayout::WalkVisible(const CellVisitor& visit) const {
    if (!source_) return topIndex_;
    const int count = source_->Count();
    const bool uniform = !Raw();
    // Uniform modes read cell 0 once instead of asking for every cell.
    const QSize sameCell = uniform && count > 0 ? CellOf(0) : QSize();
    int i = topIndex_;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    // A cell is visited if its row starts above the bottom edge, even when it is partly cut off.
    for (; i < count && y < height_; ++i) {
        const QSize cell = uniform ? sameCell : CellOf(i);
        // The same wrap rule as UpdateLayout: a cell starts a new row only when the row already
        // holds something.
        if (x != 0 && x + cell.width() > UsableWidth()) {
            y += rowHeight;
            rowHeight = 0;
            x = 0;
            if (y >= height_) break;
        }
        // When the visitor returns false, i stays at that index, and that index is what the walk
        // returns.
        if (!visit(i, QRect(QPoint(x, y), cell))) break;
        rowHeight = std::max(rowHeight, cell.height());
        x += cell.width();
    }
    return i;
}

std::optional<QPoint> GridLayout::GetItemPos(int index) const {
    if (!HasItems() || index < topIndex_ || index >= source_->Count()) return std::nullopt;
    if (!Raw()) {
        const QSize cell = CellOf(0);
        const int cols = Columns();
        // Example: 5 columns, topIndex_ 10 and index 17 give k 7, that is column 2 of the second
        // row in view.
        const int k = index - topIndex_;
        const QPoint corner((k % cols) * cell.width(), (k / cols) * cell.height());
        if (corner.y() >= height_) return std::nullopt;
        return corner;
    }
    std::optional<QPoint> found;
    WalkVisible([&](int i, const QRect& cell) {
        if (i == index) found = cell.topLeft();
        // Stops the walk once index is reached, so cells after it are never measured.
        return i < index;
    });
    return found;
}

CellPart GridLayout::PartAt(int index, const QPoint& corner, int x, int y) const {
    const ItemMetrics m = source_->GetItemMetrics(index);
    const int cx = corner.x();
    const int cy = corner.y();
    // The image is centred across the cell and starts 2 px below its top. The caption is the
    // bottom 22 px, inset 5 px from each side. Example: a cell 96 wide with an image 48 wide puts
    // the image between cx+24 and cx+72.
    const int margin = (m.cellWidth - m.imageWidth) / 2;
    if (cy + 2 < y && y <= cy + 2 + m.imageHeight && cx + margin <= x && x <= cx + margin + m.imageWidth)
        return CellPart::Image;
    if (cy + m.cellHeight - 22 <= y && y < cy + m.cellHeight && cx + 5 <= x && x <= cx + m.cellWidth - 5)
        return CellPart::Caption;
    return CellPart::Elsewhere;
}

GridHit GridLayout::HitTest(int x, int y) const {
    // Points left of or above the control (a release after dragging out of
    // it) hit nothing.
    if (!HasItems() || x < 0 || y < 0) return {};
    return Raw() ? HitTestRaw(x, y) : HitTestUniform(x, y);
}

GridHit GridLayout::HitTestUniform(int x, int y) const {
    const QSize cell = CellOf(0);
    const int col = x / cell.width();
    const int row = y / cell.height();
    // The partly visible row below the last full one can be hit.
    if (col >= Columns() || row > height_ / cell.height()) return {};
    // Example: 5 columns, topIndex_ 10, a point in row 1 and column 2 give item 17.
    const int index = row * Columns() + topIndex_ + col;
    if (index >= source_->Count()) return {};
    return {index, PartAt(index, QPoint(col * cell.width(), row * cell.height()), x, y)};
}

GridHit GridLayout::HitTestRaw(int x, int y) const {
    int64_t bottom = 0;
    int row = -1;
    for (int r = scrollPos_; r < RowCount(); ++r) {
        bottom += rowHeights_[static_cast<size_t>(r)];
        if (bottom > height_) return {};  // the partly visible last row cannot be hit
        // A point exactly on a row's bottom edge belongs to that row.
        if (bottom >= y) {
            row = r;
            break;
        }
    }
    if (row < 0) return {};
    int64_t right = 0;
    for (int i = rowStarts_[static_cast<size_t>(row)]; i < RowEnd(row); ++i) {
        const int width = CellOf(i).width();
        right += width;
        // Cells that reach past the usable width, such as a cell wider than the control on a row
        // of its own, cannot be hit.
        if (right > UsableWidth()) return {};
        if (right >= x) {
            const QPoint corner(static_cast<int>(right - width),
                                static_cast<int>(bottom - rowHeights_[static_cast<size_t>(row)]));
            return {i, PartAt(i, corner, x, y)};
        }
    }
    return {};
}

// --- Selection gestures -------------------------------------------------------------

void GridLayout::SelectOnly(int index, const Repaint& repaint) {
    if (!source_) return;
    // Visible items are cleared one by one so that each can be repainted; UnselectAll then clears
    // the rest, which are not drawn.
    WalkVisible([&](int i, const QRect&) {
        if (i != index && source_->Selected(i)) {
            source_->SetSelected(i, false);
            repaint(i);
        }
        return true;
    });
    source_->UnselectAll();
    // An index of -1 or out of range leaves nothing selected.
    if (index >= 0 && index < source_->Count()) {
        source_->SetSelected(index, true);
        repaint(index);
    }
}

void GridLayout::ToggleSelect(int index, const Repaint& repaint) {
    if (!source_ || index < 0 || index >= source_->Count()) return;
    source_->SetSelected(index, !source_->Selected(index));
    repaint(index);
}

void GridLayout::SelectInRect(const QRect& rect, const Repaint& repaint) {
    if (!source_) return;
    // Items above the view and items after the walk stops are not drawn, so they are cleared
    // without a repaint.
    for (int i = 0; i < std::min(topIndex_, source_->Count()); ++i) source_->SetSelected(i, false);
    const int stop = WalkVisible([&](int i, const QRect& cell) {
        // Returning false ends the walk here, so stop is this index and the loop below clears it
        // and every later item.
        if (cell.y() + cell.height() > height_) return false;  // not wholly visible
        const QPoint centre(cell.x() + cell.width() / 2, cell.y() + cell.height() / 2);
        const bool inside = rect.contains(centre);
        if (source_->Selected(i) != inside) {
            source_->SetSelected(i, inside);
            repaint(i);
        }
        return true;
    });
    for (int i = stop; i < source_->Count(); ++i) source_->SetSelected(i, false);
}

void GridLayout::SelectRange(int anchor, int index, const Repaint& repaint) {
    if (!HasItems() || Raw()) return;
    const int cols = Columns();
    // Rows and columns are counted from item 0, not from topIndex_. Example: 5 columns, anchor 3
    // and index 12 cover rows 0 to 2 and columns 2 to 3, which are items 2, 3, 7, 8, 12 and 13.
    const int firstRow = std::min(anchor, index) / cols;
    const int lastRow = std::max(anchor, index) / cols;
    const int firstCol = std::min(anchor % cols, index % cols);
    const int lastCol = std::max(anchor % cols, index % cols);
    for (int i = 0; i < source_->Count(); ++i) {
        const int row = i / cols;
        const int col = i % cols;
        const bool inside = row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol;
        if (source_->Selected(i) == inside) continue;
        source_->SetSelected(i, inside);
        if (i >= topIndex_) repaint(i);
    }
}

// --- Mouse gestures -------------------------------------------------------------------

GridPress GridLayout::Press(const QPoint& point) {
    // Every press starts a new gesture, so flags left over from the last one are cleared.
    prepareDrag_ = bandActive_ = dragging_ = false;
    const GridHit hit = HitTest(point.x(), point.y());
    if (hit.index >= 0 && hit.part != CellPart::Elsewhere) {
        // What a drag takes is the selection before this press.
        if (source_->SelectedCount() == 0) return GridPress::Nothing;
        prepareDrag_ = true;
        dragStart_ = point;
        return GridPress::MayDrag;
    }
    if (!HasItems()) return GridPress::Nothing;
    bandActive_ = true;
    bandStart_ = bandEnd_ = point;
    return GridPress::Band;
}

GridMove GridLayout::Move(const QPoint& point, bool leftHeld) {
    // A drag starts on the first move more than 10 px away from the press along either axis, and
    // only once per press.
    if (prepareDrag_ && !dragging_ && leftHeld &&
        (std::abs(point.x() - dragStart_.x()) > kDragThreshold ||
         std::abs(point.y() - dragStart_.y()) > kDragThreshold)) {
        dragging_ = true;
        return GridMove::StartDrag;
    }
    if (!bandActive_) return GridMove::Nothing;
    bandEnd_ = point;
    return GridMove::BandMoved;
}

GridRelease GridLayout::Release(const QPoint& point, Qt::KeyboardModifiers modifiers, int editIndex,
                                const Repaint& repaint) {
    GridRelease release;
    // The flags of a finished drag are cleared so that the next press starts fresh.
    if (dragging_) {
        // The drag out took the selection as it was; the release changes nothing.
        dragging_ = false;
        release.endedDrag = true;
        return release;
    }
    const bool wasBand = bandActive_;
    if (bandActive_) {
        bandEnd_ = point;
        bandActive_ = false;
    }
    if (!HasItems()) return release;
    const GridHit hit = HitTest(point.x(), point.y());
    if (hit.index < 0) {
        current_ = -1;
        return release;
    }
    release.item = hit.index;
    // A band only counts if the pointer moved; a band that stayed put is handled like a plain
    // click on the hit item.
    release.rename = ApplyRelease(hit, wasBand && bandStart_ != bandEnd_, modifiers, editIndex, repaint);
    // current_ is updated after ApplyRelease, so ApplyRelease sees the previous current item as
    // the Shift anchor and for the second-click test.
    current_ = hit.index;
    return release;
}

// A band wins over Ctrl, Ctrl over Shift; Shift needs a current item.
bool GridLayout::ApplyRelease(const GridHit& hit, bool band, Qt::KeyboardModifiers modifiers, int editIndex,
                              const Repaint& repaint) {
    if (band) {
        // The band selects by its rectangle alone; the item under the release plays no part.
        SelectInRect(BandRect(), repaint);
    } else if (modifiers.testFlag(Qt::ControlModifier)) {
        ToggleSelect(hit.index, repaint);
    } else if (modifiers.testFlag(Qt::ShiftModifier) && current_ != -1) {
        SelectRange(current_, hit.index, repaint);
    } else {
        SelectOnly(hit.index, repaint);
        // A second click on the caption renames, unless the rename is on already.
        return hit.index == current_ && hit.index != editIndex && hit.part == CellPart::Caption;
    }
    return false;
}

}  // namespace tavrin
