// tavrin-thumbnailer as file managers run it: each kind of file it shows,
// the page it picks, transparency, and malformed files that give nothing.

#include "formats/IconLibraryFile.h"
#include "model/IcoFile.h"
#include "model/IconList.h"
#include "platform/ErrorAdapter.h"
#include "platform/IconImageDecoder.h"
#include "plugins/FormatRegistry.h"
#include "plugins/IcoFormat.h"
#include "plugins/ImageFileFormats.h"
#include "plugins/LibraryFormat.h"
#include "thumbnailer/AniFrame.h"
#include "thumbnailer/DirectThumbnail.h"
#include "thumbnailer/InputKind.h"
#include "thumbnailer/ThumbnailOutput.h"
#include "thumbnailer/ThumbnailPage.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace tavrin {

namespace {

const std::string kNsisIcons = "/usr/share/nsis/Contrib/Graphics/Icons/";

tools::Result Thumbnail(const std::string& input, const std::string& output, int size) {
    std::filesystem::remove(output);
    return tools::Run(TAVRIN_THUMBNAILER, {"-s", std::to_string(size), input, output});
}

QImage ReadPng(const std::string& path) {
    const Bytes bytes = tools::ReadFile(path);
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
}

// A 32x32 page of red pixels whose left half is transparent through the
// AND mask, and a green 16x16 page.
Bytes MaskedIco() {
    const int side = 32;
    std::vector<uint32_t> pixels(side * side, 0xFFFF0000u);
    std::vector<int> mask(side * side, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side / 2; ++x) mask[static_cast<size_t>(y * side + x)] = 1;
    return testpages::Ico(
        {testpages::Solid(16, 16, 32, 0xFF00FF00u), testpages::Dib(side, side, 24, {}, pixels, mask)});
}

void PutTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// RIFF "ACON" with an anih header and the given ICO streams as frames.
Bytes Ani(const std::vector<Bytes>& frames) {
    Bytes fram;
    PutTag(fram, "fram");
    for (const Bytes& f : frames) {
        PutTag(fram, "icon");
        PutU32(fram, static_cast<uint32_t>(f.size()));
        fram.insert(fram.end(), f.begin(), f.end());
        if (f.size() % 2) fram.push_back(0);
    }
    Bytes body;
    PutTag(body, "ACON");
    PutTag(body, "anih");
    PutU32(body, 36);
    for (uint32_t v :
         {36u, static_cast<uint32_t>(frames.size()), static_cast<uint32_t>(frames.size()), 0u, 0u, 0u, 0u, 10u, 1u})
        PutU32(body, v);
    PutTag(body, "LIST");
    PutU32(body, static_cast<uint32_t>(fram.size()));
    body.insert(body.end(), fram.begin(), fram.end());
    Bytes file;
    PutTag(file, "RIFF");
    PutU32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = testpages::TempPath(name);
    tools::WriteFile(path, bytes);
    return path;
}

// A DLL whose icon groups 1, 2, ... are the given NSIS icons, built by
// windres and ld.
std::string BuildDll(const std::vector<std::string>& icons, const std::string& name = "thumb.dll") {
    const std::string rc = testpages::TempPath(name + ".rc"), res = testpages::TempPath(name + ".res"),
                      dll = testpages::TempPath(name);
    std::ofstream script(rc);
    for (size_t i = 0; i < icons.size(); ++i) script << i + 1 << " ICON \"" << kNsisIcons << icons[i] << "\"\n";
    script.close();
    const auto windres = tools::Run("x86_64-w64-mingw32-windres", {"--preprocessor=cpp", rc, "-O", "coff", "-o", res});
    EXPECT_EQ(windres.exitCode, 0) << windres.err;
    const auto ld = tools::Run("x86_64-w64-mingw32-ld", {"--dll", "-e", "0", "-o", dll, res});
    EXPECT_EQ(ld.exitCode, 0) << ld.err;
    return dll;
}

}  // namespace

