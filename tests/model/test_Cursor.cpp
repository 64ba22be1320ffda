// Cursors as cursors: hotspots kept through CUR streams, animated cursors
// through ANI files (with icotool and a RIFF walk in Python as oracles),
// and what a lying or broken animated cursor is read as.

#include "model/AniFile.h"
#include "model/CursorAnimation.h"
#include "model/CursorConversion.h"
#include "model/IcoFile.h"
#include "model/Icon.h"
#include "platform/Messages.h"

#include "support/AniBuilder.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

namespace tavrin {

using testpages::Solid;
using namespace testani;

namespace {

// Gives a tool's output bytes as a string, so the tests can search it and print it on failure.
std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// A one-page 32 x 32 cursor frame of one colour.
Bytes CurFrame(uint32_t colour, int x = 0, int y = 0) { return testpages::Ico({Solid(32, 32, 32, colour)}, 2, x, y); }

// Builds a cursor page by page with the hotspot given for each; the page is copied because
// AddCursorImage takes its bytes by value.
std::unique_ptr<Icon> CursorOf(const std::vector<std::pair<Bytes, Hotspot>>& pages) {
    auto cursor = std::make_unique<Icon>();
    for (const auto& [page, hotspot] : pages) EXPECT_TRUE(cursor->AddCursorImage(Bytes(page), hotspot));
    return cursor;
}

// One hotspot per page, in page order, so two cursors compare as lists.
std::vector<Hotspot> Hotspots(const Icon& icon) {
    std::vector<Hotspot> all;
    for (int i = 0; i < icon.PageCount(); ++i) all.push_back(icon.PageHotspot(static_cast<uint16_t>(i)));
    return all;
}

}  // namespace

TEST(Cursor, CurStreamKeepsEveryPageHotspotAsIcotoolReadsIt) {
    const auto cursor = CursorOf({{Solid(32, 32, 32, 0xFF102030u), {3, 5}}, {Solid(16, 16, 4), {15, 1}}});
    const std::string path = testpages::TempPath("hotspots.cur");
    tools::WriteFile(path, CurStream(*cursor));

    // icotool -l prints one line of options per page; each page's size, depth and hotspot is
    // searched for in those lines.
    const auto r = tools::Run("icotool", {"-l", path});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(Text(r.out).find("--cursor --index=1 --width=32 --height=32 --bit-depth=32 --palette-size=0 "
                               "--hotspot-x=3 --hotspot-y=5"),
              std::string::npos)
        << Text(r.out);
    EXPECT_NE(Text(r.out).find("--hotspot-x=15 --hotspot-y=1"), std::string::npos) << Text(r.out);

    Icon again;
    // Reading the written stream back must give a cursor with the same hotspots and pages.
    ReadIcoStream(tools::ReadFile(path), again);
    EXPECT_EQ(again.Kind(), IconKind::Cursor);
    EXPECT_EQ(Hotspots(again), Hotspots(*cursor));
    EXPECT_TRUE(again.SameAs(*cursor));
}

TEST(Cursor, HotspotOutsideItsPageMovesOntoItsLastPixel) {
    const struct {
        Hotspot given, kept;
    } cases[] = {{{40, 40}, {31, 15}}, {{0, 100}, {0, 15}}, {{31, 15}, {31, 15}}, {{65535, 2}, {31, 2}}};
    // Each coordinate is clamped on its own to the last column or row of the 32 x 16 page: 40, 40
    // becomes 31, 15 and 65535 becomes 31, while 0, 2 and 31, 15 are kept.
    for (const auto& c : cases) {
        Icon cursor;
        ReadIcoStream(testpages::Ico({Solid(32, 16, 8)}, 2, c.given.x, c.given.y), cursor);
        EXPECT_EQ(cursor.PageHotspot(0), c.kept) << c.given.x << "," << c.given.y;
    }
}

TEST(Cursor, KindHotspotsAndFramesTravelWithAssignAndSetApartCopies) {
    Icon animated;
    // Two cursor frames, the first with hotspot 4, 6 and the second with 8, 9.
    ReadAniStream(Riff({Anih(2, 2, 7), Frames({CurFrame(0xFF0000FFu, 4, 6), CurFrame(0xFF00FF00u, 8, 9)})}), animated);
    Icon copy;
    copy.Assign(animated);
    EXPECT_EQ(copy.Kind(), IconKind::AnimatedCursor);
    ASSERT_EQ(copy.FrameCount(), 2);
    EXPECT_EQ(copy.PageHotspot(0), (Hotspot{4, 6}));
    EXPECT_EQ(copy.Frame(1).PageHotspot(0), (Hotspot{8, 9}));
    EXPECT_TRUE(copy.SameAs(animated));

    // Changing the copy's hotspot leaves the original as it was, so the two no longer match.
    copy.SetPageHotspot(0, {5, 6});
    EXPECT_FALSE(copy.SameAs(animated));

    // The same pages as an icon are another icon.
    Icon icon;
    icon.Assign(animated);
    // Made an icon, the pages lose their hotspots and only one frame remains, so asking for a
    // second frame throws.
    MakeIcon(icon);
    EXPECT_EQ(icon.Kind(), IconKind::Icon);
    EXPECT_EQ(icon.FrameCount(), 1);
    EXPECT_EQ(icon.PageHotspot(0), Hotspot{});
    EXPECT_FALSE(icon.SameAs(animated));
    EXPECT_THROW(icon.Frame(1), Error);
}

TEST(Cursor, MakeCursorScalesTheGivenHotspotFromTheLargestPage) {
    Icon icon;
    for (const int side : {16, 48, 32}) icon.AddImage(Solid(side, side, 32));
    MakeCursor(icon, std::nullopt);
    EXPECT_EQ(icon.Kind(), IconKind::Cursor);
    EXPECT_EQ(Hotspots(icon), (std::vector<Hotspot>{{0, 0}, {0, 0}, {0, 0}}));

    // The hotspot applies to the largest, 48 px page and is scaled down, truncating, for the
    // others: 24, 47 times 16/48 gives 8, 15 and times 32/48 gives 16, 31.
    MakeCursor(icon, Hotspot{24, 47});
    EXPECT_EQ(Hotspots(icon), (std::vector<Hotspot>{{8, 15}, {24, 47}, {16, 31}}));
    // A cursor given no hotspot keeps its own.
    MakeCursor(icon, std::nullopt);
    EXPECT_EQ(icon.PageHotspot(1), (Hotspot{24, 47}));
}

TEST(AniFile, WrittenFileHoldsFramesSequenceRatesAndHotspotsAndReadsBackTheSame) {
    Icon animated;
    ReadAniStream(
        Riff({Anih(3, 4, 9, 3), Table("rate", {5, 6, 7, 8}), Table("seq ", {2, 0, 1, 0}),
              Frames({CurFrame(0xFF0000FFu, 1, 2), CurFrame(0xFF00FF00u, 3, 4), CurFrame(0xFFFF0000u, 5, 6)})}),
        animated);
    const std::vector<AnimationStep> steps{{2, 5}, {0, 6}, {1, 7}, {0, 8}};
    // Each step pairs a frame from seq with the rate at the same position: seq 2, 0, 1, 0 and
    // rates 5, 6, 7, 8.
    ASSERT_EQ(PlaySteps(animated), steps);

    const std::string path = testpages::TempPath("spin.ani");
    tools::WriteFile(path, AniStream(animated));
    // An independent walk of the RIFF chunks: anih's counts, rate and flags,
    // the tables, and each frame's cursor type and hotspot.
    const std::string script =
        "import struct, sys\n"
        "d = open(sys.argv[1], 'rb').read()\n"
        "assert d[:4] == b'RIFF' and d[8:12] == b'ACON' and struct.unpack('<I', d[4:8])[0] == len(d) - 8\n"
        "def chunks(b, at):\n"
        "    while at + 8 <= len(b):\n"
        "        tag, size = b[at:at+4], struct.unpack('<I', b[at+4:at+8])[0]\n"
        "        yield tag, b[at+8:at+8+size]\n"
        "        at += 8 + size + (size & 1)\n"
        "for tag, data in chunks(d, 12):\n"
        "    if tag == b'anih': print('anih', struct.unpack('<9I', data)[1:3], struct.unpack('<9I', data)[7:])\n"
        "    elif tag in (b'rate', b'seq '): print(tag.decode().strip(), struct.unpack('<%dI' % (len(data) // 4), "
        "data))\n"
        "    elif tag == b'LIST':\n"
        "        for t, f in chunks(data, 4): print(t.decode(), struct.unpack('<3H', f[:6])[1:], struct.unpack('<2H', "
        "f[10:14]))\n";
    // The script checks that the RIFF size equals the file length less 8 and steps over each chunk
    // with its pad byte for odd sizes; it prints words 1-2 and 7-8 of anih's nine 32-bit words,
    // both tables, and for each frame the ICO header's type and count (2, 1) and the hotspot held
    // at bytes 10 to 13 of the first directory entry.
    const auto r = tools::Run("/usr/bin/python3", {"-c", script, path});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Anih(3, 4, 9, 3) reads back as frame and step counts (3, 4) and rate and flags (9, 3).
    EXPECT_EQ(Text(r.out),
              "anih (3, 4) (9, 3)\n"
              "rate (5, 6, 7, 8)\n"
              "seq (2, 0, 1, 0)\n"
              "icon (2, 1) (1, 2)\n"
              "icon (2, 1) (3, 4)\n"
              "icon (2, 1) (5, 6)\n");

    Icon again;
    ReadAniStream(tools::ReadFile(path), again);
    EXPECT_EQ(PlaySteps(again), steps);
    EXPECT_TRUE(again.SameAs(animated));
    EXPECT_EQ(again.Frame(2).PageHotspot(0), (Hotspot{5, 6}));
}

TEST(AniFile, LyingOrDamagedFilesKeepWhatCanBeRead) {
    const Bytes red = CurFrame(0xFFFF0000u), green = CurFrame(0xFF00FF00u);
    const Bytes twoFrames = Riff({Anih(2, 2, 10), Frames({red, green})});
    // Each case gives the frames and steps the reader keeps: absent frames are not counted, a step
    // naming frame 7 is dropped, a rate of 0 is kept as 1 and 0xFFFFFFFF as 3600, steps with no
    // rate take anih's rate of 12, and truncated or unreadable frames are skipped.
    const struct {
        const char* name;
        Bytes file;
        int frames;
        std::vector<AnimationStep> steps;
    } cases[] = {
        {"anih says 100 frames, the file holds 2",
         Riff({Anih(100, 100, 10), Frames({red, green})}),
         2,
         {{0, 10}, {1, 10}}},
        {"a step names frame 7",
         Riff({Anih(2, 3, 10, 3), Table("seq ", {1, 7, 0}), Frames({red, green})}),
         2,
         {{1, 10}, {0, 10}}},
        {"rates of 0 and 4 billion",
         Riff({Anih(2, 2, 0), Table("rate", {0, 0xFFFFFFFF}), Frames({red, green})}),
         2,
         {{0, 1}, {1, 3600}}},
        {"fewer rates than steps",
         Riff({Anih(2, 2, 12), Table("rate", {4}), Frames({red, green})}),
         2,
         {{0, 4}, {1, 12}}},
        {"the file ends inside the second frame", Bytes(twoFrames.begin(), twoFrames.end() - 100), 1, {{0, 10}}},
        {"an unreadable frame between two",
         Riff({Anih(3, 3, 10), Frames({red, Bytes(40, 0xFF), green})}),
         2,
         {{0, 10}, {1, 10}}},
        {"a frame stored as an icon",
         Riff({Anih(1, 1, 10), Frames({testpages::Ico({Solid(16, 16, 4)})})}),
         1,
         {{0, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Icon icon;
        ASSERT_NO_THROW(ReadAniStream(c.file, icon));
        EXPECT_EQ(icon.Kind(), IconKind::AnimatedCursor);
        EXPECT_EQ(icon.FrameCount(), c.frames);
        EXPECT_EQ(PlaySteps(icon), c.steps);
        // What was kept is written and read back as it is.
        Icon again;
        // Writing what was kept and reading it again must give the same steps, so the repaired
        // cursor makes a consistent file.
        ReadAniStream(AniStream(icon), again);
        EXPECT_EQ(PlaySteps(again), c.steps);
    }
}

TEST(AniFile, RefusesWhatIsNoAnimatedCursor) {
    const Bytes frame = CurFrame(0xFF808080u);
    // An anih chunk of 20 bytes, fewer than the 36 that the nine 32-bit words of anih take, as the
    // Python walk above unpacks them.
    Bytes shortHeader = Riff({Chunk("anih", Bytes(20, 0)), Frames({frame})});
    const struct {
        const char* name;
        Bytes file;
        const char* message;
    } cases[] = {
        {"an icon file", testpages::Ico({Solid(16, 16, 4)}), msg::kNotAnimatedCursor},
        {"RIFF of another form", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, msg::kNotAnimatedCursor},
        {"no anih", Riff({Frames({frame})}), msg::kNotAnimatedCursor},
        {"a short anih", shortHeader, msg::kNotAnimatedCursor},
        {"raw bitmap frames", Riff({Anih(1, 1, 10, 0), Frames({frame})}), msg::kNotAnimatedCursor},
        {"no frames", Riff({Anih(1, 1, 10)}), msg::kAnimatedCursorNoFrames},
        {"only unreadable frames", Riff({Anih(2, 2, 10), Frames({Bytes(40, 0xFF), Bytes(7, 0)})}),
         msg::kAnimatedCursorNoFrames},
        {"a LIST that claims 4 GiB", Riff({Anih(1, 1, 10), Bytes{'L', 'I', 'S', 'T', 0xFF, 0xFF, 0xFF, 0xFF}}),
         msg::kAnimatedCursorNoFrames},
    };
    for (const auto& c : cases) {
        Icon icon;
        try {
            ReadAniStream(c.file, icon);
            // Any case that reads without throwing counts as a failure.
            ADD_FAILURE() << c.name << ": read";
        } catch (const Error& e) {
            // The message tells a file that is no animated cursor at all from one that is an
            // animated cursor with no usable frame.
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
}

}  // namespace tavrin
