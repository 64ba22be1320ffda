#pragma once
// The geometry and rules of the screen capture that need no window: the
// icon sizes of the dialog, rectangles picked on the frozen screen, and
// which window lies under a point of the screen.

#include <cstdint>
#include <optional>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tavrin {

// A rectangle as the overlays record it: the press point is Left/Top, the
// release point Right/Bottom, so a drag up or to the left gives Left > Right
// or Top > Bottom. Right and Bottom lie just outside the rectangle.
struct CaptureRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    // Contains the point, borders (Right and Bottom too) included.
    bool Contains(QPoint p) const { return p.x() >= Left && p.x() <= Right && p.y() >= Top && p.y() <= Bottom; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    bool operator==(const CaptureRect&) const = default;
};

// A selection the dialog accepts: not empty, not reversed.
bool IsValidSelection(const CaptureRect& r);
// The same rectangle with its corners in order, for drawing a drag that is
// still reversed.
CaptureRect NormalizedRect(const CaptureRect& r);

// The entries of the icon size list; the last is "Custom".
constexpr int kIconSizeItemCount = 9;
constexpr int kCustomIconSizeItem = 8;
extern const char* const kIconSizeItems[kIconSizeItemCount];

// The square of items 0 to 7, or for "Custom" width x height when both lie
// in 1..128; nothing for a refused size or an unknown item.
std::optional<QSize> IconSizeForItem(int item, int customWidth, int customHeight);

// --- Windows on the screen ----------------------------------------------------

using WindowId = uint32_t;

// One window of the desktop's window tree with its rectangle on the screen
// and its viewable children, lowest in the stacking order first.
struct ScreenWindow {
    WindowId Id = 0;
    CaptureRect Rect;
    std::vector<ScreenWindow> Children;
};

// The deepest window containing the point: the topmost child that contains
// it, then that child's topmost child, and so on; root itself when no child
// does. Root contains every point asked about.
const ScreenWindow& WindowAt(const ScreenWindow& root, QPoint p);

// A window the pick overlay can highlight.
struct WindowRecord {
    WindowId Window = 0;
    CaptureRect Rect;
};

// Probes the screen on a grid of every 5th pixel, columns outer, rows inner,
// and records each window met, unless a record of that same window already
// contains the point.
std::vector<WindowRecord> ProbeWindows(const ScreenWindow& root, QSize screen);

// The smallest record containing the point (the first of equal ones); only
// areas below 4000000 count. -1 when there is none.
int RecordAt(const std::vector<WindowRecord>& records, QPoint p);

}  // namespace tavrin
