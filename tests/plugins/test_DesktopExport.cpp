// The exporters for other desktops against outside readers: libicns
// (icns2png) and Pillow read our ICNS files, ImageMagick decodes the same
// pages from an ICO as the reference, identify measures iconsets, and
// gtk-update-icon-cache and Python's configparser judge the icon theme.

#include "plugins/IcnsFormat.h"
#include "plugins/IconThemeFormat.h"
#include "plugins/IconsetFormat.h"

#include "PluginTestSupport.h"
#include "support/Faults.h"
#include "support/ItemCalls.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace tavrin {

namespace fs = std::filesystem;
using testpages::Dib;
using testpages::Ico;
using testpages::Png;
using testpages::Solid;

namespace {

// Debian's Python, where python3-pil is installed.
constexpr const char* kPython = "/usr/bin/python3";

// 16 x 16 at 32 bits whose every channel packs to exactly its raw length
// (a run of four, then 252 bytes without a run), the length readers take
// for uncompressed data; translucent, so alpha must survive as it is.
Bytes RawLengthPage() {
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 256; ++i) {
        const uint32_t v = i < 4 ? 7 : (i * 37) % 256;
        pixels.push_back(((i % 5 == 0 ? 0x80u : 0xFFu) << 24) | (v << 16) | ((v ^ 0x55) << 8) | (255 - v));
    }
    return Dib(16, 16, 32, {}, pixels);
}

// A page of size at 24 bits whose AND mask clears a diagonal band, so the
// picture's transparency comes from the mask as Windows applies it.
Bytes MaskedPage(int size) {
    std::vector<uint32_t> pixels;
    std::vector<int> mask;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            pixels.push_back(0xFF000000u | static_cast<uint32_t>((x * 8) << 16 | (y * 8) << 8 | ((x + y) & 0xFF)));
            mask.push_back(std::abs(x - y) < 3 ? 1 : 0);
        }
    return Dib(size, size, 24, {}, pixels, mask);
}

// 128 x 128 at 32 bits with long runs and noise, for it32's packing.
Bytes StripedPage() {
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 128 * 128; ++i)
        pixels.push_back((i / 128) % 3 == 0 ? 0xFF2040E0u : (0xC0000000u | (i * 2654435761u >> 8)));
    return Dib(128, 128, 32, {}, pixels);
}

struct Written {
    bool ok;
    int exported;
    std::string error;
};

