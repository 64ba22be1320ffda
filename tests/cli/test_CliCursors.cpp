// Cursors from the command line: what list says of them, extract writing
// them back as cursors or as Xcursor files, Xcursor files read as cursors,
// a module's system cursors as a Linux cursor theme, and make-cursor /
// make-icon. libXcursor is the oracle of the Xcursor files written.

#include "model/AniFile.h"
#include "model/CursorAnimation.h"
#include "model/IcoFile.h"

#include "formats/XcursorOracle.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <filesystem>

namespace tavrin {

using testpages::Solid;

namespace {

// Runs the built program as a separate process, so its exit code and output come from a real run
// rather than an in-process call.
tools::Result Cli(const std::vector<std::string>& args) { return tools::Run(TAVRIN_CLI, args); }

// The captured output is raw bytes; the text comparisons below need it as a string.
std::string Out(const tools::Result& r) { return std::string(r.out.begin(), r.out.end()); }

// Builds one animation frame: a single 32 by 32, 32-bit page with its own hotspot, shared so that
// the animation can hold it.
std::shared_ptr<Icon> Frame(uint32_t colour, Hotspot hotspot) {
    auto frame = std::make_shared<Icon>();
    frame->AddCursorImage(Solid(32, 32, 32, colour), hotspot);
    return frame;
}

// A pointer (.cur) with two pages and a two-frame animated cursor (.ani)
// playing frame 2, then frame 1 twice.
struct CursorFiles {
    // Declared before cur and ani because their initialisers call dir.filePath, and members are
    // initialised in declaration order.
    QTemporaryDir dir;
    std::string cur = dir.filePath("pointer.cur").toStdString();
    std::string ani = dir.filePath("busy.ani").toStdString();

