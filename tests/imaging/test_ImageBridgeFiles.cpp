// Real files through the bridge and KxGraph: every format of the table
// loads, the writable ones round-trip, and broken files fail cleanly.

#include "ImageFixtures.h"
#include "imaging/ImageBridge.h"
#include "platform/AsciiText.h"
#include "platform/FileSignature.h"
#include "platform/Messages.h"
#include "support/Failure.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <filesystem>
#include <map>

namespace tavrin {

using fixtures::MaxDiff;

namespace {

// A scratch folder for this test program, removed when it ends.
struct ScratchFolder {
    // The folder name carries the process id, so two test programs running at once never share a
    // folder or delete each other's fixtures.
    QString path = QDir::temp().filePath(QString("tavrin-imaging-%1").arg(QCoreApplication::applicationPid()));
    ScratchFolder() { QDir().mkpath(path); }
    ~ScratchFolder() { QDir(path).removeRecursively(); }
};

// The folder is a function-local static, built on the first call and removed by its destructor
// when the program ends. Every path in the tests is this string with a file name appended after
// its trailing slash.
std::string Dir() {
    static const ScratchFolder folder;
    return folder.path.toStdString() + "/";
}

// Each row of the parameter table: the fixture is written by converting a generated picture with
// the row's arguments, then loaded through BridgeBitmap and checked against that picture.
struct FormatCase {
    std::string file;               // name of the fixture in the test folder
    std::vector<std::string> args;  // convert arguments, the output prefix last
    // Picks the generated picture: Colour and Mono are 13 x 7, and Smooth is 32 x 24 with the
    // smooth pattern used for lossy formats such as JPEG.
    enum Source { Colour, Smooth, Mono } source;
    int tolerance;                          // largest channel difference accepted
    int expectWidth = 0, expectHeight = 0;  // when the format changes the size
};

// Maps a source kind to its picture. The trailing empty return keeps every path of the function
// returning a value.
QImage SourceOf(FormatCase::Source s) {
    switch (s) {
        case FormatCase::Colour:
            return fixtures::Pattern(13, 7);
        case FormatCase::Smooth:
            return fixtures::Pattern(32, 24, true);
        case FormatCase::Mono:
            return fixtures::Checker(13, 7);
    }
    return {};
}

// A stateless parameterised fixture: each TEST_P below runs once for every FormatCase in the
// instantiation.
class EveryFormat : public testing::TestWithParam<FormatCase> {};

}  // namespace

TEST_P(EveryFormat, LoadsWithItsSizeAndPixels) {
    const FormatCase& c = GetParam();
    const QImage source = SourceOf(c.source);
    const std::string path = Dir() + c.file;
    // Every argument but the last becomes a convert option, and the last is the output prefix. For
    // example, {"-quality", "95", "JPEG:"} gives the options {"-quality", "95"} and the prefix
    // "JPEG:". The table never has an empty args list.
    std::vector<std::string> args(c.args.begin(), c.args.end() - 1);
    std::string error;
    ASSERT_TRUE(fixtures::Convert(source, args, c.args.back(), path, error)) << error;
    BridgeBitmap b;
    b.LoadFromFile(path);
    ASSERT_FALSE(b.Empty());
    // A nonzero expected size means the format resamples the picture; only the PCD row sets one,
    // turning 32 x 24 into 768 x 512. Pixels cannot be compared then, so only the size is checked.
    if (c.expectWidth != 0) {
        EXPECT_EQ(b.Width(), c.expectWidth);
        EXPECT_EQ(b.Height(), c.expectHeight);
        return;
    }
    EXPECT_LE(MaxDiff(b.Image(), source), c.tolerance);
    // An opaque picture stays opaque (a BMP's palette bytes once came out as alpha).
    const QImage argb = b.Image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) ASSERT_EQ(qAlpha(argb.pixel(x, y)), 255) << x << "," << y;
}

namespace {

// What the first bytes of each fixture show: "" for the formats without a
// signature of their own, or whose mark lies far into the file.
// ImageMagick writes its cursors with the icon type in the header.
std::string SignatureOf(const std::string& file) {
    // Fixtures missing from this table, such as a.tga, a.jbg, a.pcd, a.pict and a.xbm, map to the
    // empty string below.
    static const std::map<std::string, std::string> signatures = {
        {"a.bmp", "BMP"},  {"a.dib", "BMP"}, {"a.bw", "SGI"},  {"a.cur", "ICO"}, {"a.gif", "GIF"}, {"a.ico", "ICO"},
        {"a.jpeg", "JPG"}, {"a.pcx", "PCX"}, {"a.pbm", "PBM"}, {"a.pgm", "PBM"}, {"a.ppm", "PBM"}, {"a.png", "PNG"},
        {"a.psd", "PSD"},  {"a.ras", "RAS"}, {"a.sgi", "SGI"}, {"a.rgb", "SGI"}, {"a.tif", "TIF"}, {"a.xpm", "XPM"}};
    const auto found = signatures.find(file);
    return found == signatures.end() ? std::string() : found->second;
}

}  // namespace