TEST(Thumbnailer, IconFileNearestPageWithTransparency) {
    const std::string ico = Write("masked.ico", MaskedIco()), out = testpages::TempPath("masked.png");
    const auto r = Thumbnail(ico, out, 32);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QImage image = ReadPng(out);
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(image.pixel(3, 10)), 0);
    EXPECT_EQ(image.pixel(28, 10), 0xFFFF0000u);

    // At 16 the green page; between pages the larger one scaled down; below
    // every page the smallest scaled down.
    ASSERT_EQ(Thumbnail(ico, out, 16).exitCode, 0);
    EXPECT_EQ(ReadPng(out).pixel(8, 8), 0xFF00FF00u);
    ASSERT_EQ(Thumbnail(ico, out, 24).exitCode, 0);
    EXPECT_EQ(ReadPng(out).size(), QSize(24, 24));
    EXPECT_EQ(ReadPng(out).pixel(20, 8), 0xFFFF0000u);
    ASSERT_EQ(Thumbnail(ico, out, 8).exitCode, 0);
    EXPECT_EQ(ReadPng(out).size(), QSize(8, 8));
    EXPECT_EQ(ReadPng(out).pixel(4, 4), 0xFF00FF00u);
}

TEST(Thumbnailer, PngPagesArePassedOnOrScaled) {
    const Bytes png = testpages::Png(256, 256, 0x80102030);
    const std::string ico = Write("vista.ico", testpages::Ico({testpages::Solid(32, 32, 8, 1), png}));
    const std::string out = testpages::TempPath("vista.png");
    ASSERT_EQ(Thumbnail(ico, out, 256).exitCode, 0);
    EXPECT_EQ(tools::ReadFile(out), png);
    ASSERT_EQ(Thumbnail(ico, out, 128).exitCode, 0);
    const QImage scaled = ReadPng(out);
    EXPECT_EQ(scaled.size(), QSize(128, 128));
    EXPECT_EQ(qAlpha(scaled.pixel(64, 64)), 0x80);
}

TEST(Thumbnailer, EveryKindOfFile) {
    // Cursor, library (first icon wins), animated cursor, and a module built
    // by windres from an NSIS icon, compared with ImageMagick's reading of it.
    const std::string cur = Write("arrow.cur", testpages::Ico({testpages::Solid(32, 32, 32, 0xFF0000FFu)}, 2, 3, 4));

    IconList list;
    for (uint32_t colour : {0xFF112233u, 0xFF445566u}) {
        auto icon = std::make_unique<Icon>();
        icon->AddImage(testpages::Solid(32, 32, 32, colour));
        list.Add(std::move(icon));
    }
    const std::string icl = testpages::TempPath("two.icl");
    IconLibraryFile writer;
    writer.SaveToFile(icl, list);

    const std::string ani = Write("busy.ani", Ani({testpages::Ico({testpages::Solid(32, 32, 32, 0xFF778899u)}, 2),
                                                   testpages::Ico({testpages::Solid(32, 32, 32, 0xFF000000u)}, 2)}));
    // An SVG, through the picture part, drawn with its transparency.
    const std::string text =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"><circle cx="16" cy="16" r="8" fill="#0c0"/></svg>)";
    const std::string svg = Write("round.svg", Bytes(text.begin(), text.end()));
    ASSERT_EQ(Thumbnail(svg, svg + ".png", 32).exitCode, 0);
    EXPECT_EQ(ReadPng(svg + ".png").pixel(1, 1), 0u);
    struct Case {
        std::string input;
        QRgb centre;
    };
    for (const Case& c :
         {Case{cur, 0xFF0000FFu}, Case{icl, 0xFF112233u}, Case{ani, 0xFF778899u}, Case{svg, 0xFF00CC00u}}) {
        const std::string out = c.input + ".png";
        const auto r = Thumbnail(c.input, out, 32);
        ASSERT_EQ(r.exitCode, 0) << c.input << r.err;
        EXPECT_EQ(ReadPng(out).pixel(16, 16), c.centre) << c.input;
    }

    const std::string dll = BuildDll({"nsis3-install.ico"}), out = testpages::TempPath("dll.png");
    const auto r = Thumbnail(dll, out, 32);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QImage ours = ReadPng(out);
    ASSERT_EQ(ours.size(), QSize(32, 32));
    const std::string reference = testpages::TempPath("nsis-ref.png");
    // Of its two 32x32 pages, the deeper (the fifth, 8 bits) is shown; ImageMagick decodes it for comparison.
    const auto convert = tools::Run("convert", {kNsisIcons + "nsis3-install.ico[4]", reference});
    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    const QImage theirs = ReadPng(reference).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(theirs.size(), ours.size());
    const QImage oursArgb = ours.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(theirs.pixel(x, y)) == 255) {
                EXPECT_EQ(oursArgb.pixel(x, y), theirs.pixel(x, y)) << x << "," << y;
            }
}

