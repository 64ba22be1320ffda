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

// Geometries are of the window's inside; its frame adds a title bar of 30
// pixels and borders of 4.
TEST(WindowPlacement, TheRememberedGeometryIsKeptWhileItsFrameFitsAScreen) {
    const QMargins frame(4, 30, 4, 4);
    const std::vector<QRect> both = {kPrimary, kRight};
    const std::vector<QRect> primaryOnly = {kPrimary};
    const QRect first = CentredTwoThirds(kPrimary);
    const QRect fillingPrimary(4, 30, 1912, 1006);
    struct Case {
        const char* name;
        WindowPlacement remembered;
        std::vector<QRect> screens;
        WindowPlacement expected;
    } cases[] = {
        {"nothing remembered", {}, both, {first, false}},
        {"on the primary screen", {{100, 50, 800, 600}, false}, both, {{100, 50, 800, 600}, false}},
        {"filling the primary screen with its frame", {fillingPrimary, false}, primaryOnly, {fillingPrimary, false}},
        {"on the second screen", {{2000, 100, 900, 700}, false}, both, {{2000, 100, 900, 700}, false}},
        {"the second screen unplugged", {{2000, 100, 900, 700}, false}, primaryOnly, {first, false}},
        {"maximised there: still maximised", {{2000, 100, 900, 700}, true}, primaryOnly, {first, true}},
        {"maximised on a screen still there", {{10, 40, 640, 480}, true}, both, {{10, 40, 640, 480}, true}},
        // Partly off the screens: moved in, its size kept.
        {"title bar above the screen", {{100, 0, 800, 600}, false}, both, {{100, 30, 800, 600}, false}},
        {"partly below the panel", {{100, 600, 800, 600}, false}, both, {{100, 436, 800, 600}, false}},
        {"partly left of every screen", {{-10, 50, 800, 600}, false}, both, {{4, 50, 800, 600}, false}},
        {"across both screens, more on the second",
         {{1500, 100, 900, 700}, false},
         both,
         {{1924, 100, 900, 700}, false}},
        // Larger than the screen: as large as it allows.
        {"the whole screen without its frame", {kPrimary, false}, primaryOnly, {fillingPrimary, false}},
        {"larger than any screen", {{0, 0, 4000, 3000}, false}, both, {fillingPrimary, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement start = StartPlacement(c.remembered, c.screens, frame);
        EXPECT_EQ(start.normal, c.expected.normal);
        EXPECT_EQ(start.maximized, c.expected.maximized);
    }
}

// Two windows side by side: each frame at the top left of its half of the
// work area, resized only where it does not fit.
TEST(WindowPlacement, FramesSideBySide) {
    const QRect belowTopPanel(0, 28, 1920, 1052);
    const QRect odd(0, 0, 1023, 768);
    struct Case {
        const char* name;
        QSize frame;
        QRect area;
        QRect left, right;
    } cases[] = {
        {"fits its half", {800, 600}, kPrimary, {0, 0, 800, 600}, {960, 0, 800, 600}},
        {"below a panel at the top", {800, 600}, belowTopPanel, {0, 28, 800, 600}, {960, 28, 800, 600}},
        {"wider than its half", {1200, 600}, kPrimary, {0, 0, 960, 600}, {960, 0, 960, 600}},
        {"taller than the area", {800, 1200}, kPrimary, {0, 0, 800, 1040}, {960, 0, 800, 1040}},
        {"an odd width: the right half is wider", {600, 500}, odd, {0, 0, 511, 500}, {511, 0, 512, 500}},
        {"on a screen left of the primary",
         {900, 700},
         {-1280, 0, 1280, 1024},
         {-1280, 0, 640, 700},
         {-640, 0, 640, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FrameInHalf(c.frame, c.area, ScreenHalf::Left), c.left);
        EXPECT_EQ(FrameInHalf(c.frame, c.area, ScreenHalf::Right), c.right);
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
