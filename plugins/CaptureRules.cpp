/*
 * Geometry helpers for the capture dialog and overlays. They check and reorder selection corners,
 * map entries of the icon-size list to pixel sizes, and find windows under screen points. WindowAt
 * walks down a ScreenWindow tree, testing children from the top of the stacking order.
 * ProbeWindows sends a grid of points through WindowAt to build WindowRecords, and RecordAt then
 * picks the smallest record under a point.
 */
#include "CaptureRules.h"

#include <algorithm>

namespace tavrin {

bool IsValidSelection(const CaptureRect& r) { return r.Left < r.Right && r.Top < r.Bottom; }

CaptureRect NormalizedRect(const CaptureRect& r) {
    return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)};
}

const char* const kIconSizeItems[kIconSizeItemCount] = {"16 X 16", "24 X 24", "32 X 32",   "48 X 48", "64 X 64",
                                                        "80 X 80", "96 X 96", "128 X 128", "Custom"};

std::optional<QSize> IconSizeForItem(int item, int customWidth, int customHeight) {
    static constexpr int kSquares[] = {16, 24, 32, 48, 64, 80, 96, 128};
    // Items 0 to 7 index kSquares directly; for example, item 3 gives 48 x 48. The order of
    // kIconSizeItems has to match kSquares.
    if (item >= 0 && item < kCustomIconSizeItem) return QSize(kSquares[item], kSquares[item]);
    if (item != kCustomIconSizeItem) return std::nullopt;
    const auto inRange = [](int side) { return side >= 1 && side <= 128; };
    if (!inRange(customWidth) || !inRange(customHeight)) return std::nullopt;
    return QSize(customWidth, customHeight);
}

const ScreenWindow& WindowAt(const ScreenWindow& root, QPoint p) {
    const ScreenWindow* window = &root;
    for (;;) {
        const auto& children = window->Children;
        // Children are stored lowest first, so a reverse scan meets the topmost child first. This
        // test leaves out Right and Bottom, unlike CaptureRect::Contains.
        const auto top = std::find_if(children.rbegin(), children.rend(), [p](const ScreenWindow& child) {
            return child.Rect.Left <= p.x() && p.x() < child.Rect.Right && child.Rect.Top <= p.y() &&
                   p.y() < child.Rect.Bottom;
        });
        if (top == children.rend()) return *window;
        window = &*top;
    }
}

std::vector<WindowRecord> ProbeWindows(const ScreenWindow& root, QSize screen) {
    constexpr int kStep = 5;
    std::vector<WindowRecord> records;
    for (int x = 0; x < screen.width(); x += kStep) {
        for (int y = 0; y < screen.height(); y += kStep) {
            const QPoint p(x, y);
            const ScreenWindow& window = WindowAt(root, p);
            // A window met again is skipped only when an earlier record with the same Id contains
            // the point. Each probe scans every record so far.
            const bool known = std::any_of(records.begin(), records.end(), [&](const WindowRecord& r) {
                return r.Window == window.Id && r.Rect.Contains(p);
            });
            if (!known) records.push_back({window.Id, window.Rect});
        }
    }
    return records;
}

int RecordAt(const std::vector<WindowRecord>& records, QPoint p) {
    // A record with an area of 4000000 or more never wins; a 2000 x 2000 window is never returned.
    // The strict < keeps the first of equal areas.
    int64_t smallest = 4000000;
    int found = -1;
    for (size_t i = 0; i < records.size(); ++i) {
        const CaptureRect& r = records[i].Rect;
        const int64_t area = int64_t(r.Width()) * r.Height();
        if (r.Contains(p) && area < smallest) {
            smallest = area;
            found = static_cast<int>(i);
        }
    }
    return found;
}

}  // namespace tavrin
