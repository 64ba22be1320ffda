// The selection rules of the grid's mouse gestures, without a window: what a
// click, Ctrl and Shift, the rubber band and a drag out do to the selection,
// the current item and an in-place rename.

#include "ViewFixtures.h"

#include "view/GridLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace tavrin {

using namespace viewfixtures;

namespace {

// Ten icons in cells of 72 x 64, four to a row, three rows in view; the
// last row holds items 8 and 9 only.
constexpr int kColumns = 4;
// Also the bound of the repaint check, which covers every item since all rows are in view.
constexpr int kItems = 10;

// The point is 36 pixels in (the cell's horizontal middle) and 18 down. For example, Image(6) = (2
// * 72 + 36, 64 + 18) = (180, 82). Image(11) falls in row 2, column 3, where no item exists, which
// the cases use as a click on nothing.
QPoint Image(int i) { return {(i % kColumns) * 72 + 36, (i / kColumns) * 64 + 18}; }
// 18 + 29 = 47 pixels down the cell, on the caption rather than the image.
QPoint Caption(int i) { return Image(i) + QPoint(0, 29); }
// x = 2 and y = 28 within the cell: for item 1 that is (74, 28).
QPoint Empty(int i) { return Image(i) + QPoint(-34, 10); }  // in the cell, on neither part

// Press and release at the same point make a click. Different points make a band or a drag,
// depending on where the press lands and whether anything is selected.
struct GestureCase {
    const char* name;
    ViewMode mode;
    std::vector<int> selected;  // before the gesture
    int current;                // before the gesture; -1 for none
    int editIndex;              // the item being renamed, or -1
    QPoint press;
    QPoint release;  // the left button moves here, then lets go
    Qt::KeyboardModifiers modifiers;
    std::vector<int> expectSelected;
    int expectCurrent;
    bool expectRename;
    bool expectDrag;
};

const Qt::KeyboardModifiers kNone;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// Shift click from 1 (column 1, row 0) to 6 (column 2, row 1) selects the block of columns 1-2
// over rows 0-1: 1, 2, 5, 6, dropping 8. The band from Empty(1) = (74, 28) to (150, 102) covers
// the centres of 1 (108, 32) and 5 (108, 96). It misses 2 and 6, whose centre x is 180, and
// release on 6 makes 6 current.
const std::vector<GestureCase> kCases = {
    {"click selects only the item", ViewMode::Desktop, {1, 5}, -1, -1, Image(3), Image(3), kNone, {3}, 3, false, false},
    {"ctrl click adds", ViewMode::Desktop, {3}, 3, -1, Image(5), Image(5), kCtrl, {3, 5}, 5, false, false},
    {"ctrl click removes", ViewMode::Desktop, {3, 5}, 5, -1, Image(3), Image(3), kCtrl, {5}, 3, false, false},
    {"shift click selects the block from the current item",
     ViewMode::Desktop,
     {1, 8},
     1,
     -1,
     Image(6),
     Image(6),
     kShift,
     {1, 2, 5, 6},
     6,
     false,
     false},
    {"shift click without a current item is a plain click",
     ViewMode::Desktop,
     {1, 2},
     -1,
     -1,
     Image(6),
     Image(6),
     kShift,
     {6},
     6,
     false,
     false},
    {"ctrl wins over shift",
     ViewMode::Desktop,
     {1},
     1,
     -1,
     Image(6),
     Image(6),
     kCtrl | kShift,
     {1, 6},
     6,
     false,
     false},
    {"shift click in raw mode only moves the anchor",
     ViewMode::Raw,
     {1},
     1,
     -1,
     Image(3),
     Image(3),
     kShift,
     {1},
     3,
     false,
     false},
    {"band selects exactly the cells whose centres it covers",
     ViewMode::Desktop,
     {0, 9},
     0,
     -1,
     Empty(1),
     Empty(6) + QPoint(4, 10),
     kNone,
     {1, 5},
     6,
     false,
     false},
    {"band ignores ctrl",
     ViewMode::Desktop,
     {0},
     0,
     -1,
     Empty(1),
     Empty(6) + QPoint(4, 10),
     kCtrl,
     {1, 5},
     6,
     false,
     false},
    {"band released on nothing changes nothing",
     ViewMode::Desktop,
     {1},
     1,
     -1,
     Empty(0),
     Image(11),
     kNone,
     {1},
     -1,
     false,
     false},
    {"click on nothing keeps the selection and forgets the current item",
     ViewMode::Desktop,
     {1, 2},
     2,
     -1,
     Image(11),
     Image(11),
     kNone,
     {1, 2},
     -1,
     false,
     false},
    {"click on a cell's empty part is a plain click",
     ViewMode::Desktop,
     {1},
     -1,
     -1,
     Empty(4),
     Empty(4),
     kNone,
     {4},
     4,
     false,
     false},
    {"second click on the current item's caption renames",
     ViewMode::Desktop,
     {3},
     3,
     -1,
     Caption(3),
     Caption(3),
     kNone,
     {3},
     3,
     true,
     false},
    {"renaming does not need the item selected",
     ViewMode::Desktop,
     {},
     3,
     -1,
     Caption(3),
     Caption(3),
     kNone,
     {3},
     3,
     true,
     false},
    {"first click on a caption does not rename",
     ViewMode::Desktop,
     {3},
     3,
     -1,
     Caption(4),
     Caption(4),
     kNone,
     {4},
     4,
     false,
     false},
    {"click on the image of the current item does not rename",
     ViewMode::Desktop,
     {3},
     3,
     -1,
     Image(3),
     Image(3),
     kNone,
     {3},
     3,
     false,
     false},
    {"caption of the item already being renamed",
     ViewMode::Desktop,
     {3},
     3,
     3,
     Caption(3),
     Caption(3),
     kNone,
     {3},
     3,
     false,
     false},
    {"ctrl click on the current caption toggles without renaming",
     ViewMode::Desktop,
     {3},
     3,
     -1,
     Caption(3),
     Caption(3),
     kCtrl,
     {},
     3,
     false,
     false},
    {"moving 11 pixels drags the selection out and selects nothing",
     ViewMode::Desktop,
     {5},
     5,
     -1,
     Image(0),
     Image(0) + QPoint(11, 0),
     kNone,
     {5},
     5,
     false,
     true},
    {"moving 10 pixels is still a click",
     ViewMode::Desktop,
     {5},
     5,
     -1,
     Image(0),
     Image(0) + QPoint(0, -10),
     kNone,
     {0},
     0,
     false,
     false},
    {"nothing selected: no drag, a click",
     ViewMode::Desktop,
     {},
     -1,
     -1,
     Image(0),
     Image(0) + QPoint(30, 0),
     kNone,
     {0},
     0,
     false,
     false},
};

// Ascending, matching the order of the expect fields.
std::vector<int> SelectionOf(const IconGridModel& model) {
    std::vector<int> selected;
    for (int i = 0; i < model.Count(); ++i)
        if (model.Selected(i)) selected.push_back(i);
    return selected;
}

}  // namespace

