#pragma once
// Where the main window goes: the geometry and maximised state it had when
// it last closed, as long as that still lies on a screen; otherwise two
// thirds of the available screen, centred on it; and beside a second
// window. Whatever the rule, the whole frame, title bar first, lies in a
// screen's available area (without panels and docks).
//
// Geometries are of the window's inside, as Qt sets them; the frame the
// window manager draws around it is given as margins.

#include <QMargins>
#include <QRect>

#include <vector>

namespace tavrin {

class Settings;

struct WindowPlacement {
    QRect normal;  // the geometry when not maximised; empty: none known
    bool maximized = false;
};

// Each screen's available area, the primary screen's first; one area of
// fallbackSize when there is no screen.
std::vector<QRect> AvailableScreenAreas(const QSize& fallbackSize);

// Two thirds of available in each direction, centred on it.
QRect CentredTwoThirds(const QRect& available);

// Whether rect lies wholly within one of the screens' available areas (a
// window across two screens does not count: one of them may be gone).
bool FitsOnAScreen(const QRect& rect, const std::vector<QRect>& availableAreas);

// Borders and a title bar as most window managers draw them: the frame
// assumed until the window is shown and the real one known.
inline constexpr QMargins kUsualFrame{4, 32, 4, 4};

// frame moved into area as little as it must, and made smaller only where
// it is larger than area.
QRect KeepInside(const QRect& frame, const QRect& area);

// The placement to open with. availableAreas: each screen's available
// area, the primary screen's first; frame: the window's frame margins.
// The remembered geometry when its frame still fits a screen; when it lies
// partly off the screens, moved onto the screen it overlaps most (and made
// smaller only if it must); when it lies on none (a screen unplugged), the
// primary screen's centred two thirds. The maximised state is kept.
WindowPlacement StartPlacement(const WindowPlacement& remembered, const std::vector<QRect>& availableAreas,
                               const QMargins& frame);

enum class ScreenHalf { Left, Right };

// The frame of one of two windows side by side: at the top left of its
// half of area, its size kept unless it is larger than that half.
QRect FrameInHalf(const QSize& frame, const QRect& area, ScreenHalf half);

// "IconView"/"WindowLeft", "WindowTop", "WindowWidth", "WindowHeight" and
// "IsMaximized" of the configuration; a width or height of 0 means none.
WindowPlacement LoadWindowPlacement(Settings& config);
void SaveWindowPlacement(Settings& config, const WindowPlacement& placement);

}  // namespace tavrin
