// The capture's rules that need no window: icon sizes, accepted selections,
// which window lies under a point, the records the pick overlay probes and
// the one it outlines; and the importer's place in the registry.

#include "model/IconList.h"
#include "plugins/CaptureRules.h"
#include "plugins/FormatRegistry.h"
#include "plugins/ScreenCaptureImporter.h"
#include "support/Failure.h"
#include "platform/Bitmap.h"

#include "support/ScriptedPluginUi.h"

#include <gtest/gtest.h>

namespace tavrin {

namespace {

ScreenWindow Window(WindowId id, CaptureRect rect, std::vector<ScreenWindow> children = {}) {
    return {id, rect, std::move(children)};
}

// A 1024 x 768 desktop: a dialog (2) holding a button (3), under a later
// window (4) that overlaps the dialog's right part.
ScreenWindow Desktop() {
    return Window(
        1, {0, 0, 1024, 768},
        {Window(2, {100, 100, 400, 300}, {Window(3, {120, 250, 200, 280})}), Window(4, {350, 120, 600, 200})});
}

}  // namespace

TEST(CaptureIconSize, ListItemsAndCustomSizes) {
    struct Case {
        int item, width, height;
        std::optional<QSize> size;
    };
    const Case cases[] = {
        {0, 0, 0, QSize(16, 16)},   {3, 0, 0, QSize(48, 48)},   {7, 0, 0, QSize(128, 128)}, {8, 20, 30, QSize(20, 30)},
        {8, 1, 128, QSize(1, 128)}, {8, 20, 130, std::nullopt}, {8, 0, 32, std::nullopt},   {8, 32, -5, std::nullopt},
        {9, 32, 32, std::nullopt},  {-1, 32, 32, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IconSizeForItem(c.item, c.width, c.height), c.size) << c.item << " " << c.width << "x" << c.height;
    EXPECT_STREQ(kIconSizeItems[3], "48 X 48");
    EXPECT_STREQ(kIconSizeItems[kCustomIconSizeItem], "Custom");
}

TEST(CaptureSelection, ReversedOrEmptyDragsAreRefused) {
    EXPECT_TRUE(IsValidSelection({100, 200, 148, 248}));
    EXPECT_FALSE(IsValidSelection({300, 300, 200, 350}));  // dragged to the left
    EXPECT_FALSE(IsValidSelection({300, 300, 350, 200}));  // dragged upwards
    EXPECT_FALSE(IsValidSelection({300, 300, 300, 350}));  // no width
    EXPECT_FALSE(IsValidSelection({}));                    // the pointer never moved
    EXPECT_EQ(NormalizedRect({300, 300, 200, 350}), (CaptureRect{200, 300, 300, 350}));
}

TEST(CaptureWindows, DeepestTopmostWindowUnderAPoint) {
    const ScreenWindow desktop = Desktop();
    struct Case {
        QPoint point;
        WindowId window;
    };
    const Case cases[] = {
        {{10, 10}, 1},    // bare desktop
        {{150, 150}, 2},  // dialog
        {{130, 260}, 3},  // button inside the dialog
        {{370, 150}, 4},  // the later window covers the dialog
        {{399, 299}, 2},  // last pixel of the dialog
        {{400, 300}, 1},  // just outside it
    };
    for (const Case& c : cases) EXPECT_EQ(WindowAt(desktop, c.point).Id, c.window) << c.point.x() << "," << c.point.y();
}

TEST(CaptureWindows, ProbeRecordsEachWindowOnceWhereItShows) {
    const std::vector<WindowRecord> records = ProbeWindows(Desktop(), {1024, 768});
    // Column 0 meets the desktop first; then the dialog, the button and the
    // covering window as the columns reach them.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].Window, 1u);
    EXPECT_EQ(records[1].Window, 2u);
    EXPECT_EQ(records[2].Window, 3u);
    EXPECT_EQ(records[3].Window, 4u);
    EXPECT_EQ(records[3].Rect, (CaptureRect{350, 120, 600, 200}));
}

TEST(CaptureWindows, OutlineIsTheSmallestRecordUnderThePoint) {
    const std::vector<WindowRecord> records = {
        {1, {0, 0, 1024, 768}}, {2, {100, 100, 400, 300}}, {3, {120, 250, 200, 280}}, {5, {120, 250, 200, 280}}};
    EXPECT_EQ(RecordAt(records, {130, 260}), 2);  // the button, first of two equal ones
    EXPECT_EQ(RecordAt(records, {200, 280}), 2);  // borders count
    EXPECT_EQ(RecordAt(records, {150, 150}), 1);
    EXPECT_EQ(RecordAt(records, {900, 700}), 0);
    EXPECT_EQ(RecordAt(records, {2000, 10}), -1);  // off every record
    // Areas of 4000000 or more are never outlined.
    EXPECT_EQ(RecordAt({{1, {0, 0, 2000, 2000}}}, {10, 10}), -1);
}

TEST(ScreenCaptureImporter, RegisteredAfterTheImageFilesWithoutExtension) {
    FormatRegistry registry;
    registry.Init("", "");
    FormatRegistry imageFiles;
    imageFiles.RegisterImageFiles();
    const int position = 7 + imageFiles.ImporterCount();
    ASSERT_EQ(registry.ImporterCount(), position + 1);
    const Importer* capture = registry.GetImporter(position);
    ASSERT_TRUE(capture->Capabilities().screen);
    EXPECT_EQ(capture->GetDescription(), "Screen Capture");
    EXPECT_EQ(capture->GetExtension(), "");
    EXPECT_EQ(capture->GetFileName(), "");
    EXPECT_FALSE(capture->HasOptions());
    EXPECT_FALSE(capture->Capabilities().iconLists);
    EXPECT_TRUE(capture->Capabilities().pictures);
    EXPECT_FALSE(capture->Capabilities().multiImage);
    EXPECT_FALSE(capture->Capabilities().concurrent);  // its dialog runs on the windows' thread
    // No extension reaches it, and open dialogs do not list it.
    EXPECT_EQ(registry.FindImporter(""), nullptr);
    EXPECT_EQ(registry.FindImporter("."), nullptr);
    EXPECT_EQ(registry.OpenFilter(ImporterChoice::All, capture), "");
}

TEST(ScreenCaptureImporter, DeliversWhatTheDialogCapturedOrSaysWhyNot) {
    ScreenCaptureImporter capture;
    IconList list;
    EXPECT_EQ(capture.ReadIcons("", list), 0);  // does nothing
    EXPECT_EQ(list.Count(), 0);

    // The command-line tool: no window system.
    EXPECT_EQ(FailureOf([&] { capture.ReadPage("", 0, {}); }), "The screen cannot be captured here.");

    ScriptedPluginUi ui;  // the user cancels
    capture.SetUserInterface(&ui);
    EXPECT_THROW(capture.ReadPage("", 0, {}), CaptureCanceled);
    EXPECT_EQ(FailureOf([&] { capture.ReadPage("", 0, {}); }), "User canceled.");

    ui.capture = [](Bitmap& b) {
        b.SetSize(40, 30);
        return true;
    };
    EXPECT_EQ(FailureOf([&] { capture.PageCount("", {}); }), "The screen capture needs a bitmap to deliver into.");
    const Bitmap bitmap = capture.ReadPage("", 0, {});
    EXPECT_EQ(QSize(bitmap.Width(), bitmap.Height()), QSize(40, 30));
}

}  // namespace tavrin