// Everything is rebuilt per case, so no current item, anchor or selection leaks between cases.
TEST(GridLayout, MouseGesturesChangeSelectionAndCurrentItem) {
    for (const GestureCase& c : kCases) {
        SCOPED_TRACE(c.name);
        IconList list;
        Fill(list, kItems);
        IconGridModel model;
        model.SetSource(&list);
        model.SetViewMode(c.mode, 32, 32, 8);
        GridLayout layout;
        layout.SetSource(&model);
        layout.SetSize(kColumns * 72, 3 * 64, 0);
        layout.UpdateLayout();
        std::set<int> repainted;
        const GridLayout::Repaint repaint = [&](int index) { repainted.insert(index); };
        // The current item is made by a real press and release on its image with no modifiers.
        if (c.current >= 0) {
            layout.Press(Image(c.current));
            layout.Release(Image(c.current), kNone, -1, repaint);
        }
        // The click above selected its item, so the selection is reset to the case's own before
        // the gesture.
        model.UnselectAll();
        for (int i : c.selected) model.SetSelected(i, true);
        // Only repaints caused by the gesture under test are counted.
        repainted.clear();

        layout.Press(c.press);
        // One Move carries the pointer to the release point; a StartDrag result there is what
        // counts as a drag.
        const bool dragged = layout.Move(c.release, true) == GridMove::StartDrag;
        const GridRelease release = layout.Release(c.release, c.modifiers, c.editIndex, repaint);

        EXPECT_EQ(SelectionOf(model), c.expectSelected);
        EXPECT_EQ(model.SelectedCount(), static_cast<int>(c.expectSelected.size()));
        EXPECT_EQ(layout.Current(), c.expectCurrent);
        EXPECT_EQ(release.rename, c.expectRename);
        EXPECT_EQ(dragged, c.expectDrag);
        // A drag must be reported both when it starts and when the release ends it.
        EXPECT_EQ(release.endedDrag, c.expectDrag);
        // Whatever the gesture, neither a band nor a drag outlives the release.
        EXPECT_FALSE(layout.BandActive());
        EXPECT_FALSE(layout.Dragging());
        // Every cell whose selection changed is repainted (all are in view).
        for (int i = 0; i < kItems; ++i) {
            const bool before = std::count(c.selected.begin(), c.selected.end(), i) > 0;
            if (before != model.Selected(i)) {
                EXPECT_TRUE(repainted.contains(i)) << "item " << i;
            }
        }
    }
}

}  // namespace tavrin
