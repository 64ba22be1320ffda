#pragma once
// The geometry of the icon grid without a window: how cells fall into rows,
// which rows are scrolled into view, which item lies under a point, and the
// selection gestures: what pressing, dragging and releasing the mouse do to
// the selection, the current item (the anchor of Shift ranges), the rubber
// band and a drag out. The grid widget holds one and stays a thin shell of
// events around it.
//
// Rows break the same way everywhere: a cell goes on the current row while
// the row with it is no wider than the usable width (the control's width
// minus the scroll bar's, shown or not); a cell wider than that gets a row
// of its own. The desktop, windows and specific modes have cells of one
// size and compute all this from item 0; raw mode keeps a table of the rows.

#include "IconGridModel.h"

#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>
#include <vector>

namespace tavrin {

// Scroll requests: by a line (a row), by a page (the rows in view), to a
// thumb position, or to either end.
enum class ScrollCode {
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    ThumbPosition,
    ThumbTrack,
    Top,
    Bottom,
};

// Parts of a cell that HitTest tells apart.
enum class CellPart { Image, Caption, Elsewhere };

// The ends of the grid ScrollTo goes to.
enum class GridEnd { Top, Bottom };

// The item under a point and the part of its cell.
struct GridHit {
    int index = -1;
    CellPart part = CellPart::Elsewhere;  // meaningful only when index >= 0
};

// What a press of the left button starts.
enum class GridPress {
    Nothing,
    MayDrag,  // on an item while icons are selected: moving far enough drags them out
    Band,     // off the items: a rubber band
};

// What moving the pointer did.
enum class GridMove {
    Nothing,
    StartDrag,  // past the threshold: the widget runs the drag out now
    BandMoved,  // the band's far corner followed the pointer
};

// What a release did besides the selection changes it repainted.
struct GridRelease {
    bool endedDrag = false;  // it only ended a drag out
    int item = -1;           // the item released on, or -1
    bool rename = false;     // a click on the current item's caption: rename it in place
};

class GridLayout {
public:
    // Called for every item whose selection changed and needs repainting.
    using Repaint = std::function<void(int index)>;
    // Visits a cell of the paint walk; false stops the walk.
    using CellVisitor = std::function<bool(int index, const QRect& cell)>;

    void SetSource(IconGridModel* source) { source_ = source; }
    IconGridModel* Source() const { return source_; }
    // The control's size and the width kept for the scroll bar.
    void SetSize(int width, int height, int scrollBarWidth);
    int UsableWidth() const { return width_ - scrollBarWidth_; }

    // Recomputes the rows and the scroll range, keeping TopIndex in view.
    void UpdateLayout();
    int VisibleRowsFrom(int row) const;
    int RowToIndex(int row) const;
    // Applies a scroll request; true when TopIndex changed.
    bool Scroll(ScrollCode code, int position = 0);
    void ScrollTo(GridEnd end);

    GridHit HitTest(int x, int y) const;
    // The top-left corner of the item's cell when the paint walk reaches it.
    std::optional<QPoint> GetItemPos(int index) const;
    // Walks the cells drawn from TopIndex, top-left first, while they start
    // above the bottom edge; returns the first index not visited.
    int WalkVisible(const CellVisitor& visit) const;

    // Mouse gestures. Press takes the left button only; Release any button
    // (the main window replays a release before its popup menu). editIndex
    // is the item being renamed, or -1.
    GridPress Press(const QPoint& point);
    GridMove Move(const QPoint& point, bool leftHeld);
    GridRelease Release(const QPoint& point, Qt::KeyboardModifiers modifiers, int editIndex, const Repaint& repaint);

    // The item last released on or moved to by key: the anchor of Shift
    // clicks and the item with the focus frame; -1 for none.
    int Current() const { return current_; }
    void SetCurrent(int index) { current_ = index; }
    bool PrepareDrag() const { return prepareDrag_; }
    bool Dragging() const { return dragging_; }
    bool BandActive() const { return bandActive_; }
    QRect BandRect() const { return QRect(bandStart_, bandEnd_).normalized(); }

    void SelectOnly(int index, const Repaint& repaint);
    void ToggleSelect(int index, const Repaint& repaint);
    // Selects exactly the wholly visible items whose cell centres lie in rect.
    void SelectInRect(const QRect& rect, const Repaint& repaint);
    // The rectangular block of the grid between anchor and index (not in raw mode).
    void SelectRange(int anchor, int index, const Repaint& repaint);

    int TopIndex() const { return topIndex_; }
    int ScrollPos() const { return scrollPos_; }
    int ScrollMax() const { return scrollMax_; }
    int RowCount() const { return static_cast<int>(rowStarts_.size()); }
    int RowStart(int row) const { return rowStarts_.at(static_cast<size_t>(row)); }
    int Columns() const;
    // Raw mode: the row that holds index.
    int RowOfIndex(int index) const;

private:
    bool HasItems() const { return source_ && source_->Count() > 0; }
    bool Raw() const { return source_ && source_->ViewMode() == ViewMode::Raw; }
    QSize CellOf(int index) const;
    int RowEnd(int row) const;  // one past the row's last item
    CellPart PartAt(int index, const QPoint& corner, int x, int y) const;
    GridHit HitTestUniform(int x, int y) const;
    GridHit HitTestRaw(int x, int y) const;
    // The selection change of a release on hit.index; true when it asks
    // for the item to be renamed.
    bool ApplyRelease(const GridHit& hit, bool band, Qt::KeyboardModifiers modifiers, int editIndex,
                      const Repaint& repaint);

    IconGridModel* source_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int scrollBarWidth_ = 0;
    int topIndex_ = 0;
    int scrollPos_ = 0;
    int scrollMax_ = 0;
    // Raw mode: first item and height of every row.
    std::vector<int> rowStarts_;
    std::vector<int> rowHeights_;
    // Gesture state: which one a press started, and where.
    int current_ = -1;
    bool prepareDrag_ = false;
    bool dragging_ = false;
    bool bandActive_ = false;
    QPoint dragStart_;
    QPoint bandStart_;
    QPoint bandEnd_;
};

}  // namespace tavrin