// A module and an animated cursor without extension look as they do
// under their own names.
TEST(Thumbnailer, FilesWithoutExtensionByTheirContent) {
    IconList list;
    auto icon = std::make_unique<Icon>();
    icon->AddImage(testpages::Solid(32, 32, 32, 0xFF224466u));
    list.Add(std::move(icon));
    const std::string icl = testpages::TempPath("library.icl");
    IconLibraryFile writer;
    writer.SaveToFile(icl, list);
    // The cursor's own 16 x 16 page shows at 16, not its first page scaled down.
    const std::string ani = Write(
        "spin.ani", Ani({testpages::Ico(
                        {testpages::Solid(32, 32, 32, 0xFF000000u), testpages::Solid(16, 16, 32, 0xFF778899u)}, 2)}));
    for (const auto& [named, bare, centre] :
         {std::tuple{icl, std::string("library"), 0xFF224466u}, std::tuple{ani, std::string("spin"), 0xFF778899u}}) {
        SCOPED_TRACE(bare);
        const std::string copy = testpages::TempPath(bare);
        std::filesystem::copy_file(named, copy, std::filesystem::copy_options::overwrite_existing);
        const std::string fromName = named + ".png", fromContent = copy + ".png";
        ASSERT_EQ(Thumbnail(named, fromName, 16).exitCode, 0);
        const auto r = Thumbnail(copy, fromContent, 16);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(ReadPng(fromContent).pixel(8, 8), centre);
        EXPECT_EQ(tools::ReadFile(fromContent), tools::ReadFile(fromName));
    }
}

TEST(Thumbnailer, MalformedFilesGiveNoThumbnail) {
    const Bytes good = MaskedIco();
    const std::vector<std::pair<std::string, Bytes>> bad = {
        {"truncated.ico", Bytes(good.begin(), good.begin() + 30)},
        {"garbage.exe", Bytes(4096, 0x4D)},
        {"empty.icl", Bytes()},
        {"noframes.ani", Ani({})},
        {"badframe.ani", Ani({Bytes(40, 0xFF)})},
        {"missing.ico", {}},
    };
    for (const auto& [name, bytes] : bad) {
        const std::string input = name == "missing.ico" ? testpages::TempPath("no/such.ico") : Write(name, bytes);
        const std::string out = testpages::TempPath(name + ".png");
        const auto r = Thumbnail(input, out, 48);
        EXPECT_EQ(r.exitCode, 1) << name;
        EXPECT_FALSE(r.err.empty()) << name;
        EXPECT_FALSE(std::filesystem::exists(out)) << name;
    }
    const std::string ico = Write("usage.ico", good);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"-s", "0", ico, "x.png"}, {"-s", "abc", ico, "x.png"}, {ico, "x.png"}})
        EXPECT_EQ(tools::Run(TAVRIN_THUMBNAILER, args).exitCode, 2);
}

TEST(Thumbnailer, PageItsBytesCannotBackIsRefusedNamed) {
    const std::string side = " of an unnamed icon cannot be used: its width or height is not 1 to 16384 pixels.\n";
    const struct {
        const char* name;
        Bytes ico;
        std::string page;
    } cases[] = {
        {"bomb.ico", testpages::IcoSaying(testpages::OversizedDib(), 65535, 32767, 1), "Image 1 (65535x32767, 1 bpp)"},
        {"liar.ico", testpages::IcoSaying(testpages::LyingPng(), 32, 32, 32), "Image 1 (469762080x32, 32 bpp)"},
    };
    for (const auto& c : cases) {
        const std::string input = Write(c.name, c.ico), out = testpages::TempPath(std::string(c.name) + ".png");
        const auto r = Thumbnail(input, out, 48);
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_EQ(r.err, input + ": " + c.page + side);
        EXPECT_FALSE(std::filesystem::exists(out)) << c.name;
    }
}

