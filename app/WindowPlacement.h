#pragma once
// Where the main window opens: the geometry and maximised state it had when
// it last closed, as long as that still lies on a screen; otherwise two
// thirds of the available screen, centred on it.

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

// The placement to open with. availableAreas: each screen's available
// area, the primary screen's first. The remembered geometry when it still
// fits a screen, otherwise the primary screen's centred two thirds; the
// maximised state is kept either way.
WindowPlacement StartPlacement(const WindowPlacement& remembered, const std::vector<QRect>& availableAreas);

// "IconView"/"WindowLeft", "WindowTop", "WindowWidth", "WindowHeight" and
// "IsMaximized" of the configuration; a width or height of 0 means none.
WindowPlacement LoadWindowPlacement(Settings& config);
void SaveWindowPlacement(Settings& config, const WindowPlacement& placement);

}  // namespace tavrin
