// tavrin-cli app-icon and --sizes: every file app-icon writes is read
// without a word by the desktops' own readers (icotool, Pillow, icns2png,
// gtk-update-icon-cache), with the sizes of each set; a picture keeps its
// aspect on a transparent square; nothing is replaced; bad lists are
// usage errors, and an ICO leaves pages above 256 out with a warning.
#include "support/Tools.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace tavrin {

namespace {

const std::string kData = std::string(TAVRIN_TEST_SOURCE_DIR) + "/../imaging/data/";

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

tools::Result Cli(const std::vector<std::string>& arguments) { return tools::Run(TAVRIN_CLI, arguments); }

// Pillow opens each file and prints its sizes: every image of an ICO, the
// sizes an ICNS holds, a PNG's own.
constexpr const char* kPillowSizes = R"(
import sys, warnings
from PIL import Image
warnings.simplefilter('error')
for path in sys.argv[1:]:
    image = Image.open(path)
    if image.format == 'ICO':
        sizes = sorted(s[0] for s in image.info['sizes'])
        for s in sizes:
            image.size = (s, s)
            image.load()
    elif image.format == 'ICNS':
        sizes = sorted(set(s[0] * s[2] for s in image.info['sizes']))
        image.load()
    else:
        image.load()
        sizes = [image.size[0]] if image.size[0] == image.size[1] else ['not square']
    print(path.rsplit('/', 1)[-1], ','.join(map(str, sizes)))
)";

// Runs app-icon on source into out and checks every reader.
void CheckAppIcon(const std::string& source, const std::string& out, const std::string& name, bool svg) {
    // --name where the name is not the source's own.
    std::vector<std::string> arguments = {"app-icon", "-o", out, source};
    if (source.find("/" + name + ".") == std::string::npos) arguments.insert(arguments.begin() + 1, {"--name", name});
    const tools::Result run = Cli(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    for (const auto& [ico, sizes] :
         {std::pair{name + ".ico", "16,20,24,32,40,48,64,96,256"}, std::pair{std::string("favicon.ico"), "16,32,48"}}) {
        const tools::Result listed = tools::Run("icotool", {"-l", out + "/" + ico});
        EXPECT_EQ(listed.exitCode, 0);
        EXPECT_EQ(listed.err, "") << ico;
        std::string widths;
        const std::string text = Text(listed.out);
        for (size_t at = text.find("--width="); at != std::string::npos; at = text.find("--width=", at + 1)) {
            const size_t from = at + 8;
            widths += (widths.empty() ? "" : ",") + text.substr(from, text.find(' ', from) - from);
        }
        EXPECT_EQ(widths, sizes) << ico;
    }

    // The iconset's iconsetSlots and their pixel sizes.
    const std::vector<std::pair<std::string, int>> iconsetSlots = {
        {"16x16", 16},       {"16x16@2x", 32}, {"32x32", 32},       {"32x32@2x", 64}, {"128x128", 128},
        {"128x128@2x", 256}, {"256x256", 256}, {"256x256@2x", 512}, {"512x512", 512}, {"512x512@2x", 1024}};
    const std::vector<int> linuxSizes = {16, 22, 24, 32, 48, 64, 96, 128, 256, 512};
    std::vector<std::string> files = {"-c", kPillowSizes, out + "/" + name + ".ico", out + "/favicon.ico",
                                      out + "/" + name + ".icns"};
    std::string expected =
        name + ".ico 16,20,24,32,40,48,64,96,256\nfavicon.ico 16,32,48\n" + name + ".icns 16,32,64,128,256,512,1024\n";
    for (int size : linuxSizes) {
        const std::string side = std::to_string(size);
        files.push_back(out + "/hicolor/" + side + "x" + side + "/apps/" + name + ".png");
        expected += name + ".png " + side + "\n";
    }
    for (const auto& [slot, size] : iconsetSlots) {
        files.push_back(out + "/" + name + ".iconset/icon_" + slot + ".png");
        expected += "icon_" + slot + ".png " + std::to_string(size) + "\n";
    }
    const tools::Result pillow = tools::Run("/usr/bin/python3", files);
    ASSERT_EQ(pillow.exitCode, 0) << pillow.err;
    EXPECT_EQ(Text(pillow.out), expected);

    const tools::Result icns = tools::Run("icns2png", {"-l", out + "/" + name + ".icns"});
    EXPECT_EQ(icns.exitCode, 0) << icns.err;
    EXPECT_NE(Text(icns.out).find("1024x1024 32-bit"), std::string::npos) << Text(icns.out);

    const tools::Result cache = tools::Run("gtk-update-icon-cache", {"-f", "-t", out + "/hicolor"});
    EXPECT_EQ(cache.exitCode, 0) << cache.err;
    EXPECT_EQ(std::filesystem::exists(out + "/hicolor/scalable/apps/" + name + ".svg"), svg);

    // Run again: nothing is replaced, and it says which file is in the way.
    const auto before = std::filesystem::last_write_time(out + "/" + name + ".ico");
    const tools::Result again = Cli(arguments);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find(name + ".ico: exists"), std::string::npos) << again.err;
    EXPECT_EQ(std::filesystem::last_write_time(out + "/" + name + ".ico"), before);
}

