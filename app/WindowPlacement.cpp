#include "WindowPlacement.h"

#include "Settings.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace tavrin {

std::vector<QRect> AvailableScreenAreas(const QSize& fallbackSize) {
    std::vector<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) areas.push_back(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary) areas.push_back(screen->availableGeometry());
    if (areas.empty()) areas.emplace_back(QPoint(0, 0), fallbackSize);
    return areas;
}

namespace {

constexpr const char* kSection = "IconView";

}  // namespace

QRect CentredTwoThirds(const QRect& available) {
    const int width = available.width() * 2 / 3;
    const int height = available.height() * 2 / 3;
    return {available.x() + (available.width() - width) / 2, available.y() + (available.height() - height) / 2,
            width, height};
}

bool FitsOnAScreen(const QRect& rect, const std::vector<QRect>& availableAreas) {
    if (rect.isEmpty()) return false;
    return std::any_of(availableAreas.begin(), availableAreas.end(),
                       [&rect](const QRect& area) { return area.contains(rect); });
}

WindowPlacement StartPlacement(const WindowPlacement& remembered, const std::vector<QRect>& availableAreas) {
    if (FitsOnAScreen(remembered.normal, availableAreas)) return remembered;
    const QRect primary = availableAreas.empty() ? QRect() : availableAreas.front();
    return {CentredTwoThirds(primary), remembered.maximized};
}

WindowPlacement LoadWindowPlacement(Settings& config) {
    WindowPlacement placement;
    const int width = config.GetInteger(kSection, "WindowWidth");
    const int height = config.GetInteger(kSection, "WindowHeight");
    if (width > 0 && height > 0)
        placement.normal = QRect(config.GetInteger(kSection, "WindowLeft"), config.GetInteger(kSection, "WindowTop"),
                                 width, height);
    placement.maximized = config.GetBool(kSection, "IsMaximized");
    return placement;
}

void SaveWindowPlacement(Settings& config, const WindowPlacement& placement) {
    const QRect& r = placement.normal;
    config.SetInteger(kSection, "WindowLeft", r.isEmpty() ? 0 : r.x());
    config.SetInteger(kSection, "WindowTop", r.isEmpty() ? 0 : r.y());
    config.SetInteger(kSection, "WindowWidth", r.isEmpty() ? 0 : r.width());
    config.SetInteger(kSection, "WindowHeight", r.isEmpty() ? 0 : r.height());
    config.SetBool(kSection, "IsMaximized", placement.maximized);
}

}  // namespace tavrin
