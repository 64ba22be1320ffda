#pragma once
// Moving through the icon grid by keyboard, without a window: which item
// the arrows, Home/End and Page Up/Down make current, what they do to the
// selection, and how far the grid scrolls to keep the current item in view.
//
// A plain move selects only the new current item. Shift selects the items
// from the anchor to the new current item in item order (with Ctrl as well,
// it adds them to the selection); the anchor is where the last plain move,
// Space or click left the current item. Ctrl alone moves the current item
// and leaves the selection be; Space toggles the current item. Without a
// current item (none clicked yet, or the selection made by a command) the
// first key lands on the first selected item, or on the first item in view.

#include "GridLayout.h"

namespace tavrin {

enum class GridKeyResult {
    Ignored,  // not a key of the grid, or no items
    Handled,
};

class GridKeys {
public:
    explicit GridKeys(GridLayout& layout) : layout_(layout) {}

    GridKeyResult Press(int key, Qt::KeyboardModifiers modifiers, const GridLayout::Repaint& repaint);
    // Scrolls by whole rows until index lies in the rows in view.
    void ScrollIntoView(int index);

private:
    // The item key moves to from item from (-1: none); -1 for other keys.
    int Target(int key, int from) const;
    // Where keys start without a current item.
    int StartItem() const;
    // The item rows rows below (above, when negative) from, as near to its
    // column as the target row allows.
    int Vertical(int from, int rows) const;
    int VerticalRaw(int from, int rows) const;
    void SelectSpan(int anchor, int index, bool keepOthers, const GridLayout::Repaint& repaint);

    GridLayout& layout_;
    int anchor_ = -1;
    int lastCurrent_ = -1;  // the current item after our last key, to notice clicks
};

}  // namespace tavrin