TEST(CliAppIcon, SvgSourceIsReadByEveryDesktopsReader) {
    QTemporaryDir dir;
    CheckAppIcon(kData + "hairlines.svg", dir.path().toStdString() + "/out", "app", true);
}

TEST(CliAppIcon, NonSquarePictureKeepsItsAspectOnTransparency) {
    QTemporaryDir dir;
    const std::string out = dir.path().toStdString();
    CheckAppIcon(kData + "wide.png", out, "wide", false);
    const QImage page(QString::fromStdString(out + "/hicolor/48x48/apps/wide.png"));
    ASSERT_EQ(page.size(), QSize(48, 48));
    EXPECT_EQ(qAlpha(page.pixel(24, 15)), 0);  // the picture is 48 x 16, rows 16 to 31
    EXPECT_GT(qAlpha(page.pixel(24, 24)), 0);
    EXPECT_EQ(qAlpha(page.pixel(24, 32)), 0);
}

TEST(CliSizes, BadListsAreUsageErrorsAndIcoLeavesLargePagesOut) {
    QTemporaryDir dir;
    const std::string out = dir.path().toStdString();
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"pack", "--sizes", "16,0", "-o", out + "/a.icl", kData + "wide.png"},
          {"pack", "--sizes", "16", "--size", "16x16", "-o", out + "/a.icl", kData + "wide.png"},
          {"export", "--format", "ico", "--sizes", "", "--out", out, kData + "wide.png"},
          {"extract", "--sizes", "mac", "-o", out, kData + "wide.png"},
          {"set-icon", "--sizes", "2000", "prog.exe", kData + "wide.png"},
          {"pack", "--sizes", "512,1024", "-o", out + "/a.icl", kData + "wide.png"}})
        EXPECT_EQ(Cli(bad).exitCode, 2) << bad[2];

    const tools::Result packed = Cli({"pack", "--sizes", "macos", "-o", out + "/m.icl", kData + "hairlines.svg"});
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    EXPECT_NE(packed.err.find("pages above 256 are left out"), std::string::npos) << packed.err;
    const std::string listed = Text(Cli({"list", out + "/m.icl"}).out);
    for (const char* page : {"16x16  32 bpp", "32x32  32 bpp", "64x64  32 bpp", "128x128  32 bpp", "256x256  32 bpp"})
        EXPECT_NE(listed.find(page), std::string::npos) << page << "\n" << listed;
    EXPECT_EQ(listed.find("512x512"), std::string::npos);

    // Other formats take them: an iconset of the SVG drawn at 1024.
    ASSERT_EQ(
        Cli({"export", "--format", "iconset", "--sizes", "macos", "--out", out, kData + "hairlines.svg"}).exitCode, 0);
    EXPECT_EQ(QImage(QString::fromStdString(out + "/hairlines.iconset/icon_512x512@2x.png")).size(), QSize(1024, 1024));
}

}  // namespace

}  // namespace tavrin