    // Writes both files into the temporary folder, which is removed when the fixture is destroyed.
    CursorFiles() {
        Icon pointer;
        pointer.AddCursorImage(Solid(32, 32, 32, 0xFF102030u), {3, 5});
        // The second page has its own hotspot, which list and the Xcursor output must report
        // separately from the first.
        pointer.AddCursorImage(Solid(16, 16, 4), {1, 2});
        tools::WriteFile(cur, CurStream(pointer));

        Icon busy;
        // The icon itself is the first frame (red, hotspot 16,16); the animation holds only the
        // frames after it.
        busy.Assign(*Frame(0xFFFF0000u, {16, 16}));
        auto animation = std::make_shared<CursorAnimation>();
        animation->laterFrames.push_back(Frame(0xFF00FF00u, {8, 9}));
        // Sequence indices count from zero over all frames, so 1 is the green second frame and 0
        // the red first one.
        animation->sequence = {1, 0, 0};
        // One rate per sequence step, in jiffies: 6, 12 and 30 become 100, 200 and 500 ms in the
        // Xcursor test below.
        animation->rates = {6, 12, 30};
        busy.SetAnimation(animation);
        tools::WriteFile(ani, AniStream(busy));
    }
};

}  // namespace

TEST(CliCursors, ListSaysKindHotspotsFramesAndPlay) {
    CursorFiles files;
    const auto text = Cli({"list", files.cur, files.ani});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // Sizes follow from the DIB layout: 32x32 at 32 bpp is 40 header + 4096 pixel + 128 mask bytes
    // = 4264; 16x16 at 4 bpp is 40 + 64 palette + 128 pixel + 64 mask = 296.
    EXPECT_EQ(Out(text), files.cur +
                             "\n"
                             "  1  pointer  (cursor)\n"
                             "      32x32  32 bpp  4264 bytes  DIB  hotspot 3,5\n"
                             "      16x16  4 bpp  296 bytes  DIB  hotspot 1,2\n" +
                             files.ani +
                             "\n"
                             "  1  busy  (animated cursor, 2 frames)\n"
                             "      frame 1\n"
                             "        32x32  32 bpp  4264 bytes  DIB  hotspot 16,16\n"
                             "      frame 2\n"
                             "        32x32  32 bpp  4264 bytes  DIB  hotspot 8,9\n"
                             "      plays frame 2 for 6 jiffies, frame 1 for 12 jiffies, frame 1 for 30 jiffies "
                             "(a jiffy is 1/60 s)\n");

    const auto json = Cli({"list", "--json", files.cur, files.ani});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonArray entries = QJsonDocument::fromJson(QByteArray(Out(json).c_str())).array();
    ASSERT_EQ(entries.size(), 2);
    // Each file entry holds an icons array; the first icon of each file is the cursor under test.
    const QJsonObject pointer = entries[0]["icons"][0].toObject();
    EXPECT_EQ(pointer["kind"].toString(), "cursor");
    EXPECT_EQ(pointer["pages"][1]["hotspot"].toArray(), (QJsonArray{1, 2}));
    // A still cursor carries no frames key at all, not an empty array.
    EXPECT_FALSE(pointer.contains("frames"));
    const QJsonObject busy = entries[1]["icons"][0].toObject();
    EXPECT_EQ(busy["kind"].toString(), "animated-cursor");
    EXPECT_EQ(busy["pages"][0]["hotspot"].toArray(), (QJsonArray{16, 16}));
    ASSERT_EQ(busy["frames"].toArray().size(), 2);
    EXPECT_EQ(busy["frames"][1]["pages"][0]["hotspot"].toArray(), (QJsonArray{8, 9}));
    // In JSON, frame numbers stay zero-based, unlike the one-based numbers in the text listing.
    EXPECT_EQ(busy["sequence"].toArray(),
              (QJsonArray{QJsonObject{{"frame", 1}, {"rate", 6}}, QJsonObject{{"frame", 0}, {"rate", 12}},
                          QJsonObject{{"frame", 0}, {"rate", 30}}}));
}

TEST(CliCursors, ExtractWritesCursorsAsCursorFilesAndAnimatedCursorsAsAni) {
    CursorFiles files;
    const std::string out = files.dir.filePath("out").toStdString();
    // Read by two workers, whose icons travel to the writing process.
    const auto r = Cli({"extract", "-j", "2", "-o", out, files.cur, files.ani});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Out(r), "2 icons extracted\n");
    // Without --size or --format the files come out byte for byte as read, even though they passed
    // between processes.
    EXPECT_EQ(tools::ReadFile(out + "/pointer.cur"), tools::ReadFile(files.cur));
    EXPECT_EQ(tools::ReadFile(out + "/busy.ani"), tools::ReadFile(files.ani));

    // At one size, each frame keeps its hotspot, scaled with its page.
    const std::string small = files.dir.filePath("small").toStdString();
    ASSERT_EQ(Cli({"extract", "--size", "16x16", "-o", small, files.ani}).exitCode, 0);
    Icon busy;
    ReadAniStream(tools::ReadFile(small + "/busy.ani"), busy);
    ASSERT_EQ(busy.FrameCount(), 2);
    EXPECT_EQ(busy.PageFormat(0).biWidth, 16);
    // The hotspots are scaled with the page from 32 to 16 pixels: 16,16 becomes 8,8, and 8,9
    // becomes 4,4 with the half dropped.
    EXPECT_EQ(busy.PageHotspot(0), (Hotspot{8, 8}));
    EXPECT_EQ(busy.Frame(1).PageHotspot(0), (Hotspot{4, 4}));
    // Scaling keeps the play order: three steps, as in the source.
    EXPECT_EQ(PlaySteps(busy).size(), 3u);
}

