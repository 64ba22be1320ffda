/*
 * Moves through the grid by keyboard. Press turns a key into a target index through Target, which
 * uses Vertical or VerticalRaw for moves between rows. It then changes the selection, sets the
 * current item and scrolls it into view. anchor_ and lastCurrent_ persist between presses; when
 * the current item has changed since the last key, it becomes the new anchor.
 */
#include "GridKeys.h"

#include <algorithm>
#include <cstdint>

namespace tavrin {

// Ignored with no model or no items. Space toggles the current item, or StartItem when there is
// none, and makes it the anchor.
GridKeyResult GridKeys::Press(int key, Qt::KeyboardModifiers modifiers, const GridLayout::Repaint& repaint) {
    IconGridModel* source = layout_.Source();
    if (!source || source->Count() == 0) return GridKeyResult::Ignored;
    const int count = source->Count();
    int from = layout_.Current();
    if (from >= count) from = -1;  // the items changed under it
    // A click moved the current item since our last key: it is the anchor now.
    if (from != lastCurrent_) anchor_ = from;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);

    if (key == Qt::Key_Space) {
        const int index = from >= 0 ? from : StartItem();
        layout_.ToggleSelect(index, repaint);
        layout_.SetCurrent(index);
        anchor_ = lastCurrent_ = index;
        ScrollIntoView(index);
        return GridKeyResult::Handled;
    }
    const int target = Target(key, from);
    if (target < 0) return GridKeyResult::Ignored;
    // Shift selects from the anchor to the target, and with Ctrl it keeps the other selections.
    // Ctrl alone moves only the current item. A plain key selects only the target.
    if (shift) {
        if (anchor_ < 0 || anchor_ >= count) anchor_ = from >= 0 ? from : target;
        SelectSpan(anchor_, target, ctrl, repaint);
    } else if (!ctrl) {
        layout_.SelectOnly(target, repaint);
        anchor_ = target;
    }
    layout_.SetCurrent(target);
    lastCurrent_ = target;
    ScrollIntoView(target);
    return GridKeyResult::Handled;
}

// Home and End ignore from. An arrow or page key with no current item goes to StartItem without
// moving. A page is the number of rows visible from the scroll position, at least 1.
int GridKeys::Target(int key, int from) const {
    const int count = layout_.Source()->Count();
    switch (key) {
        case Qt::Key_Home:
            return 0;
        case Qt::Key_End:
            return count - 1;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            break;
        default:
            return -1;
    }
    if (from < 0) return StartItem();
    const int page = std::max(1, layout_.VisibleRowsFrom(layout_.ScrollPos()));
    switch (key) {
        case Qt::Key_Left:
            return std::max(0, from - 1);
        case Qt::Key_Right:
            return std::min(count - 1, from + 1);
        case Qt::Key_Up:
            return Vertical(from, -1);
        case Qt::Key_Down:
            return Vertical(from, 1);
        case Qt::Key_PageUp:
            return Vertical(from, -page);
        default:
            return Vertical(from, page);
    }
}

// The first selected item, else the top visible one limited to the last index.
int GridKeys::StartItem() const {
    const IconGridModel& source = *layout_.Source();
    if (source.SelectedCount() > 0)
        for (int i = 0; i < source.Count(); ++i)
            if (source.Selected(i)) return i;
    return std::min(layout_.TopIndex(), source.Count() - 1);
}

// The row is clamped and the column kept, then the index is limited to the last item. Example: 10
// items in 4 columns, Down from 7 gives 11, which becomes 9.
int GridKeys::Vertical(int from, int rows) const {
    if (layout_.Source()->ViewMode() == ViewMode::Raw) return VerticalRaw(from, rows);
    const int count = layout_.Source()->Count();
    const int cols = layout_.Columns();
    const int row = std::clamp(from / cols + rows, 0, (count - 1) / cols);
    return std::min(row * cols + from % cols, count - 1);
}

// Raw rows hold cells of any width: the target is the cell of the other
// row under the middle of the current one, else that row's last cell.
int GridKeys::VerticalRaw(int from, int rows) const {
    const IconGridModel& source = *layout_.Source();
    const auto rowEnd = [&](int row) {
        return row + 1 < layout_.RowCount() ? layout_.RowStart(row + 1) : source.Count();
    };
    const int row = layout_.RowOfIndex(from);
    // middle is the current cell's centre measured from its row's start. Example: widths 40, 60,
    // from the second, give 70. In a target row of 50 and 50, the running total first passes 70 at
    // the second cell.
    int64_t middle = source.GetCellSize(from).width() / 2;
    for (int i = layout_.RowStart(row); i < from; ++i) middle += source.GetCellSize(i).width();
    const int targetRow = std::clamp(row + rows, 0, layout_.RowCount() - 1);
    int64_t right = 0;
    for (int i = layout_.RowStart(targetRow); i < rowEnd(targetRow); ++i) {
        right += source.GetCellSize(i).width();
        if (right > middle) return i;
    }
    return rowEnd(targetRow) - 1;
}

// A row above the view becomes the top row. A row below moves pos down one row at a time until the
// row fits in the rows visible from pos. The view scrolls only when pos changes.
void GridKeys::ScrollIntoView(int index) {
    const bool raw = layout_.Source()->ViewMode() == ViewMode::Raw;
    const int row = raw ? layout_.RowOfIndex(index) : index / layout_.Columns();
    int pos = layout_.ScrollPos();
    if (row < pos) pos = row;
    while (pos < row && row >= pos + std::max(1, layout_.VisibleRowsFrom(pos))) ++pos;
    if (pos != layout_.ScrollPos()) layout_.Scroll(ScrollCode::ThumbPosition, pos);
}

// Items inside the span become selected; items outside are cleared unless keepOthers is set. Only
// items whose state changes are repainted.
void GridKeys::SelectSpan(int anchor, int index, bool keepOthers, const GridLayout::Repaint& repaint) {
    IconGridModel& source = *layout_.Source();
    const int first = std::min(anchor, index);
    const int last = std::max(anchor, index);
    for (int i = 0; i < source.Count(); ++i) {
        const bool inside = i >= first && i <= last;
        if (source.Selected(i) == inside || (keepOthers && !inside)) continue;
        source.SetSelected(i, inside);
        repaint(i);
    }
}

}  // namespace tavrin
