// tavrin-thumbnailer as file managers run it: each kind of file it shows,
// the page it picks, transparency, and malformed files that give nothing.

#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "thumbnailer/Thumbnail.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QImage>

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
    return testpages::Ico({testpages::Solid(16, 16, 32, 0xFF00FF00u), testpages::Dib(side, side, 24, {}, pixels, mask)});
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
    for (uint32_t v : {36u, static_cast<uint32_t>(frames.size()), static_cast<uint32_t>(frames.size()), 0u, 0u, 0u, 0u,
                       10u, 1u})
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

// A DLL whose first icon group is an NSIS icon, built by windres and ld.
std::string BuildDll(const std::string& icon) {
    const std::string rc = testpages::TempPath("thumb.rc"), res = testpages::TempPath("thumb.res"),
                      dll = testpages::TempPath("thumb.dll");
    std::ofstream(rc) << "1 ICON \"" << kNsisIcons << icon << "\"\n";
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
    ASSERT_TRUE(writer.SaveToFile(icl, list)) << writer.LastError;

    const std::string ani = Write("busy.ani", Ani({testpages::Ico({testpages::Solid(32, 32, 32, 0xFF778899u)}, 2),
                                                   testpages::Ico({testpages::Solid(32, 32, 32, 0xFF000000u)}, 2)}));
    struct Case {
        std::string input;
        QRgb centre;
    };
    for (const Case& c : {Case{cur, 0xFF0000FFu}, Case{icl, 0xFF112233u}, Case{ani, 0xFF778899u}}) {
        const std::string out = c.input + ".png";
        const auto r = Thumbnail(c.input, out, 32);
        ASSERT_EQ(r.exitCode, 0) << c.input << r.err;
        EXPECT_EQ(ReadPng(out).pixel(16, 16), c.centre) << c.input;
    }

    const std::string dll = BuildDll("nsis3-install.ico"), out = testpages::TempPath("dll.png");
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
    ASSERT_TRUE(writer.SaveToFile(icl, list)) << writer.LastError;
    // The cursor's own 16 x 16 page shows at 16, not its first page scaled down.
    const std::string ani = Write("spin.ani", Ani({testpages::Ico(
                                                      {testpages::Solid(32, 32, 32, 0xFF000000u),
                                                       testpages::Solid(16, 16, 32, 0xFF778899u)},
                                                      2)}));
    for (const auto& [named, bare, centre] : {std::tuple{icl, std::string("library"), 0xFF224466u},
                                              std::tuple{ani, std::string("spin"), 0xFF778899u}}) {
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
}

}  // namespace tavrin
