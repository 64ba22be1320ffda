#include "app/WindowPlacement.h"
#include "app/Settings.h"

#include "support/PageBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tavrin {

namespace {

// A 1920 x 1080 primary screen with a 40-pixel panel at the bottom, and a
// 1280 x 1024 screen to its right.
const QRect kPrimary(0, 0, 1920, 1040);
const QRect kRight(1920, 0, 1280, 1024);

}  // namespace

TEST(WindowPlacement, CentredTwoThirdsOfTheAvailableArea) {
    EXPECT_EQ(CentredTwoThirds(kPrimary), QRect(320, 173, 1280, 693));
    EXPECT_EQ(CentredTwoThirds(kRight), QRect(1920 + 213, 171, 853, 682));
    EXPECT_EQ(CentredTwoThirds(QRect(-800, 30, 800, 570)), QRect(-800 + 133, 30 + 95, 533, 380));
}

TEST(WindowPlacement, TheRememberedGeometryIsKeptOnlyWhileItFitsAScreen) {
    const std::vector<QRect> both = {kPrimary, kRight};
    const std::vector<QRect> primaryOnly = {kPrimary};
    const QRect first = CentredTwoThirds(kPrimary);
    struct Case {
        const char* name;
        WindowPlacement remembered;
        std::vector<QRect> screens;
        WindowPlacement expected;
    } cases[] = {
        {"nothing remembered", {}, both, {first, false}},
        {"on the primary screen", {{100, 50, 800, 600}, false}, both, {{100, 50, 800, 600}, false}},
        {"filling the primary screen", {kPrimary, false}, primaryOnly, {kPrimary, false}},
        {"on the second screen", {{2000, 100, 900, 700}, false}, both, {{2000, 100, 900, 700}, false}},
        {"the second screen unplugged", {{2000, 100, 900, 700}, false}, primaryOnly, {first, false}},
        {"maximised there: still maximised", {{2000, 100, 900, 700}, true}, primaryOnly, {first, true}},
        {"maximised on a screen still there", {{10, 10, 640, 480}, true}, both, {{10, 10, 640, 480}, true}},
        {"partly below the panel", {{100, 600, 800, 600}, false}, both, {first, false}},
        {"partly left of every screen", {{-10, 50, 800, 600}, false}, both, {first, false}},
        {"across both screens", {{1500, 100, 900, 700}, false}, both, {first, false}},
        {"larger than any screen", {{0, 0, 4000, 3000}, false}, both, {first, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement start = StartPlacement(c.remembered, c.screens);
        EXPECT_EQ(start.normal, c.expected.normal);
        EXPECT_EQ(start.maximized, c.expected.maximized);
    }
}

TEST(WindowPlacement, StoredInTheIconViewSectionOfTheConfiguration) {
    const std::string path = testpages::TempPath("placement.ini");
    std::remove(path.c_str());
    {
        Settings config(path);
        EXPECT_TRUE(LoadWindowPlacement(config).normal.isEmpty());  // a first start
        SaveWindowPlacement(config, {{-300, 20, 640, 480}, true});
    }
    Settings config(path);
    EXPECT_EQ(config.GetInteger("IconView", "WindowLeft"), -300);
    EXPECT_EQ(config.GetInteger("IconView", "WindowHeight"), 480);
    const WindowPlacement loaded = LoadWindowPlacement(config);
    EXPECT_EQ(loaded.normal, QRect(-300, 20, 640, 480));
    EXPECT_TRUE(loaded.maximized);

    // A window never shown at its normal size leaves none behind.
    SaveWindowPlacement(config, {{}, true});
    EXPECT_EQ(config.GetInteger("IconView", "WindowWidth"), 0);
    EXPECT_TRUE(LoadWindowPlacement(config).normal.isEmpty());
}

}  // namespace tavrin