TEST(CliCursors, MakeCursorAndMakeIconAsIcotoolReadsThem) {
    CursorFiles files;
    const std::string ico = files.dir.filePath("arrow.ico").toStdString();
    tools::WriteFile(ico, testpages::Ico({Solid(48, 48, 32), Solid(24, 24, 8)}));
    const std::string cur = files.dir.filePath("arrow.cur").toStdString();

    // icotool reads the result independently. The 48 pixel page keeps 20,10, and the 24 pixel page
    // gets it halved to 10,5.
    ASSERT_EQ(Cli({"make-cursor", "--hotspot", "20,10", "-o", cur, ico}).exitCode, 0);
    auto listed = tools::Run("icotool", {"-l", cur});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(Out(listed),
              "--cursor --index=1 --width=48 --height=48 --bit-depth=32 --palette-size=0 --hotspot-x=20 "
              "--hotspot-y=10\n"
              "--cursor --index=2 --width=24 --height=24 --bit-depth=8 --palette-size=256 --hotspot-x=10 "
              "--hotspot-y=5\n");

    // Without --hotspot every page gets 0,0.
    ASSERT_EQ(Cli({"make-cursor", "-o", cur, ico}).exitCode, 0);
    EXPECT_NE(Out(tools::Run("icotool", {"-l", cur})).find("--hotspot-x=0 --hotspot-y=0"), std::string::npos);

    // An animated cursor as an icon: its first frame, no hotspot.
    const std::string icon = files.dir.filePath("busy.ico").toStdString();
    // Only the first frame of the animated cursor is written, as a plain icon without hotspot
    // fields.
    ASSERT_EQ(Cli({"make-icon", "-o", icon, files.ani}).exitCode, 0);
    listed = tools::Run("icotool", {"-l", icon});
    EXPECT_EQ(Out(listed), "--icon --index=1 --width=32 --height=32 --bit-depth=32 --palette-size=0\n");

    // Usage errors exit with 2: a hotspot without a second coordinate, one out of range, an icon
    // number the file lacks, or no input. An input that cannot be read exits with 1.
    const struct {
        std::vector<std::string> args;
        int exitCode;
    } bad[] = {
        {{"make-cursor", "--hotspot", "20", "-o", cur, ico}, 2},
        {{"make-cursor", "--hotspot", "1,70000", "-o", cur, ico}, 2},
        {{"make-icon", "--icon", "2", "-o", icon, ico}, 2},
        {{"make-icon", "-o", icon}, 2},
        {{"make-icon", "-o", icon, files.dir.filePath("missing.ico").toStdString()}, 1},
    };
    for (const auto& c : bad) EXPECT_EQ(Cli(c.args).exitCode, c.exitCode) << c.args[1] << " " << c.args[2];
}

// The plain icon is named on stderr and skipped, yet the run still succeeds.
TEST(CliCursors, ExtractAsXcursorKeepsFramesDelaysAndHotspotsAndLeavesIconsOut) {
    CursorFiles files;
    const std::string ico = files.dir.filePath("plain.ico").toStdString();
    tools::WriteFile(ico, testpages::Ico({Solid(16, 16, 32)}));
    const std::string out = files.dir.filePath("out").toStdString();
    const auto r = Cli({"extract", "--format", "xcursor", "-o", out, files.cur, files.ani, ico});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(std::string(r.err.begin(), r.err.end()).find("\"plain\" skipped: it is not a cursor"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out + "/plain"));

    // Every step of the play, at rate x 1000 / 60 ms, each frame's hotspot.
    const XcursorData busy = xcursor_oracle::LoadFile(out + "/busy");
    struct Step {
        uint32_t delay;
        uint32_t xhot, yhot;
        uint32_t colour;
    };
    // Expected steps in play order: step 1 is frame 2 (green, hotspot 8,9) for 6 jiffies = 100 ms,
    // then frame 1 (red, 16,16) for 200 ms and 500 ms.
    const std::vector<Step> steps = {{100, 8, 9, 0xFF00FF00u}, {200, 16, 16, 0xFFFF0000u}, {500, 16, 16, 0xFFFF0000u}};
    ASSERT_EQ(busy.images.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        const XcursorImage& image = busy.images[i];
        EXPECT_EQ(image.nominalSize, 32u);
        EXPECT_EQ(image.delayMs, steps[i].delay) << i;
        EXPECT_EQ(std::make_pair(image.xhot, image.yhot), std::make_pair(steps[i].xhot, steps[i].yhot)) << i;
        // The first pixel identifies which frame the image came from.
        EXPECT_EQ(image.argb.at(0), steps[i].colour) << i;
    }

    // A still cursor: one image per page size, each with its page's hotspot.
    const XcursorData pointer = xcursor_oracle::LoadFile(out + "/pointer");
    ASSERT_EQ(pointer.images.size(), 2u);
    // Images come in ascending nominal size, so the 16 pixel page is first even though the .cur
    // holds the 32 pixel page first.
    EXPECT_EQ(pointer.images[0].nominalSize, 16u);
    EXPECT_EQ(std::make_pair(pointer.images[0].xhot, pointer.images[0].yhot), std::make_pair(1u, 2u));
    EXPECT_EQ(std::make_pair(pointer.images[1].xhot, pointer.images[1].yhot), std::make_pair(3u, 5u));
    // A still cursor's images have no delay.
    EXPECT_EQ(pointer.images[1].delayMs, 0u);
}