Written Export(const DesktopIconExporter& exporter, const IconList& list, const std::string& folder) {
    const ItemCall call = ExportWith(exporter, list, folder, "Icon");
    return {call.ok, call.count, call.error};
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// ImageMagick's straight RGBA of page index of an ICO file.
Bytes MagickRgba(const std::string& ico, int index) {
    const auto r = tools::Run("convert", {ico + "[" + std::to_string(index) + "]", "-depth", "8", "rgba:-"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

// Pillow's straight RGBA of the picture of size at scale in an ICNS file.
Bytes PillowRgba(const std::string& icns, int size, int scale) {
    const char* script =
        "import sys\nfrom PIL import Image\n"
        "im = Image.open(sys.argv[1]); s = int(sys.argv[2])\n"
        "im.size = (s, s, int(sys.argv[3])); im.load()\n"
        "sys.stdout.buffer.write(im.convert('RGBA').tobytes())\n";
    const auto r = tools::Run(kPython, {"-c", script, icns, std::to_string(size), std::to_string(scale)});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

// Equal where it shows: alpha everywhere, colour where alpha is not 0.
void ExpectSamePixels(const Bytes& actual, const Bytes& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    int wrong = 0;
    for (size_t i = 0; i < actual.size(); i += 4) {
        const bool visible = expected[i + 3] != 0;
        for (size_t c = visible ? 0 : 3; c < 4; ++c) wrong += actual[i + c] != expected[i + c];
    }
    EXPECT_EQ(wrong, 0) << what;
}

std::string OnlyFile(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().string());
    EXPECT_EQ(names.size(), 1u);
    return names.empty() ? "" : names.front();
}

}  // namespace

// --- ICNS ------------------------------------------------------------------------

TEST(IcnsExport, OutsideReadersSeeEveryPageAsImageMagickDecodesIt) {
    TempFolder folder;
    // Page order fixes the ICO indexes ImageMagick is asked for.
    const std::vector<Bytes> pages = {Solid(16, 16, 4, 9),  // shallower than the next: not taken
                                      RawLengthPage(),         MaskedPage(32), MaskedPage(48),
                                      Png(64, 64, 0x80FF8000), StripedPage(),  Png(256, 256, 0xFF123456),
                                      Solid(20, 20, 8, 3)};  // no ICNS size
    const std::string ico = folder.File("reference.ico");
    tools::WriteFile(ico, Ico(pages));
    IconList list;
    auto icon = std::make_unique<Icon>();
    icon->SetName("Sample");
    for (const Bytes& page : pages) ASSERT_TRUE(icon->AddImage(page));
    list.Add(std::move(icon));

    IcnsExporter exporter;
    const std::string out = folder.File("out");
    fs::create_directory(out);
    const Written w = Export(exporter, list, out);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.exported, 1);
    const std::string icns = OnlyFile(out);
    EXPECT_EQ(fs::path(icns).filename(), "Sample.icns");

    const auto listing = tools::Run("icns2png", {"-l", icns});
    for (const char* type :
         {"is32", "s8mk", "il32", "l8mk", "ih32", "h8mk", "it32", "t8mk", "ic11", "ic12", "ic08", "ic13"})
        EXPECT_NE(Text(listing.out).find(std::string("'") + type + "'"), std::string::npos) << type;
    EXPECT_EQ(Text(listing.out).find("ic09"), std::string::npos);

    struct Case {
        int size, scale, icoIndex;
    };
    for (const Case& c : {Case{16, 1, 1}, Case{16, 2, 2}, Case{32, 1, 2}, Case{48, 1, 3}, Case{32, 2, 4},
                          Case{128, 1, 5}, Case{128, 2, 6}, Case{256, 1, 6}})
        ExpectSamePixels(PillowRgba(icns, c.size, c.scale), MagickRgba(ico, c.icoIndex),
                         "Pillow " + std::to_string(c.size) + "@" + std::to_string(c.scale));

    // libicns reads the RGB and mask types (this version knows no @2x ones).
    const std::string extracted = folder.File("x");
    fs::create_directory(extracted);
    tools::Run("icns2png", {"-x", "-o", extracted, icns});
    for (const Case& c : {Case{16, 1, 1}, Case{32, 1, 2}, Case{48, 1, 3}, Case{128, 1, 5}, Case{256, 1, 6}}) {
        const std::string side = std::to_string(c.size);
        const std::string png = extracted + "/Sample_" + side + "x" + side + "x32.png";
        ASSERT_TRUE(fs::exists(png)) << png;
        const auto r = tools::Run("convert", {png, "-depth", "8", "rgba:-"});
        ExpectSamePixels(r.out, MagickRgba(ico, c.icoIndex), "libicns " + side);
    }
}

// --- Icons no format size fits -------------------------------------------------------

TEST(DesktopExport, IconWithoutFittingPageIsSkippedWithItsNameAndTheOthersAreWritten) {
    struct Case {
        const char* format;
        std::unique_ptr<DesktopIconExporter> exporter;
        Bytes unfitting;
    };
    Case cases[] = {{"ICNS", std::make_unique<IcnsExporter>(), Solid(20, 20, 8)},
                    {"iconset", std::make_unique<IconsetExporter>(), Solid(48, 48, 8)},
                    {"theme", std::make_unique<IconThemeExporter>(), Solid(32, 16, 8)}};
    for (Case& c : cases) {
        TempFolder folder;
        IconList list;
        list.Add(IconWithPages("Odd", {c.unfitting}));
        list.Add(IconWithPages("Good", {Solid(16, 16, 8, 5)}));
        const Written w = Export(*c.exporter, list, folder.Path());
        EXPECT_FALSE(w.ok) << c.format;
        EXPECT_EQ(w.exported, 1) << c.format;
        EXPECT_NE(w.error.find("skipped: \"Odd\""), std::string::npos) << w.error;
        EXPECT_EQ(w.error.find("Good"), std::string::npos) << w.error;
        int written = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
            written += entry.path().string().find("Good") != std::string::npos;
        EXPECT_GE(written, 1) << c.format;
    }
}

TEST(DesktopExport, PageTheSizeRuleRefusesFailsTheExportNamed) {
    Bytes cut = Solid(32, 32, 8);
    cut.resize(40 + 1024 + 500);  // half its colour rows
    std::unique_ptr<DesktopIconExporter> exporters[] = {
        std::make_unique<IcnsExporter>(), std::make_unique<IconsetExporter>(), std::make_unique<IconThemeExporter>()};
    for (auto& exporter : exporters) {
        TempFolder folder;
        IconList list;
        list.Add(IconWithPages("Cut", {cut}));
        const Written w = Export(*exporter, list, folder.Path());
        EXPECT_FALSE(w.ok);
        EXPECT_EQ(w.error,
                  "Image 1 (32x32, 8 bpp) of icon \"Cut\" cannot be used: "
                  "its colour rows need more bytes than it holds.");
    }
}

// --- Iconset -------------------------------------------------------------------------

TEST(IconsetExport, SlotsAreNamedAsAppleNamesThemAndHoldTheirSize) {
    TempFolder folder;
    IconList list;
    list.Add(IconWithPages("App", {Solid(16, 16, 8), Solid(32, 32, 4), Solid(32, 32, 8), Png(64, 64, 0xFF00FF00),
                                   Solid(48, 48, 8), Png(256, 256, 0xFF0000FF)}));
    list.Add(IconWithPages("App", {Solid(16, 16, 8)}));
    IconsetExporter exporter;
    const Written w = Export(exporter, list, folder.Path());
    ASSERT_TRUE(w.ok) << w.error;

    std::map<std::string, int> found;
    for (const auto& entry : fs::directory_iterator(folder.File("App.iconset"))) {
        const auto r = tools::Run("identify", {"-format", "%w %h", entry.path().string()});
        std::istringstream size(Text(r.out));
        int width = 0, height = 0;
        size >> width >> height;
        EXPECT_EQ(width, height) << entry.path();
        found[entry.path().filename().string()] = width;
    }
    const std::map<std::string, int> expected = {{"icon_16x16.png", 16},       {"icon_16x16@2x.png", 32},
                                                 {"icon_32x32.png", 32},       {"icon_32x32@2x.png", 64},
                                                 {"icon_128x128@2x.png", 256}, {"icon_256x256.png", 256}};
    EXPECT_EQ(found, expected);
    // The second icon of the same name gets a folder of its own.
    EXPECT_TRUE(fs::exists(folder.File("App_1.iconset/icon_16x16.png")));
}

// --- Icon theme ------------------------------------------------------------------------

namespace {

// gtk-update-icon-cache reading the theme's index: exit code and all it said.
std::pair<int, std::string> UpdateIconCache(const std::string& theme) {
    const auto r = tools::Run("gtk-update-icon-cache", {"--force", theme});
    return {r.exitCode, Text(r.out) + r.err};
}

// index.theme as configparser reads it: "section.key=value" lines, sorted.
std::string ParsedIndex(const std::string& theme) {
    const char* script =
        "import sys, configparser\n"
        "p = configparser.ConfigParser(interpolation=None); p.optionxform = str\n"
        "p.read(sys.argv[1] + '/index.theme')\n"
        "print('\\n'.join(sorted(s + '.' + k + '=' + v for s in p.sections() for k, v in p[s].items())))\n";
    const auto r = tools::Run(kPython, {"-c", script, theme});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Text(r.out);
}

std::string RedAndBlue(const std::string& png) {
    return Text(
        tools::Run("convert", {png, "-format", "%[fx:int(255*p{1,1}.r)],%[fx:int(255*p{1,1}.b)]", "info:"}).out);
}

}  // namespace

TEST(IconThemeExport, ThemeIsAcceptedAndASecondExportAddsToIt) {
    TempFolder folder;
    const std::string theme = folder.File("Mine");
    IconThemeExporter exporter;
    {
        IconList list;
        list.Add(IconWithPages("App", {Solid(16, 16, 4), Png(32, 32, 0xFFFF0000), Solid(16, 16, 8, 2)}));
        ASSERT_TRUE(Export(exporter, list, theme).ok);
    }
    auto [code, said] = UpdateIconCache(theme);
    EXPECT_EQ(code, 0) << said;
    EXPECT_EQ(said.find("arning"), std::string::npos) << said;
    EXPECT_EQ(ParsedIndex(theme),
              "16x16/apps.Context=Applications\n16x16/apps.Size=16\n16x16/apps.Type=Fixed\n"
              "32x32/apps.Context=Applications\n32x32/apps.Size=32\n32x32/apps.Type=Fixed\n"
              "Icon Theme.Comment=Icons exported by Tavrin\nIcon Theme.Directories=16x16/apps,32x32/apps\n"
              "Icon Theme.Name=Mine\n");
    EXPECT_EQ(RedAndBlue(theme + "/32x32/apps/App.png"), "255,0");

    // What the user added to the theme stays.
    {
        std::ofstream(theme + "/index.theme", std::ios::app) << "\n[Custom]\nKey=kept\n";
        std::ofstream(theme + "/16x16/apps/Other.png") << "not ours";
    }
    {
        IconList list;
        list.Add(IconWithPages("App", {Png(32, 32, 0xFF0000FF), Png(48, 48, 0xFF00FF00)}));
        ASSERT_TRUE(Export(exporter, list, theme + "/").ok);
    }
    std::tie(code, said) = UpdateIconCache(theme);
    EXPECT_EQ(code, 0) << said;
    const std::string index = ParsedIndex(theme);
    EXPECT_NE(index.find("Icon Theme.Directories=16x16/apps,32x32/apps,48x48/apps\n"), std::string::npos) << index;
    EXPECT_NE(index.find("48x48/apps.Size=48\n"), std::string::npos) << index;
    EXPECT_NE(index.find("Custom.Key=kept\n"), std::string::npos) << index;
    EXPECT_EQ(Text(tools::ReadFile(theme + "/16x16/apps/Other.png")), "not ours");
    EXPECT_TRUE(fs::exists(theme + "/16x16/apps/App.png"));
    EXPECT_EQ(RedAndBlue(theme + "/32x32/apps/App.png"), "0,255");
}

}  // namespace tavrin

// --- Failed writes ----------------------------------------------------------------------

namespace tavrin {

namespace {

// Every entry under folder with its size and a hash of its bytes, so that
// a failed export can be shown to have changed nothing that was there.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string& seen = files[entry.path().string()];
        if (!entry.is_regular_file()) continue;
        const std::string bytes = Text(tools::ReadFile(entry.path().string()));
        seen = std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

void AddTwoLargeIcons(IconList& list, uint32_t colour) {
    list.Add(IconWithPages("App", {Png(256, 256, colour), Solid(32, 32, 8)}));
    list.Add(IconWithPages("Tool", {Png(256, 256, colour), Solid(16, 16, 4)}));
}

}  // namespace

// A full disk (a file-size limit below one picture) and a folder that
// refuses new files: each export fails with a message, and what an earlier
// export left there, the theme's index included, stays byte for byte.
TEST(DesktopExport, FailedWritesLeaveWhatWasThere) {
    struct Case {
        const char* format;
        std::function<std::unique_ptr<DesktopIconExporter>()> make;
    };
    const Case cases[] = {{"ICNS", [] { return std::make_unique<IcnsExporter>(); }},
                          {"iconset", [] { return std::make_unique<IconsetExporter>(); }},
                          {"theme", [] { return std::make_unique<IconThemeExporter>(); }}};
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string out = folder.File("out");
        fs::create_directory(out);
        {
            IconList first;
            AddTwoLargeIcons(first, 0xFFFF0000);
            auto exporter = c.make();
            ASSERT_TRUE(Export(*exporter, first, out).ok) << c.format;
        }
        const auto before = Snapshot(out);

        {
            IconList again;
            AddTwoLargeIcons(again, 0xFF0000FF);
            auto exporter = c.make();
            faults::FileSizeLimit full(512);
            const Written w = Export(*exporter, again, out);
            EXPECT_FALSE(w.ok) << c.format;
            // The file that could not be written, and the system's reason.
            EXPECT_EQ(w.error.rfind("Write file failed: " + out + "/", 0), 0u) << c.format << ": " << w.error;
            EXPECT_NE(w.error.find(" (File too large)"), std::string::npos) << c.format << ": " << w.error;
        }
        // New names may hold nothing half-written either: only what was there.
        EXPECT_EQ(Snapshot(out), before) << c.format << " after a full disk";

        const std::string sub = c.format == std::string("theme") ? out + "/256x256/apps" : out;
        faults::ReadOnlyFolder readOnly(sub);
        if (!readOnly.Works()) GTEST_SKIP() << "cannot take write permission here";
        IconList again;
        AddTwoLargeIcons(again, 0xFF00FF00);
        auto exporter = c.make();
        const Written w = Export(*exporter, again, out);
        EXPECT_FALSE(w.ok) << c.format;
        EXPECT_NE(w.error.find("Permission denied"), std::string::npos) << c.format << ": " << w.error;
        EXPECT_EQ(Snapshot(out), before) << c.format << " after a read-only folder";
    }
}

}  // namespace tavrin
