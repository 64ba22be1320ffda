// Cursors from the command line: what list says of them, extract writing
// them back as cursors, and make-cursor / make-icon.

#include "model/AniFile.h"
#include "model/CursorAnimation.h"
#include "model/IcoFile.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace tavrin {

using testpages::Solid;

namespace {

tools::Result Cli(const std::vector<std::string>& args) { return tools::Run(TAVRIN_CLI, args); }

std::string Out(const tools::Result& r) { return std::string(r.out.begin(), r.out.end()); }

std::shared_ptr<Icon> Frame(uint32_t colour, Hotspot hotspot) {
    auto frame = std::make_shared<Icon>();
    frame->AddCursorImage(Solid(32, 32, 32, colour), hotspot);
    return frame;
}

// A pointer (.cur) with two pages and a two-frame animated cursor (.ani)
// playing frame 2, then frame 1 twice.
struct CursorFiles {
    QTemporaryDir dir;
    std::string cur = dir.filePath("pointer.cur").toStdString();
    std::string ani = dir.filePath("busy.ani").toStdString();

    CursorFiles() {
        Icon pointer;
        pointer.AddCursorImage(Solid(32, 32, 32, 0xFF102030u), {3, 5});
        pointer.AddCursorImage(Solid(16, 16, 4), {1, 2});
        tools::WriteFile(cur, CurStream(pointer));

        Icon busy;
        busy.Assign(*Frame(0xFFFF0000u, {16, 16}));
        auto animation = std::make_shared<CursorAnimation>();
        animation->laterFrames.push_back(Frame(0xFF00FF00u, {8, 9}));
        animation->sequence = {1, 0, 0};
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
    const QJsonObject pointer = entries[0]["icons"][0].toObject();
    EXPECT_EQ(pointer["kind"].toString(), "cursor");
    EXPECT_EQ(pointer["pages"][1]["hotspot"].toArray(), (QJsonArray{1, 2}));
    EXPECT_FALSE(pointer.contains("frames"));
    const QJsonObject busy = entries[1]["icons"][0].toObject();
    EXPECT_EQ(busy["kind"].toString(), "animated-cursor");
    EXPECT_EQ(busy["pages"][0]["hotspot"].toArray(), (QJsonArray{16, 16}));
    ASSERT_EQ(busy["frames"].toArray().size(), 2);
    EXPECT_EQ(busy["frames"][1]["pages"][0]["hotspot"].toArray(), (QJsonArray{8, 9}));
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
    EXPECT_EQ(tools::ReadFile(out + "/pointer.cur"), tools::ReadFile(files.cur));
    EXPECT_EQ(tools::ReadFile(out + "/busy.ani"), tools::ReadFile(files.ani));

    // At one size, each frame keeps its hotspot, scaled with its page.
    const std::string small = files.dir.filePath("small").toStdString();
    ASSERT_EQ(Cli({"extract", "--size", "16x16", "-o", small, files.ani}).exitCode, 0);
    Icon busy;
    ReadAniStream(tools::ReadFile(small + "/busy.ani"), busy);
    ASSERT_EQ(busy.FrameCount(), 2);
    EXPECT_EQ(busy.PageFormat(0).biWidth, 16);
    EXPECT_EQ(busy.PageHotspot(0), (Hotspot{8, 8}));
    EXPECT_EQ(busy.Frame(1).PageHotspot(0), (Hotspot{4, 4}));
    EXPECT_EQ(PlaySteps(busy).size(), 3u);
}

TEST(CliCursors, MakeCursorAndMakeIconAsIcotoolReadsThem) {
    CursorFiles files;
    const std::string ico = files.dir.filePath("arrow.ico").toStdString();
    tools::WriteFile(ico, testpages::Ico({Solid(48, 48, 32), Solid(24, 24, 8)}));
    const std::string cur = files.dir.filePath("arrow.cur").toStdString();

    ASSERT_EQ(Cli({"make-cursor", "--hotspot", "20,10", "-o", cur, ico}).exitCode, 0);
    auto listed = tools::Run("icotool", {"-l", cur});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(Out(listed),
              "--cursor --index=1 --width=48 --height=48 --bit-depth=32 --palette-size=0 --hotspot-x=20 "
              "--hotspot-y=10\n"
              "--cursor --index=2 --width=24 --height=24 --bit-depth=8 --palette-size=256 --hotspot-x=10 "
              "--hotspot-y=5\n");

    ASSERT_EQ(Cli({"make-cursor", "-o", cur, ico}).exitCode, 0);
    EXPECT_NE(Out(tools::Run("icotool", {"-l", cur})).find("--hotspot-x=0 --hotspot-y=0"), std::string::npos);

    // An animated cursor as an icon: its first frame, no hotspot.
    const std::string icon = files.dir.filePath("busy.ico").toStdString();
    ASSERT_EQ(Cli({"make-icon", "-o", icon, files.ani}).exitCode, 0);
    listed = tools::Run("icotool", {"-l", icon});
    EXPECT_EQ(Out(listed), "--icon --index=1 --width=32 --height=32 --bit-depth=32 --palette-size=0\n");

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

}  // namespace tavrin
