/*
 * Decides where the main window opens and stores its geometry in the "IconView" section of the
 * settings. StartPlacement builds on FitsOnAScreen, MostOverlapped, KeepInside and
 * CentredTwoThirds; it takes the areas from AvailableScreenAreas and the remembered placement from
 * LoadWindowPlacement. SaveWindowPlacement writes the same five keys that LoadWindowPlacement
 * reads.
 */
#include "WindowPlacement.h"

#include "Settings.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdint>

namespace tavrin {

std::vector<QRect> AvailableScreenAreas(const QSize& fallbackSize) {
    std::vector<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) areas.push_back(primary->availableGeometry());
    // The primary screen is skipped here because it is already first.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary) areas.push_back(screen->availableGeometry());
    if (areas.empty()) areas.emplace_back(QPoint(0, 0), fallbackSize);
    return areas;
}

namespace {

constexpr const char* kSection = "IconView";

}  // namespace

QRect CentredTwoThirds(const QRect& available) {
    // For an area of 1920 x 1040 at (0, 0) this gives 1280 x 693 at (320, 173).
    const int width = available.width() * 2 / 3;
    const int height = available.height() * 2 / 3;
    return {available.x() + (available.width() - width) / 2, available.y() + (available.height() - height) / 2, width,
            height};
}

bool FitsOnAScreen(const QRect& rect, const std::vector<QRect>& availableAreas) {
    if (rect.isEmpty()) return false;
    // contains is true only when the whole rect lies inside one area.
    return std::any_of(availableAreas.begin(), availableAreas.end(),
                       [&rect](const QRect& area) { return area.contains(rect); });
}

QRect KeepInside(const QRect& frame, const QRect& area) {
    const int width = std::min(frame.width(), area.width());
    const int height = std::min(frame.height(), area.height());
    // Because width is at most area.width(), the upper bound is never below the lower one; a frame
    // at x 1800 and 400 wide in a 1920-wide area moves to x 1520.
    const int x = std::clamp(frame.x(), area.x(), area.x() + area.width() - width);
    const int y = std::clamp(frame.y(), area.y(), area.y() + area.height() - height);
    return {x, y, width, height};
}

namespace {

// The area that shares the most pixels with rect; none when it meets none.
const QRect* MostOverlapped(const QRect& rect, const std::vector<QRect>& areas) {
    const QRect* best = nullptr;
    int64_t bestPixels = 0;
    for (const QRect& area : areas) {
        const QRect common = area.intersected(rect);
        // The area is computed in 64 bits so that large screens cannot overflow int.
        const int64_t pixels = int64_t{common.width()} * common.height();
        // Only a strictly larger overlap replaces the best one, so on a tie the earlier area, the
        // primary screen first, wins.
        if (!common.isEmpty() && pixels > bestPixels) {
            best = &area;
            bestPixels = pixels;
        }
    }
    return best;
}

}  // namespace

WindowPlacement StartPlacement(const WindowPlacement& remembered, const std::vector<QRect>& availableAreas,
                               const QMargins& frame) {
    const QRect primary = availableAreas.empty() ? QRect() : availableAreas.front();
    if (remembered.normal.isEmpty()) return {CentredTwoThirds(primary), remembered.maximized};
    // The test is made on the outer frame so that the title bar stays on screen as well.
    const QRect outer = remembered.normal.marginsAdded(frame);
    if (FitsOnAScreen(outer, availableAreas)) return remembered;
    const QRect* screen = MostOverlapped(outer, availableAreas);
    if (screen == nullptr) return {CentredTwoThirds(primary), remembered.maximized};
    // With frame margins of 4, 32, 4, 4, an inside at (1700, 50) and 400 x 300 on a 1920 x 1080
    // screen has an outer frame at x 1696, which moves to 1512, so the inside lands at (1516, 50).
    return {KeepInside(outer, *screen).marginsRemoved(frame), remembered.maximized};
}

QRect FrameInHalf(const QSize& frame, const QRect& area, ScreenHalf half) {
    // On an odd width the right half gets the extra pixel: at 1921 the left half is 960 wide and
    // the right half 961.
    const int leftWidth = area.width() / 2;
    const QRect halfArea = half == ScreenHalf::Left
                               ? QRect(area.x(), area.y(), leftWidth, area.height())
                               : QRect(area.x() + leftWidth, area.y(), area.width() - leftWidth, area.height());
    return KeepInside(QRect(halfArea.topLeft(), frame), halfArea);
}

WindowPlacement LoadWindowPlacement(Settings& config) {
    WindowPlacement placement;
    const int width = config.GetInteger(kSection, "WindowWidth");
    const int height = config.GetInteger(kSection, "WindowHeight");
    // A width or height of zero or less leaves normal empty, and the left and top values are then
    // not read.
    if (width > 0 && height > 0)
        placement.normal =
            QRect(config.GetInteger(kSection, "WindowLeft"), config.GetInteger(kSection, "WindowTop"), width, height);
    placement.maximized = config.GetBool(kSection, "IsMaximized");
    return placement;
}

void SaveWindowPlacement(Settings& config, const WindowPlacement& placement) {
    const QRect& r = placement.normal;
    // An empty geometry is written as all zeros, which LoadWindowPlacement reads back as none.
    config.SetInteger(kSection, "WindowLeft", r.isEmpty() ? 0 : r.x());
    config.SetInteger(kSection, "WindowTop", r.isEmpty() ? 0 : r.y());
    config.SetInteger(kSection, "WindowWidth", r.isEmpty() ? 0 : r.width());
    config.SetInteger(kSection, "WindowHeight", r.isEmpty() ? 0 : r.height());
    config.SetBool(kSection, "IsMaximized", placement.maximized);
}

}  // namespace tavrin