TEST(Thumbnailer, FirstAniFrameFindsTheIconChunk) {
    const Bytes frame = testpages::Ico({testpages::Solid(16, 16, 4, 1)}, 2);
    const Bytes ani = Ani({frame});
    const auto found = FirstAniFrame(ani);
    EXPECT_EQ(Bytes(found.begin(), found.end()), frame);
    // A chunk size beyond the end, and no RIFF at all.
    Bytes cut(ani.begin(), ani.end() - 10);
    EXPECT_TRUE(FirstAniFrame(cut).empty());
    EXPECT_TRUE(FirstAniFrame(frame).empty());
}

TEST(Thumbnailer, InstalledWithItsEntry) {
    const std::string prefix = testpages::TempPath("prefix");
    std::filesystem::remove_all(prefix);
    const auto install = tools::Run("cmake", {"--install", TAVRIN_BUILD_DIR, "--prefix", prefix});
    ASSERT_EQ(install.exitCode, 0) << install.err;
    const std::string program = prefix + "/bin/tavrin-thumbnailer";
    ASSERT_TRUE(std::filesystem::exists(program));
    const Bytes entry = tools::ReadFile(prefix + "/share/thumbnailers/tavrin.thumbnailer");
    const std::string text(entry.begin(), entry.end());
    // File managers run it by its installed path.
    EXPECT_NE(text.find("TryExec=" + program + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Exec=" + program + " -s %s %i %o\n"), std::string::npos) << text;
    for (const char* type : {"application/x-icl;", "application/x-ms-dos-executable;", "application/x-msdownload;",
                             "application/vnd.microsoft.portable-executable;", "image/vnd.microsoft.icon;",
                             "image/x-win-bitmap;", "application/x-navi-animation;"})
        EXPECT_NE(text.find(type), std::string::npos) << type;
    const std::string ico = Write("installed.ico", MaskedIco()), out = testpages::TempPath("installed.png");
    EXPECT_EQ(tools::Run(program, {"-s", "32", ico, out}).exitCode, 0);
    // Pictures need the picture part, installed beside the other libraries.
    const std::string picture = Write("installed-picture.png", testpages::Png(40, 40, 0xFF00FF00));
    const auto r = tools::Run(program, {"-s", "32", picture, out});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// --- Reading only what the thumbnail needs ----------------------------------

namespace {

// The thumbnail as the thumbnailer made it while every file went through
// the registry: the first icon the registry opens (of an animated cursor
// its first frame as it is), the page ThumbnailPage picks, decoded, and
// then a PNG page that fits passed on as it is, any other page scaled
// down. The page passed on, the picture, or the message.
struct Reference {
    Bytes passedOn;
    QImage image;
    std::string error;
};

Reference RegistryThumbnail(const std::string& file, int size) {
    FormatRegistry registry;
    registry.Init("", "");
    Reference r;
    Icon icon;
    if (registry.ImportExtension(file) == "ANI") {
        ReadIcoStream(FirstAniFrame(tools::ReadFile(file)), icon);
    } else {
        IconList list;
        std::string error;
        if (!CaptureFailure(error, [&] { registry.OpenFile(list, file); })) return {{}, {}, error};
        if (list.Count() == 0) return {{}, {}, "no icon in this file"};
        icon.Assign(list[0]);
    }
    std::vector<PageHeader> headers;
    for (int i = 0; i < icon.PageCount(); ++i) headers.push_back(icon.PageFormat(static_cast<uint16_t>(i)));
    const Bytes& page = icon.Page(static_cast<uint16_t>(ThumbnailPage(headers, size)));
    if (!CaptureFailure(r.error, [&] { r.image = ReadIconImage(page); })) return r;
    if (IsPngData(page) && r.image.width() <= size && r.image.height() <= size) return {page, {}, {}};
    if (r.image.width() > size || r.image.height() > size)
        r.image = r.image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    r.image = r.image.convertToFormat(QImage::Format_ARGB32);
    return r;
}

// A module of a 256-pixel PNG page in its first group (nsis3-install.ico)
// and a second group, as windres and ld build it, under its own name and
// without extension.
struct SampleModules {
    std::string dll = BuildDll({"nsis3-install.ico", "modern-install.ico"}, "sample.dll");
    std::string bare = testpages::TempPath("sample");
    SampleModules() { std::filesystem::copy_file(dll, bare, std::filesystem::copy_options::overwrite_existing); }
};

// The page as icoutils extract it: the group by wrestool, its page of that
// width by icotool.
Bytes IcoutilsPage(const std::string& module, const std::string& group, int width) {
    const std::string ico = testpages::TempPath("extracted.ico"), png = testpages::TempPath("extracted.png");
    const auto wrestool = tools::Run("wrestool", {"-x", "-t14", "-n", group, module});
    EXPECT_EQ(wrestool.exitCode, 0) << wrestool.err;
    tools::WriteFile(ico, wrestool.out);
    const auto icotool = tools::Run("icotool", {"-x", "-w", std::to_string(width), "-o", png, ico});
    EXPECT_EQ(icotool.exitCode, 0) << icotool.err;
    return tools::ReadFile(png);
}

// An icon file whose one page is a 32-pixel PNG with a byte of its image
// data changed: its CRC no longer matches.
Bytes IcoWithDamagedPng() {
    Bytes png = testpages::Png(32, 32, 0xFF336699);
    png[png.size() - 20] ^= 0x01;  // inside the last IDAT, before IEND
    return testpages::Ico({png});
}

}  // namespace

TEST(Thumbnailer, SameAsWhenEveryFileWentThroughTheRegistry) {
    const SampleModules modules;
    const std::string cpl = testpages::TempPath("sample.cpl"), picture = testpages::TempPath("picture.png");
    std::filesystem::copy_file(modules.dll, cpl, std::filesystem::copy_options::overwrite_existing);
    const auto convert = tools::Run("convert", {"-size", "300x200", "gradient:red-blue", picture});
    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    const std::string ico = kNsisIcons + "nsis-menu.ico";
    const std::string cur =
        Write("pointer.cur",
              testpages::Ico({testpages::Solid(32, 32, 32, 0xFF0000FFu), testpages::Png(48, 48, 0x80FF8000)}, 2));
    const std::string ani = Write("wait.ani", Ani({testpages::Ico({testpages::Png(64, 64, 0xC0204080)}, 2)}));
    const std::string damaged = Write("damaged.ico", IcoWithDamagedPng());
    const std::string text = Write("notes.xyz", Bytes(300, 'a'));
    struct Case {
        std::string input;
        int size;
    };
    const std::vector<Case> cases = {
        {modules.dll, 256}, {modules.dll, 100}, {modules.dll, 32}, {modules.bare, 100},
        {cpl, 48},          {ico, 64},          {ico, 200},        {cur, 48},
        {cur, 24},          {ani, 64},          {ani, 16},         {picture, 64},
        {picture, 256},     {damaged, 32},      {text, 32},        {Write("truncated.exe", Bytes(2, 'M')), 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input + " at " + std::to_string(c.size));
        const Reference expected = RegistryThumbnail(c.input, c.size);
        const std::string out = testpages::TempPath("same.png");
        const auto r = Thumbnail(c.input, out, c.size);
        if (!expected.error.empty()) {
            EXPECT_EQ(r.exitCode, 1);
            // The message ends what the program writes; libpng may have a word of its own before it.
            EXPECT_TRUE(r.err.ends_with("\n" + c.input + ": " + expected.error + "\n") ||
                        r.err == c.input + ": " + expected.error + "\n")
                << r.err;
            EXPECT_FALSE(std::filesystem::exists(out));
            continue;
        }
        ASSERT_EQ(r.exitCode, 0) << r.err;
        if (!expected.passedOn.empty())
            EXPECT_EQ(tools::ReadFile(out), expected.passedOn);
        else
            EXPECT_EQ(ReadPng(out).convertToFormat(QImage::Format_ARGB32), expected.image);
    }
}

TEST(Thumbnailer, PngPageOfTheSizeAskedIsTheFilesOwnBytes) {
    const SampleModules modules;
    const Bytes page = IcoutilsPage(modules.dll, "1", 256);
    ASSERT_FALSE(page.empty());
    for (const std::string& input : {modules.dll, modules.bare}) {
        const std::string out = input + ".png";
        const auto r = Thumbnail(input, out, 256);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(tools::ReadFile(out), page) << input;
    }
}

// Run under the dynamic loader's log: a PNG page passed on loads neither Qt
// nor ImageMagick, a page to decode loads Qt Gui (the render part) but not
// ImageMagick, and only a picture loads ImageMagick (the picture part).
TEST(Thumbnailer, EachPartLoadedOnlyWhenNeeded) {
    const SampleModules modules;
    const std::string vista =
        Write("loaded-vista.ico", testpages::Ico({testpages::Solid(32, 32, 8, 1), testpages::Png(64, 64, 0x80102030)}));
    const std::string picture = Write("loaded.png", testpages::Png(40, 40, 0xFF00FF00));
    const std::string ani = Write("loaded.ani", Ani({testpages::Ico({testpages::Solid(32, 32, 32, 0xFF778899u)}, 2)}));
    const auto loaded = [](const std::string& input, int size) {
        const auto r = tools::Run("env", {"LD_DEBUG=libs", TAVRIN_THUMBNAILER, "-s", std::to_string(size), input,
                                          testpages::TempPath("loaded-out.png")});
        EXPECT_EQ(r.exitCode, 0) << input;
        EXPECT_NE(r.err.find("libc.so"), std::string::npos) << input;  // the log is there
        return r.err;
    };
    for (const auto& [input, size] :
         {std::pair{modules.dll, 256}, std::pair{modules.bare, 256}, std::pair{vista, 64}}) {
        const std::string log = loaded(input, size);
        EXPECT_EQ(log.find("libQt6"), std::string::npos) << input;
        EXPECT_EQ(log.find("libMagick"), std::string::npos) << input;
    }
    for (const auto& [input, size] : {std::pair{modules.dll, 32}, std::pair{vista, 32}, std::pair{ani, 32}}) {
        const std::string log = loaded(input, size);
        EXPECT_NE(log.find("libtavrin-thumbnailer-render"), std::string::npos) << input;
        EXPECT_EQ(log.find("libMagick"), std::string::npos) << input;
        EXPECT_EQ(log.find("libkxgraph"), std::string::npos) << input;
    }
    EXPECT_NE(loaded(picture, 32).find("libMagickCore"), std::string::npos);
}

// The page taken straight from the file is the one the render part takes,
// and only a PNG page that goes out unchanged is taken so.
TEST(Thumbnailer, DirectThumbnailOnlyForPngPagesThatFit) {
    const SampleModules modules;
    const Bytes png64 = testpages::Png(64, 64, 0x80102030);
    const std::string vista = Write("direct.ico", testpages::Ico({testpages::Solid(32, 32, 8, 1), png64}));
    const std::string ani = Write("direct.ani", Ani({testpages::Ico({png64}, 2)}));
    EXPECT_EQ(DirectThumbnail(modules.dll, 256), IcoutilsPage(modules.dll, "1", 256));
    EXPECT_EQ(DirectThumbnail(modules.bare, 300), IcoutilsPage(modules.dll, "1", 256));  // never scaled up
    EXPECT_EQ(DirectThumbnail(vista, 64), png64);
    EXPECT_EQ(DirectThumbnail(ani, 64), png64);
    for (const auto& [input, size] :
         {std::pair{modules.dll, 100}, std::pair{modules.dll, 48}, std::pair{vista, 32}, std::pair{vista, 48},
          std::pair{Write("direct-damaged.ico", IcoWithDamagedPng()), 32}, std::pair{Write("direct.png", png64), 64},
          std::pair{std::string("/no/such.ico"), 64}})
        EXPECT_FALSE(DirectThumbnail(input, size)) << input << " at " << size;
}

// The thumbnail replaces what is at its path only once it is whole, follows
// a link to its file and keeps that file's permissions, and says why when
// it cannot be written; no temporary file stays behind.
TEST(Thumbnailer, OutputFile) {
    const std::string folder = testpages::TempPath("output");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/taken");
    const Bytes png = testpages::Png(8, 8, 0xFF112233);
    const std::string kept = folder + "/kept.png", link = folder + "/link.png";
    tools::WriteFile(kept, Bytes(10, 1));
    std::filesystem::permissions(kept, std::filesystem::perms(0640));
    std::filesystem::create_symlink("kept.png", link);
    WriteThumbnail(link, png);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(tools::ReadFile(kept), png);
    EXPECT_EQ(std::filesystem::status(kept).permissions(), std::filesystem::perms(0640));

    struct Case {
        std::string path;
        std::string message;
    };
    for (const Case& c :
         {Case{folder + "/taken", "Cannot create file: " + folder + "/taken (Filename refers to a directory)"},
          Case{folder + "/none/x.png", "Cannot create file: " + folder + "/none/x.png (No such file or directory)"}}) {
        try {
            WriteThumbnail(c.path, png);
            ADD_FAILURE() << c.path;
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"kept.png", "link.png", "taken"}));
}

// The registry picks each file's importer; the thumbnailer names the same
// one without building it, by extension and, for names no importer claims,
// by content.
TEST(InputKind, AgreesWithTheRegistry) {
    FormatRegistry registry;
    registry.Init("", "");
    const auto kindOf = [](const Importer* importer, const std::string& ext) {
        if (importer == nullptr) return InputKind::Unsupported;
        const ImportCapabilities can = importer->Capabilities();
        if (can.libraries) return InputKind::Library;
        if (can.pictures && importer->GetFileName() == "GraphicsIO.ipl")
            return UpperCaseAscii(ext) == "ANI" ? InputKind::AnimatedCursor : InputKind::Picture;
        // The thumbnailer draws icon files; Apple icons, iconsets and themes get no thumbnail yet.
        // The icon importer reads animated cursors too; the thumbnailer shows their first frame.
        if (can.iconLists && importer->GetExtension() == "ICO")
            return UpperCaseAscii(ext) == "ANI" ? InputKind::AnimatedCursor : InputKind::IconFile;
        return InputKind::Unsupported;
    };
    for (int i = 0; i < registry.ImporterCount(); ++i) {
        Importer* importer = registry.GetImporter(i);
        std::vector<std::string> extensions = importer->Extensions;
        extensions.push_back(importer->GetExtension());
        for (const std::string& ext : extensions) {
            if (ext.empty()) continue;
            std::string lower = ext;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_EQ(KindOfExtension(ext), kindOf(registry.FindImporter(ext), ext)) << ext;
            EXPECT_EQ(KindOfExtension(lower), KindOfExtension(ext)) << lower;
        }
    }
    for (const char* unclaimed : {"", "TXT", "XYZ", "IC", "ICOX"}) {
        EXPECT_EQ(registry.FindImporter(unclaimed), nullptr) << unclaimed;
        EXPECT_EQ(KindOfExtension(unclaimed), InputKind::Unsupported) << unclaimed;
    }

    const SampleModules modules;
    const std::vector<std::string> files = {
        modules.bare,
        Write("setup.bin", tools::ReadFile(modules.dll)),
        Write("pointer", testpages::Ico({testpages::Solid(32, 32, 32, 1)}, 2)),
        Write("spinner.tmp", Ani({testpages::Ico({testpages::Solid(32, 32, 32, 1)}, 2)})),
        Write("photo", testpages::Png(20, 20, 0xFF102030)),
        Write("image.png", tools::ReadFile(modules.dll)),  // a claimed name wins over the content
        Write("README", Bytes(100, 'x')),
    };
    for (const std::string& file : files) {
        const std::string ext = registry.ImportExtension(file);
        EXPECT_EQ(KindOfInput(file), kindOf(registry.FindImporter(ext), ext)) << file;
    }
}

}  // namespace tavrin
