// Moving through the grid by keyboard, without a window: the current item,
// the selection and the scroll position after a sequence of keys.

#include "ViewFixtures.h"

#include "view/GridKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tavrin {

using namespace viewfixtures;

namespace {

using Press = std::pair<int, Qt::KeyboardModifiers>;

// kNone is a default-constructed flag set with no modifier in it. kCtrl and kShift carry one each,
// and cases join them with | where both are held.
const Qt::KeyboardModifiers kNone;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// One table row. The keys are pressed in order on a grid prepared from selected, current and
// scrollPos. Afterwards the selection (ascending, as Grid::Selection lists it), the current item
// and the scroll position are compared with the expect fields.
struct KeyCase {
    const char* name;
    std::vector<Press> keys;
    std::vector<int> selected;  // before the keys
    int current;                // before the keys; -1 for none
    int scrollPos;              // before the keys
    std::vector<int> expectSelected;
    int expectCurrent;
    int expectScrollPos;
};

// Ten icons in cells of 72 x 64, four to a row, two of the three rows in
// view: rows 0-3, 4-7 and 8-9.
const std::vector<KeyCase> kUniformCases = {
    {"right selects only the next item", {{Qt::Key_Right, kNone}}, {1, 5}, 1, 0, {2}, 2, 0},
    {"right wraps to the next row", {{Qt::Key_Right, kNone}}, {3}, 3, 0, {4}, 4, 0},
    {"left stops at the first item", {{Qt::Key_Left, kNone}}, {0}, 0, 0, {0}, 0, 0},
    {"down scrolls the new row into view", {{Qt::Key_Down, kNone}}, {5}, 5, 0, {9}, 9, 1},
    {"down into the short last row takes its last item", {{Qt::Key_Down, kNone}}, {6}, 6, 0, {9}, 9, 1},
    {"down on the last row stays", {{Qt::Key_Down, kNone}}, {9}, 9, 1, {9}, 9, 1},
    {"up scrolls back", {{Qt::Key_Up, kNone}}, {}, 4, 1, {0}, 0, 0},
    {"end", {{Qt::Key_End, kNone}}, {2}, 2, 0, {9}, 9, 1},
    {"home", {{Qt::Key_Home, kNone}}, {9}, 9, 1, {0}, 0, 0},
    {"page down moves by the rows in view", {{Qt::Key_PageDown, kNone}}, {1}, 1, 0, {9}, 9, 1},
    {"page up", {{Qt::Key_PageUp, kNone}}, {}, 9, 1, {1}, 1, 0},
    {"without a current item a move lands on the first item in view", {{Qt::Key_Down, kNone}}, {}, -1, 1, {4}, 4, 1},
    {"or on the first selected item, scrolled into view", {{Qt::Key_Right, kShift}}, {2, 6}, -1, 1, {2}, 2, 0},
    {"shift extends from the current item", {{Qt::Key_Right, kShift}}, {5, 9}, 5, 0, {5, 6}, 6, 0},
    {"shift up selects in item order", {{Qt::Key_Up, kShift}}, {6}, 6, 0, {2, 3, 4, 5, 6}, 2, 0},
    {"shift twice keeps the anchor", {{Qt::Key_Right, kShift}, {Qt::Key_Right, kShift}}, {5}, 5, 0, {5, 6, 7}, 7, 0},
    {"shift back over the anchor",
     {{Qt::Key_Right, kShift}, {Qt::Key_Left, kShift}, {Qt::Key_Left, kShift}},
     {5},
     5,
     0,
     {4, 5},
     4,
     0},
    {"ctrl moves the current item only", {{Qt::Key_Right, kCtrl}}, {1, 7}, 1, 0, {1, 7}, 2, 0},
    {"ctrl end scrolls without selecting", {{Qt::Key_End, kCtrl}}, {0}, 0, 0, {0}, 9, 1},
    {"shift after ctrl moves extends from the old anchor",
     {{Qt::Key_Right, kCtrl}, {Qt::Key_Right, kCtrl}, {Qt::Key_Right, kShift}},
     {1},
     1,
     0,
     {1, 2, 3, 4},
     4,
     0},
    {"ctrl shift adds the span", {{Qt::Key_Right, kCtrl | kShift}}, {1, 8}, 1, 0, {1, 2, 8}, 2, 0},
    {"space toggles the current item off", {{Qt::Key_Space, kNone}}, {1, 2}, 2, 0, {1}, 2, 0},
    {"ctrl moves then space adds",
     {{Qt::Key_Right, kCtrl}, {Qt::Key_Right, kCtrl}, {Qt::Key_Space, kCtrl}},
     {1},
     1,
     0,
     {1, 3},
     3,
     0},
    {"space on an item out of view scrolls to it", {{Qt::Key_Space, kNone}}, {}, 9, 0, {9}, 9, 1},
    {"other keys change nothing", {{Qt::Key_A, kNone}, {Qt::Key_Escape, kNone}}, {3}, 3, 1, {3}, 3, 1},
};

// Bundles the list, its model, the layout over the model and the key handler over the layout.
// Members are built in declaration order, so layout already exists when keys is constructed with
// it.
struct Grid {
    IconList list;
    IconGridModel view;
    GridLayout layout;
    GridKeys keys{layout};