// A copy without extension loads as its content shows, the same as the
// named file; one without a signature is not guessed.
TEST_P(EveryFormat, WithoutExtensionLoadsByItsContent) {
    // The fixture is written again here rather than reused from the other test, so the result does
    // not depend on which test runs first.
    const FormatCase& c = GetParam();
    const std::string named = Dir() + c.file;
    std::vector<std::string> args(c.args.begin(), c.args.end() - 1);
    std::string error;
    ASSERT_TRUE(fixtures::Convert(SourceOf(c.source), args, c.args.back(), named, error)) << error;
    // The copy's name keeps no extension for the loader to go by: "a.jpeg" becomes
    // "content-of-a-jpeg".
    std::string bareName = "content-of-" + c.file;
    std::replace(bareName.begin(), bareName.end(), '.', '-');
    const std::string bare = Dir() + bareName;
    // Overwriting lets a repeated run in the same process copy over the file it left before.
    std::filesystem::copy_file(named, bare, std::filesystem::copy_options::overwrite_existing);

    EXPECT_EQ(FileSignatureExtension(bare), SignatureOf(c.file));
    BridgeBitmap byName, byContent;
    // The named file is loaded in both branches, so a format without a signature must still load
    // by its extension.
    byName.LoadFromFile(named);
    // Without a signature, loading by content must fail with the not-supported message rather than
    // guess a format.
    if (SignatureOf(c.file).empty()) {
        EXPECT_EQ(FailureOf([&] { byContent.LoadFromFile(bare); }), msg::kNotSupportFileType);
        return;
    }
    byContent.LoadFromFile(bare);
    ASSERT_FALSE(byContent.Empty());
    // Equal pictures and equal sub-image counts show that the content path picked the same loader
    // as the extension path.
    EXPECT_EQ(byContent.Image(), byName.Image());
    EXPECT_EQ(byContent.SubImages.Count(), byName.SubImages.Count());
}

// Tolerances are 0 for lossless formats, 4 for GIF and XPM (palette reduction) and 24 for JPEG.
// The name generator turns "a.bmp" into "a_bmp", because test names may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bridge, EveryFormat,
    testing::Values(
        FormatCase{"a.bmp", {"BMP3:"}, FormatCase::Colour, 0}, FormatCase{"a.dib", {"BMP:"}, FormatCase::Colour, 0},
        FormatCase{"a.bw", {"-colorspace", "gray", "SGI:"}, FormatCase::Mono, 0},
        FormatCase{"a.cur", {"CUR:"}, FormatCase::Colour, 0}, FormatCase{"a.gif", {"GIF:"}, FormatCase::Colour, 4},
        FormatCase{"a.ico", {"ICO:"}, FormatCase::Colour, 0},
        FormatCase{"a.jbg", {"-monochrome", "JBIG:"}, FormatCase::Mono, 0},
        FormatCase{"a.jpeg", {"-quality", "95", "JPEG:"}, FormatCase::Smooth, 24},
        FormatCase{"a.pcd", {"PCD:"}, FormatCase::Smooth, 0, 768, 512},
        FormatCase{"a.pict", {"PICT:"}, FormatCase::Colour, 0}, FormatCase{"a.pcx", {"PCX:"}, FormatCase::Colour, 0},
        FormatCase{"a.pbm", {"PBM:"}, FormatCase::Mono, 0},
        FormatCase{"a.pgm", {"-colorspace", "gray", "PGM:"}, FormatCase::Mono, 0},
        FormatCase{"a.ppm", {"PPM:"}, FormatCase::Colour, 0}, FormatCase{"a.png", {"PNG:"}, FormatCase::Colour, 0},
        FormatCase{"a.psd", {"PSD:"}, FormatCase::Colour, 0}, FormatCase{"a.ras", {"SUN:"}, FormatCase::Colour, 0},
        FormatCase{"a.sgi", {"SGI:"}, FormatCase::Colour, 0}, FormatCase{"a.rgb", {"SGI:"}, FormatCase::Colour, 0},
        FormatCase{"a.tga", {"TGA:"}, FormatCase::Colour, 0}, FormatCase{"a.tif", {"TIFF:"}, FormatCase::Colour, 0},
        FormatCase{"a.xbm", {"XBM:"}, FormatCase::Mono, 0}, FormatCase{"a.xpm", {"XPM:"}, FormatCase::Colour, 4}),
    [](const testing::TestParamInfo<FormatCase>& param) {
        std::string name = param.param.file;
        for (char& ch : name)
            if (ch == '.') ch = '_';
        return name;
    });