// Xcursor files of an installed theme (no extension) are found by their
// content and listed as cursors with the hotspots libXcursor reads.
TEST(CliCursors, ListReadsXcursorFilesAsCursors) {
    const std::string theme = "/usr/share/icons/DMZ-White/cursors/";
    // The test depends on a theme installed on the system and is skipped when it is absent.
    if (!std::filesystem::exists(theme + "left_ptr")) GTEST_SKIP() << "DMZ-White is not installed";
    for (const char* name : {"left_ptr", "watch"}) {
        const XcursorData expected = xcursor_oracle::LoadFile(theme + name);
        ASSERT_FALSE(expected.images.empty());
        const auto r = Cli({"list", theme + name});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string listed = Out(r);
        size_t frames = 0;
        for (const XcursorImage& image : expected.images) {
            // Animation frames are the images at the first nominal size, so a count above one
            // means the listing must say animated cursor.
            if (image.nominalSize == expected.images[0].nominalSize) ++frames;
            const std::string page = std::to_string(image.width) + "x" + std::to_string(image.height) + "  32 bpp";
            const std::string hotspot = "hotspot " + std::to_string(image.xhot) + "," + std::to_string(image.yhot);
            // The hotspot is searched for from the first place this page size appears.
            const size_t at = listed.find(page);
            ASSERT_NE(at, std::string::npos) << listed;
            EXPECT_NE(listed.find(hotspot, at), std::string::npos) << name << " " << page;
        }
        const std::string kind = frames > 1 ? "(animated cursor, " + std::to_string(frames) + " frames)" : "(cursor)";
        EXPECT_NE(listed.find(kind), std::string::npos) << listed;
    }
}

// Wine's user32.dll: the cursor groups of the system cursor IDs become a
// theme that libXcursor reads under the desktops' names, with the module's
// hotspots; roles the module lacks are told, not made up.
TEST(CliCursors, CursorThemeFromModuleSystemCursors) {
    const std::string user32 = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/user32.dll";
    // Skipped unless Wine's module is installed at this path.
    if (!std::filesystem::exists(user32)) GTEST_SKIP() << "Wine's user32.dll is not installed";
    QTemporaryDir dir;
    const std::string theme = dir.filePath("Wine").toStdString();
    const auto r = Cli({"cursor-theme", "-o", theme, user32});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A role the module has no cursor for is reported as a warning, and no file is made for it.
    EXPECT_NE(std::string(r.err.begin(), r.err.end()).find("warning: no cursor for Pin"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(theme + "/cursors/pin"));

    struct Expected {
        const char* name;
        uint32_t xhot, yhot;  // of the 32-pixel image, as the module's group holds it
    };
    for (const Expected& e :
         {Expected{"default", 0, 0}, Expected{"left_ptr", 0, 0}, Expected{"wait", 15, 15}, Expected{"text", 3, 9}}) {
        const XcursorData cursor = xcursor_oracle::LoadFile(theme + "/cursors/" + e.name);
        // Only the 32 pixel image is compared, because the expected hotspots are those of that
        // size.
        const auto at = std::find_if(cursor.images.begin(), cursor.images.end(),
                                     [](const XcursorImage& image) { return image.nominalSize == 32; });
        ASSERT_NE(at, cursor.images.end()) << e.name;
        EXPECT_EQ(std::make_pair(at->xhot, at->yhot), std::make_pair(e.xhot, e.yhot)) << e.name;
    }
}

}  // namespace tavrin