    // Passes usableWidth + 16 with 16 as the third argument. The uniform cases rely on 4 * 72 =
    // 288 usable pixels giving four 72-wide cells per row.
    Grid(int usableWidth, int height, ViewMode mode) {
        view.SetSource(&list);
        view.SetViewMode(mode, 0, 0, 0);
        layout.SetSource(&view);
        layout.SetSize(usableWidth + 16, height, 16);
    }
    // Lays out first, then selects directly on the model, so no repaint callback runs while
    // preparing. Then it sets the current item and scrolls by thumb position. The ASSERT fails the
    // case if the layout does not end at the requested position.
    void Start(const std::vector<int>& selected, int current, int scrollPos) {
        layout.UpdateLayout();
        for (int i : selected) view.SetSelected(i, true);
        layout.SetCurrent(current);
        layout.Scroll(ScrollCode::ThumbPosition, scrollPos);
        ASSERT_EQ(layout.ScrollPos(), scrollPos);
    }
    // Ascending indices, the form the expect fields are written in, so vectors compare directly.
    std::vector<int> Selection() const {
        std::vector<int> selected;
        for (int i = 0; i < view.Count(); ++i)
            if (view.Selected(i)) selected.push_back(i);
        return selected;
    }
    // Runs the keys. Unless the grid scrolled (and repaints whole), every
    // item in view whose selection changed must be repainted.
    void Run(const std::vector<Press>& presses) {
        // Repaints are checked key by key, since a later key could repaint an item an earlier key
        // missed.
        for (const auto& [key, modifiers] : presses) {
            const std::vector<int> before = Selection();
            const int top = layout.TopIndex();
            std::vector<bool> repainted(static_cast<size_t>(view.Count()));
            // The callback marks each index the handler asks to repaint; at() throws rather than
            // writing past the end.
            keys.Press(key, modifiers, [&](int i) { repainted.at(static_cast<size_t>(i)) = true; });
            // A changed top index means the grid scrolled and repaints whole, so this key's
            // per-item repaints are not checked.
            if (layout.TopIndex() != top) continue;
            // Items before the top index are skipped, as they are out of view.
            for (int i = top; i < view.Count(); ++i) {
                const bool was = std::find(before.begin(), before.end(), i) != before.end();
                if (was != view.Selected(i)) {
                    EXPECT_TRUE(repainted[static_cast<size_t>(i)]) << "item " << i;
                }
            }
        }
    }
};

// SCOPED_TRACE tags every failure in this call with the case name, since many cases share one
// test.
void Check(Grid& grid, const KeyCase& c) {
    SCOPED_TRACE(c.name);
    grid.Start(c.selected, c.current, c.scrollPos);
    grid.Run(c.keys);
    EXPECT_EQ(grid.Selection(), c.expectSelected);
    // The model's own count must agree with its per-item flags as well.
    EXPECT_EQ(grid.view.SelectedCount(), static_cast<int>(c.expectSelected.size()));
    EXPECT_EQ(grid.layout.Current(), c.expectCurrent);
    EXPECT_EQ(grid.layout.ScrollPos(), c.expectScrollPos);
}

}  // namespace