// Both metafiles come from fixtures that paint one green fill. The loader must render them at
// their own frame, about 40 x 30 pixels; the margin of 1 allows for rounding when the frame is
// turned into pixels.
TEST(ImageBridgeFiles, MetafilesRenderAtTheirOwnSize) {
    const QRgb green = qRgb(0, 160, 0);
    for (const auto& [name, bytes] : {std::pair{std::string("solid.wmf"), fixtures::SolidWmf(green)},
                                      std::pair{std::string("solid.emf"), fixtures::SolidEmf(green)}}) {
        SCOPED_TRACE(name);
        tools::WriteFile(Dir() + name, bytes);
        BridgeBitmap b;
        b.LoadFromFile(Dir() + name);
        ASSERT_FALSE(b.Empty());
        EXPECT_NEAR(b.Width(), 40, 1);
        EXPECT_NEAR(b.Height(), 30, 1);
        // The fill colour is checked at the centre, with 8 per channel allowed for rendering
        // differences.
        const QRgb centre = b.Image().pixel(b.Width() / 2, b.Height() / 2);
        EXPECT_NEAR(qRed(centre), 0, 8);
        EXPECT_NEAR(qGreen(centre), 160, 8);
        EXPECT_NEAR(qBlue(centre), 0, 8);
    }
}