// A fresh grid per case, so no selection, anchor or scroll carries over. Height 2 * 64 + 30 holds
// two full rows, so row 2 (items 8 and 9) needs a scroll position of 1.
TEST(GridKeys, UniformGrid) {
    for (const KeyCase& c : kUniformCases) {
        Grid grid(4 * 72, 2 * 64 + 30, ViewMode::Desktop);
        Fill(grid.list, 10);
        // Set again after the icons are added, as the constructor set it on an empty list.
        grid.view.SetSource(&grid.list);
        Check(grid, c);
    }
}

// Raw rows of cells of any width (usable width 288, one row in view):
//   row 0: 0 (72 wide), 1 (141 wide), 2 (72 wide)
//   row 1: 3, 4, 5, 6 (72 wide each)
// Up and down go to the cell under the middle of the current one.
TEST(GridKeys, RawRowsOfMixedWidths) {
    // Item 1 has 32- and 64-wide pages, which gives the 141-wide cell. Down from 1 looks below its
    // middle, about 72 + 70 = 142. That lies in item 4, which spans 72 to 144 in row 1.
    const std::vector<KeyCase> cases = {
        {"down from the wide cell", {{Qt::Key_Down, kNone}}, {}, 1, 0, {4}, 4, 1},
        {"up to the wide cell", {{Qt::Key_Up, kNone}}, {}, 5, 1, {1}, 1, 0},
        {"down from the row's end", {{Qt::Key_Down, kNone}}, {}, 2, 0, {6}, 6, 1},
        {"up from beyond the shorter row takes its last cell", {{Qt::Key_Up, kNone}}, {}, 6, 1, {2}, 2, 0},
        {"shift spans rows in item order", {{Qt::Key_Down, kShift}}, {2}, 2, 0, {2, 3, 4, 5, 6}, 6, 1},
    };
    for (const KeyCase& c : cases) {
        // Height 100 holds one 64-high row, so every move between rows changes the scroll
        // position.
        Grid grid(288, 100, ViewMode::Raw);
        for (int i = 0; i < 7; ++i)
            grid.list.Add(MakeIcon(std::to_string(i), i == 1 ? std::vector<PageSpec>{{32, 32}, {64, 64}}
                                                             : std::vector<PageSpec>{{32, 32}}));
        grid.view.SetSource(&grid.list);
        grid.layout.UpdateLayout();
        // Confirms the row split the cases are written against before any key is pressed.
        ASSERT_EQ(grid.layout.RowCount(), 2);
        ASSERT_EQ(grid.layout.RowStart(1), 3);
        Check(grid, c);
    }
}

// With no items, both a move and Space return Ignored, and no current item is made.
TEST(GridKeys, EmptyGridIgnoresKeys) {
    Grid grid(288, 200, ViewMode::Desktop);
    grid.layout.UpdateLayout();
    EXPECT_EQ(grid.keys.Press(Qt::Key_Down, kNone, [](int) {}), GridKeyResult::Ignored);
    EXPECT_EQ(grid.keys.Press(Qt::Key_Space, kNone, [](int) {}), GridKeyResult::Ignored);
    EXPECT_EQ(grid.layout.Current(), -1);
}

// A click moves the current item; the next Shift key spans from there.
TEST(GridKeys, ClickMovesTheAnchor) {
    // Height 3 * 64 keeps all three rows in view, so no key here scrolls.
    Grid grid(4 * 72, 3 * 64, ViewMode::Desktop);
    Fill(grid.list, 10);
    grid.view.SetSource(&grid.list);
    grid.Start({1}, 1, 0);
    grid.Run({{Qt::Key_Right, kShift}});
    EXPECT_EQ(grid.Selection(), (std::vector<int>{1, 2}));
    // Leaves the state a click on item 6 leaves. The next Shift+Right then spans 6 to 7, not from
    // the earlier anchor 1.
    grid.layout.SelectOnly(6, [](int) {});
    grid.layout.SetCurrent(6);  // as a click on item 6 leaves it
    grid.Run({{Qt::Key_Right, kShift}});
    EXPECT_EQ(grid.Selection(), (std::vector<int>{6, 7}));
}

}  // namespace tavrin