// Three frames (red, green, blue), the play sequence {2, 0, 1, 0} and the rates {5, 6, 7, 8}. The
// bitmap itself holds frame 0, and the sub-images hold frames 1 and 2 in file order. The play
// order keeps frame indexes, not sub-image indexes.
TEST(ImageBridgeFiles, AnimatedCursorFramesAndPlayOrder) {
    const Bytes red = testpages::Ico({testpages::Solid(16, 16, 32, 0xFFFF0000)}, 2);
    const Bytes green = testpages::Ico({testpages::Solid(16, 16, 32, 0xFF00FF00)}, 2);
    // The blue frame's icon has a second 32 x 32 page, yet the count below stays at two. So each
    // frame contributes one picture, not one per icon page.
    const Bytes blue = testpages::Ico({testpages::Solid(16, 16, 32, 0xFF0000FF), testpages::Solid(32, 32, 8, 1)}, 2);
    tools::WriteFile(Dir() + "spin.ani", fixtures::Ani({red, green, blue}, {2, 0, 1, 0}, {5, 6, 7, 8}));
    BridgeBitmap b;
    b.LoadFromFile(Dir() + "spin.ani");
    ASSERT_FALSE(b.Empty());
    // Masking with 0xFFFFFF drops the alpha byte, so only the colour is compared.
    EXPECT_EQ(b.Image().pixel(3, 3) & 0xFFFFFF, 0xFF0000u);
    ASSERT_EQ(b.SubImages.Count(), 2);
    EXPECT_EQ(b.SubImages[0].Frame->Image().pixel(3, 3) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(b.SubImages[1].Frame->Image().pixel(3, 3) & 0xFFFFFF, 0x0000FFu);
    ASSERT_EQ(b.PlayOrder.Count(), 4);
    EXPECT_EQ(b.PlayOrder[0], 2u);
    EXPECT_EQ(b.PlayOrder[3], 0u);
    // Each frame keeps the rate of its first step.
    EXPECT_EQ(b.SubImages[1].Values[0], 5u);
    EXPECT_EQ(b.SubImages[0].Values[0], 7u);
}

// The first icon page (16 x 16, 32 bits) becomes the bitmap, and the second page (32 x 32, 24
// bits) becomes the single sub-image.
TEST(ImageBridgeFiles, IconPagesBecomeSubImages) {
    tools::WriteFile(Dir() + "two.ico", testpages::Ico({testpages::Solid(16, 16, 32, 0xFF112233),
                                                        testpages::Solid(32, 32, 24, 0xFF445566)}));
    BridgeBitmap b;
    b.LoadFromFile(Dir() + "two.ico");
    ASSERT_FALSE(b.Empty());
    EXPECT_EQ(b.Width(), 16);
    ASSERT_EQ(b.SubImages.Count(), 1);
    EXPECT_EQ(b.SubImages[0].Frame->Width(), 32);
    EXPECT_EQ(b.SubImages[0].Frame->Image().pixel(0, 0) & 0xFFFFFF, 0x445566u);
}

TEST(ImageBridgeFiles, GifOfThreeFramesCountsThreeImages) {
    const std::string path = Dir() + "three.gif";
    // ImageMagick writes three 8 x 6 frames with a delay of 20 hundredths of a second each.
    // xc:lime is pure green, 0x00FF00.
    const tools::Result r =
        tools::Run("convert", {"-delay", "20", "-size", "8x6", "xc:red", "xc:lime", "xc:blue", "GIF:" + path});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    BridgeBitmap b;
    b.LoadFromFile(path);
    ASSERT_FALSE(b.Empty());
    // The first frame is the bitmap itself, so three frames give two sub-images: green at index 0
    // and blue at index 1.
    ASSERT_EQ(b.SubImages.Count() + 1, 3);
    EXPECT_EQ(b.Image().pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(b.SubImages[1].Frame->Image().pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(b.SubImages[0].Values[0], 20u);  // delay in 1/100 s
}

namespace {

// The picture of a bridge bitmap at the depth its writer wants.
void Prepare(BridgeBitmap& b, const QImage& image, BitDepth format) {
    // The depth is set before the picture is assigned, and the tests read Image() afterwards as
    // the picture already reduced to that depth.
    b.SetDepth(format);
    b.Assign(image);
}

// One save-and-load case: ext is passed to SaveToImageFile and also names the file, mono selects
// the two-colour checker, and tolerance bounds the largest channel difference.
struct RoundTrip {
    std::string ext;
    BitDepth format;
    bool mono;
    int tolerance;
};

}  // namespace

// Every writable format: saved by the bridge, loaded back by the bridge.
TEST(ImageBridgeFiles, WritableFormatsRoundTrip) {
    // Some extensions appear at two depths (BMP, PNG, RLE). The file name carries the bit count,
    // so those cases never overwrite each other.
    const std::vector<RoundTrip> cases = {
        {"BMP", BitDepth::Bits24, false, 0}, {"BMP", BitDepth::Bits32, false, 0}, {"JPG", BitDepth::Bits24, false, 24},
        {"PCX", BitDepth::Bits24, false, 0}, {"PIC", BitDepth::Bits24, false, 0}, {"PIX", BitDepth::Bits24, false, 0},
        {"PPM", BitDepth::Bits24, false, 0}, {"PNG", BitDepth::Bits24, false, 0}, {"PNG", BitDepth::Bits4, false, 0},
        {"RAS", BitDepth::Bits24, false, 0}, {"RLA", BitDepth::Bits24, false, 0}, {"RLE", BitDepth::Bits24, false, 0},
        {"RLE", BitDepth::Bits8, false, 0},  {"SGI", BitDepth::Bits24, false, 0}, {"TGA", BitDepth::Bits32, false, 0},
        {"TIF", BitDepth::Bits24, false, 0}, {"XBM", BitDepth::Bits1, true, 0},   {"XPM", BitDepth::Bits8, false, 0},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.ext + " at " + std::to_string(BitCountOf(c.format)) + " bits");
        // XBM holds only one bit per pixel, so it gets the checker. JPG gets the smooth pattern so
        // that its lossy error stays within 24.
        const QImage source = c.mono           ? fixtures::Checker(13, 7)
                              : c.ext == "JPG" ? fixtures::Pattern(32, 24, true)
                                               : fixtures::Pattern(13, 7);
        BridgeBitmap out;
        Prepare(out, source, c.format);
        // Comparing against the reduced picture judges the writer and reader alone. For example, a
        // 4-bit PNG is measured against its own reduced palette, not against the full-colour
        // source.
        const QImage expected = out.Image();  // after reduction to the depth
        const std::string path = Dir() + "round-" + std::to_string(BitCountOf(c.format)) + "." + c.ext;
        out.SaveToImageFile(c.ext, path);
        BridgeBitmap in;
        in.LoadFromFile(path);
        ASSERT_FALSE(in.Empty());
        EXPECT_LE(MaxDiff(in.Image(), expected), c.tolerance);
    }
}

// ImageMagick 6.9's RLA reader returns no image even for well-formed files,
// so our RLA files are checked by the round trip above only.
TEST(ImageBridgeFiles, OurPixAndRleFilesReadBackInImageMagick) {
    // The bridge writes PIX and RLE files, and ImageMagick's convert must read them to the same
    // pixels.
    const QImage source = fixtures::Pattern(13, 7);
    for (const auto& [ext, format] :
         {std::pair{std::string("PIX"), BitDepth::Bits24}, std::pair{std::string("RLE"), BitDepth::Bits24},
          std::pair{std::string("RLE"), BitDepth::Bits8}}) {
        SCOPED_TRACE(ext + " " + std::to_string(BitCountOf(format)));
        BridgeBitmap b;
        Prepare(b, source, format);
        const QImage expected = b.Image().convertToFormat(QImage::Format_RGB888);
        const std::string path = Dir() + "oracle-" + std::to_string(BitCountOf(format)) + "." + ext;
        b.SaveToImageFile(ext, path);
        // "[0]" selects the first image, and "-depth 8 RGB:-" writes raw 8-bit RGB to standard
        // output: 13 x 7 x 3 = 273 bytes with no row padding.
        const tools::Result r = tools::Run("convert", {ext + ":" + path + "[0]", "-depth", "8", "RGB:-"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.out.size(), size_t(13 * 7 * 3));
        // This QImage constructor wraps r.out's buffer without copying it, with 39 bytes per line.
        // The buffer lives until the end of the loop body, past the comparison.
        const QImage theirs(r.out.data(), 13, 7, 13 * 3, QImage::Format_RGB888);
        EXPECT_EQ(MaxDiff(theirs, expected), 0);
    }
}

// Metafiles and the files of our own PIC and RLE writers, without
// extension; an extension that names a format keeps its loader whatever
// the content.
TEST(ImageBridgeFiles, MetafilesAndOurOwnFilesLoadByTheirContent) {
    BridgeBitmap picture;
    Prepare(picture, fixtures::Pattern(13, 7), BitDepth::Bits24);
    picture.SaveToImageFile("PIC", Dir() + "ours.pic");
    picture.SaveToImageFile("RLE", Dir() + "ours.rle");
    tools::WriteFile(Dir() + "ours.wmf", fixtures::SolidWmf(qRgb(0, 160, 0)));
    tools::WriteFile(Dir() + "ours.emf", fixtures::SolidEmf(qRgb(0, 160, 0)));
    // Each file is copied to a name without an extension. The signature check must then name the
    // format from the bytes alone, for example "PIC" for the copy of ours.pic.
    for (const std::string ext : {"pic", "rle", "wmf", "emf"}) {
        SCOPED_TRACE(ext);
        const std::string bare = Dir() + "ours-" + ext;
        std::filesystem::copy_file(Dir() + "ours." + ext, bare, std::filesystem::copy_options::overwrite_existing);
        EXPECT_EQ(FileSignatureExtension(bare), UpperCaseAscii(ext));
        BridgeBitmap byName, byContent;
        byName.LoadFromFile(Dir() + "ours." + ext);
        byContent.LoadFromFile(bare);
        ASSERT_FALSE(byContent.Empty());
        EXPECT_EQ(byContent.Image(), byName.Image());
    }

    // FindLoader shows the order of choice. An extensionless name is resolved by content, giving
    // the PIC loader. A ".jpg" name gets the JPEG loader even though its bytes are PIC. A file
    // that does not exist, under an unrecognised extension, gives no loader.
    BridgeBitmap b;
    EXPECT_EQ(b.FindLoader(Dir() + "ours-pic"), pics_load_image);
    std::filesystem::copy_file(Dir() + "ours.pic", Dir() + "ours-pic.jpg",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(b.FindLoader(Dir() + "ours-pic.jpg"), jpeg_load_image);
    EXPECT_EQ(b.FindLoader(Dir() + "ours-pic.dat"), nullptr);  // no such file: nothing to look at
}

TEST(ImageBridgeFiles, SavesPngAndJpegWithTheQualityOption) {
    BridgeBitmap b;
    Prepare(b, fixtures::Pattern(32, 24, true), BitDepth::Bits24);
    // The quality applies to the JPEG save and is read back by identify's %Q.
    b.JpegQuality = 42;
    b.SaveToImageFile("PNG", Dir() + "saved.png");
    // The format is given here as ".jpg", with a leading dot and in lower case, and the file must
    // still come out as JPEG.
    b.SaveToImageFile(".jpg", Dir() + "saved.jpg");
    // identify's format "%m %w %h" prints the coder name, the width and the height, with no
    // trailing newline.
    const tools::Result png = tools::Run("identify", {"-format", "%m %w %h", Dir() + "saved.png"});
    EXPECT_EQ(std::string(png.out.begin(), png.out.end()), "PNG 32 24");
    const tools::Result jpg = tools::Run("identify", {"-format", "%m %w %h %Q", Dir() + "saved.jpg"});
    EXPECT_EQ(std::string(jpg.out.begin(), jpg.out.end()), "JPEG 32 24 42");
}

// A picture for pages of at most largestPage: a JPEG decoded at a reduced
// scale that keeps twice the page, other formats whole.
TEST(ImageBridgeFiles, LargestPageReducesOnlyWhatTheCodecCanDecodeSmaller) {
    const QImage picture = fixtures::Pattern(1600, 1200, true);
    std::string error;
    ASSERT_TRUE(fixtures::Convert(picture, {}, "JPEG:", Dir() + "big.jpeg", error)) << error;
    ASSERT_TRUE(fixtures::Convert(picture, {}, "PNG:", Dir() + "big.png", error)) << error;
    // The target is twice the page. For a 128 x 128 page that is 256: an eighth of 1600 x 1200 is
    // 200 x 150, below 256, so a quarter (400 x 300) is used. For 64 x 64 the target is 128, and
    // 200 x 150 meets it. An empty QSize asks for no reduction, and PNG is never reduced.
    const struct {
        const char* file;
        QSize largestPage;
        QSize expected;
    } cases[] = {
        {"big.jpeg", QSize(128, 128), QSize(400, 300)},  // a quarter: an eighth would be below 256
        {"big.jpeg", QSize(64, 64), QSize(200, 150)},    // an eighth
        {"big.jpeg", QSize(), QSize(1600, 1200)},
        {"big.png", QSize(64, 64), QSize(1600, 1200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.largestPage.width()));
        BridgeBitmap b;
        b.LoadFromFile(Dir() + c.file, c.largestPage);
        ASSERT_FALSE(b.Empty());
        EXPECT_EQ(QSize(b.Width(), b.Height()), c.expected);
        // The same picture, whatever its scale.
        EXPECT_LE(MaxDiff(b.Image().scaled(16, 12), picture.scaled(16, 12)), 12);
    }
    // A damaged JPEG fails as it does whole.
    Bytes cut = tools::ReadFile(Dir() + "big.jpeg");
    // 150 bytes of the JPEG leave its start but not its image data. The reduced decode must then
    // report exactly the failure of a whole decode and leave the bitmap empty.
    cut.resize(150);
    tools::WriteFile(Dir() + "cut.jpg", cut);
    BridgeBitmap whole, reduced;
    const std::string wholeFailure = FailureOf([&] { whole.LoadFromFile(Dir() + "cut.jpg"); });
    EXPECT_EQ(FailureOf([&] { reduced.LoadFromFile(Dir() + "cut.jpg", QSize(128, 128)); }), wholeFailure);
    EXPECT_NE(wholeFailure, "");
    EXPECT_TRUE(reduced.Empty());
}

TEST(ImageBridgeFiles, PnmAndTiffOptionsChooseTheEncoding) {
    BridgeBitmap b;
    Prepare(b, fixtures::Pattern(4, 3), BitDepth::Bits24);
    // The PNM stored type decides the magic number. 0 writes P3 (text) and 1 writes P6 (binary),
    // seen in the second byte of each file.
    b.PnmStoredType = 0;
    b.SaveToImageFile("PPM", Dir() + "text.ppm");
    b.PnmStoredType = 1;
    b.SaveToImageFile("PPM", Dir() + "binary.ppm");
    EXPECT_EQ(tools::ReadFile(Dir() + "text.ppm")[1], '3');
    EXPECT_EQ(tools::ReadFile(Dir() + "binary.ppm")[1], '6');
    // A TiffCompress value of 1 must produce JPEG compression, as identify's %C reports it.
    b.TiffCompress = 1;
    b.SaveToImageFile("TIF", Dir() + "jpeg.tif");
    const tools::Result r = tools::Run("identify", {"-format", "%C", Dir() + "jpeg.tif"});
    EXPECT_EQ(std::string(r.out.begin(), r.out.end()), "JPEG");
}

namespace {

// bytes is a function, so each broken file is built only when its case runs, inside that case's
// trace.
struct BrokenCase {
    std::string name;
    std::function<Bytes()> bytes;
    std::string message;  // empty: either "bad image" or "not image file", as the decoder judges
};

// EXPECT is used instead of ASSERT because GoogleTest's ASSERT macros can only be used in
// functions returning void.
Bytes FileOf(const std::string& name, const QImage& image, const std::string& prefix) {
    std::string error;
    EXPECT_TRUE(fixtures::Convert(image, {}, prefix, Dir() + "src-" + name, error)) << error;
    return tools::ReadFile(Dir() + "src-" + name);
}

// Cut keeps at most keep bytes. A file shorter than keep is returned whole.
Bytes Cut(Bytes b, size_t keep) {
    b.resize(std::min(keep, b.size()));
    return b;
}

// The red value is the index and the green value is 255 minus it, so all 256 colours differ. For
// example, index 10 gives (10, 245, 70).
QRgb PaletteColour(int i) { return qRgb(i, 255 - i, (i * 7) & 255); }

// A 4 x 2 BMP of 8 bits whose 256 palette entries all differ, with an info
// header of headerSize bytes: 12 (OS/2 1.x, 3-byte palette entries), 40
// (Windows) or 16 to 64 (OS/2 2.x, 4-byte entries). Top row: indexes 0 to 3;
// bottom row: 10, 20, 30, 40.
Bytes PaletteBmp(uint32_t headerSize, uint32_t compression = 0) {
    // An OS/2 1.x header of 12 bytes holds 16-bit width, height, planes and bit count (4, 2, 1 and
    // 8), and its palette entries are three bytes long.
    const bool core = headerSize == 12;
    Bytes info;
    PutU32(info, headerSize);
    if (core) {
        for (uint16_t v : {4, 2, 1, 8}) PutU16(info, v);
    } else {
        // Longer headers hold 32-bit width and height. A positive height of 2 stores the rows
        // bottom up. The compression field is written only when the header reaches 20 bytes, and
        // the rest is zero-filled: a 16-byte header ends right after the bit count.
        PutU32(info, 4);
        PutU32(info, 2);
        PutU16(info, 1);
        PutU16(info, 8);
        if (headerSize >= 20) PutU32(info, compression);
        info.resize(headerSize, 0);
    }
    for (int i = 0; i < 256; ++i) {
        // Palette entries are stored blue, green, red, followed by a zero fourth byte except in
        // the 12-byte form.
        for (int channel : {qBlue(PaletteColour(i)), qGreen(PaletteColour(i)), qRed(PaletteColour(i))})
            PutU8(info, static_cast<uint8_t>(channel));
        if (!core) PutU8(info, 0);
    }
    const Bytes pixels = {10, 20, 30, 40, 0, 1, 2, 3};  // bottom row first
    Bytes bmp{'B', 'M'};
    // The file header holds bfSize = 14 + info + pixels, a zero reserved word, and the pixel
    // offset 14 + info. With a 40-byte header, info is 40 + 1024 = 1064, so the offset is 1078 and
    // bfSize is 1086. Rows are 4 bytes long and need no padding.
    PutU32(bmp, static_cast<uint32_t>(14 + info.size() + pixels.size()));
    PutU32(bmp, 0);
    PutU32(bmp, static_cast<uint32_t>(14 + info.size()));
    bmp.insert(bmp.end(), info.begin(), info.end());
    bmp.insert(bmp.end(), pixels.begin(), pixels.end());
    return bmp;
}

// Only the 32-bit size field at byte 2 is replaced, so the pixel offset and the pixels still
// match.
Bytes WithBfSize(Bytes bmp, uint32_t size) {
    PutU32At(&bmp[2], size);
    return bmp;
}

}  // namespace

// BMPs other programs write, read as Pillow reads them: OS/2 headers with
// their palettes, and a bfSize that is not the file's length (other readers
// ignore it; the pixels are all there).
TEST(ImageBridgeFiles, BmpsOtherProgramsWriteLoadAsPillowReadsThem) {
    const Bytes windows = PaletteBmp(40);
    struct File {
        std::string name;
        Bytes bytes;
        bool pillowReadsIt;  // Pillow knows OS/2 2.x headers only in their full 64 bytes
    };
    const std::vector<File> files = {
        {"os2-core.bmp", PaletteBmp(12), true},
        {"os2-v2.bmp", PaletteBmp(64), true},
        {"os2-v2-short.bmp", PaletteBmp(16), false},
        {"bfsize-one-more.bmp", WithBfSize(windows, static_cast<uint32_t>(windows.size() + 1)), true},
        {"bfsize-absurd.bmp", WithBfSize(windows, 0xFFFFFFF0), true},
    };
    // The colours of the pixels, top row first, as 0xRRGGBB numbers.
    std::string expected;
    // The string is built in the same form the Python script prints: a space before each decimal
    // 0xRRGGBB value, top row first.
    for (int i : {0, 1, 2, 3, 10, 20, 30, 40}) expected += " " + std::to_string(PaletteColour(i) & 0xFFFFFF);
    // One Python run reads every file Pillow supports and prints one line per file. The expected
    // output gains one line for each file added.
    std::vector<std::string> pillow = {
        "-c",
        "import sys\nfrom PIL import Image\nfor f in sys.argv[1:]:\n"
        "    print(''.join(' %d' % (r << 16 | g << 8 | b) for r, g, b in Image.open(f).convert('RGB').getdata()))"};
    std::string pillowExpected;
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        tools::WriteFile(Dir() + f.name, f.bytes);
        if (f.pillowReadsIt) {
            pillow.push_back(Dir() + f.name);
            pillowExpected += expected + "\n";
        }
        BridgeBitmap b;
        b.LoadFromFile(Dir() + f.name);
        ASSERT_FALSE(b.Empty());
        std::string ours;
        // Our pixels are gathered in the same order and form as the expected string, top row
        // first.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) ours += " " + std::to_string(b.Image().pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(ours, expected);
    }
    // Pillow runs once after the loop, on every file it was given.
    const tools::Result read = tools::Run("/usr/bin/python3", pillow);
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(std::string(read.out.begin(), read.out.end()), pillowExpected);
}

TEST(ImageBridgeFiles, TruncatedAndLyingFilesFailWithTheBridgesMessage) {
    const QImage image = fixtures::Pattern(40, 30);
    // A case with an empty message accepts either generic failure. A BMP3 picture of 40 x 30 needs
    // 54 + 3600 bytes, so cutting it to 1000 leaves rows missing.
    const std::vector<BrokenCase> cases = {
        {"cut.png", [&] { return Cut(FileOf("p.png", image, "PNG:"), 100); }, ""},
        {"cut.bmp", [&] { return Cut(FileOf("b.bmp", image, "BMP3:"), 1000); },
         "The BMP file is truncated: pixel rows are missing."},
        {"cut.gif", [&] { return Cut(FileOf("g.gif", image, "GIF:"), 40); }, ""},
        {"cut.tga", [&] { return Cut(FileOf("t.tga", image, "TGA:"), 300); }, ""},
        {"cut.ico", [&] { return Cut(testpages::Ico({testpages::Solid(32, 32, 32, 1)}), 500); },
         "The icon image is truncated."},
        {"png-named.jpg", [&] { return FileOf("n.png", image, "PNG:"); }, ""},
        {"text.tga",
         [] {
             // Five text bytes under a .tga name: the extension keeps the TGA loader, which must
             // reject them.
             return Bytes{'h', 'e', 'l', 'l', 'o'};
         },
         ""},
        {"empty.png", [] { return Bytes{}; }, "The file is not image file."},
        {"bad-seq.ani",
         [] {
             const Bytes frame = testpages::Ico({testpages::Solid(16, 16, 32, 0xFFFF0000)}, 2);
             // The single frame is index 0, and the sequence's second step names frame 5, which
             // the file does not have.
             return fixtures::Ani({frame}, {0, 5}, {});
         },
         "The file is bad image."},
        {"cut.ani",
         [] {
             const Bytes frame = testpages::Ico({testpages::Solid(16, 16, 32, 0xFFFF0000)}, 2);
             return Cut(fixtures::Ani({frame, frame}, {}, {}), 600);
         },
         "The file is bad image."},
        {"riff.ani", [] { return Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'C', 'O', 'N'}; },
         "The file is not image file."},
        {"huge.bmp",
         [] {
             // A BMP header claiming 100000 x 100000 pixels, and no pixels.
             Bytes b{'B', 'M'};
             // Header words in order: bfSize, reserved, the offset 54 and the info size 40, then
             // width and height. Planes 1 and 24 bits follow, and then six zero words complete the
             // 40-byte info header. The file ends there, so the failure must be reported as
             // truncation, not an attempt to read 100000 x 100000 pixels.
             for (uint32_t v : {0u, 0u, 54u, 40u, 100000u, 100000u}) PutU32(b, v);
             PutU16(b, 1);
             PutU16(b, 24);
             for (int i = 0; i < 6; ++i) PutU32(b, 0);
             return b;
         },
         "The BMP file is truncated: pixel rows are missing."},
        {"huffman.bmp", [] { return PaletteBmp(64, 3); },
         "OS/2 BMPs compressed with Huffman 1D or RLE24 are not supported."},
    };
    // Each case loads into a new bitmap, which must still be empty after the failure.
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        tools::WriteFile(Dir() + c.name, c.bytes());
        BridgeBitmap b;
        const std::string failure = FailureOf([&] { b.LoadFromFile(Dir() + c.name); });
        EXPECT_TRUE(b.Empty());
        if (c.message.empty())
            EXPECT_TRUE(failure == "The file is bad image." || failure == "The file is not image file.") << failure;
        else
            EXPECT_EQ(failure, c.message);
    }
}

// Run by CTest with MAGICK_CONFIGURE_PATH pointing at a policy that blocks
// the PCX coder; skipped otherwise.
TEST(ImageBridgePolicy, AFormatBlockedByPolicyIsNotSupported) {
    if (qEnvironmentVariableIsEmpty("MAGICK_CONFIGURE_PATH")) GTEST_SKIP() << "needs the blocking policy";
    const std::string path = Dir() + "blocked.pcx";
    // The file gets BMP bytes under a .pcx name, so the extension selects the PCX coder that the
    // policy blocks.
    const tools::Result r = tools::Run("convert", {"-size", "4x4", "xc:red", "BMP:" + path});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    BridgeBitmap b;
    // BMP bytes: the blocked PCX reader never looks at them.
    EXPECT_EQ(FailureOf([&] { b.LoadFromFile(path); }), "Not support this file type.");
    EXPECT_TRUE(b.Empty());
    // Saving under the blocked format is refused with the same message.
    Prepare(b, fixtures::Pattern(4, 4), BitDepth::Bits24);
    EXPECT_EQ(FailureOf([&] { b.SaveToImageFile("PCX", path); }), "Not support this file type.");
}

// Paletted files must load at an indexed depth that fits their colours: the 3 x 2 GIF at 4 bits,
// the 13 x 7 GIF at 8 bits and the checker BMP at 4 bits. The JPEG, whose format stores no
// palette, stays at 24 bits.
TEST(ImageBridgeFiles, IndexedFilesKeepAnIndexedDepth) {
    struct Case {
        std::string file;
        QImage image;
        std::string prefix;
        BitDepth format;
    };
    const std::vector<Case> cases = {
        {"few.gif", fixtures::Pattern(3, 2), "GIF:", BitDepth::Bits4},
        {"many.gif", fixtures::Pattern(13, 7), "GIF:", BitDepth::Bits8},
        {"mono.bmp", fixtures::Checker(13, 7), "BMP3:", BitDepth::Bits4},
        {"true.jpg", fixtures::Pattern(32, 24, true), "JPEG:", BitDepth::Bits24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        // "-type palette" asks ImageMagick to write each file with a palette where the format
        // allows one.
        ASSERT_TRUE(fixtures::Convert(c.image, {"-type", "palette"}, c.prefix, Dir() + c.file, error)) << error;
        BridgeBitmap b;
        b.LoadFromFile(Dir() + c.file);
        ASSERT_FALSE(b.Empty());
        EXPECT_EQ(b.Depth(), c.format);
        // JPEG is lossy and keeps the wider tolerance of 24, while the paletted files allow 4 for
        // colour reduction.
        EXPECT_LE(MaxDiff(b.Image(), c.image), c.prefix == "JPEG:" ? 24 : 4);
    }
}

}  // namespace tavrin
