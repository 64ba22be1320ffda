// Apple icon files, iconsets and icon themes read back: what our exporters
// write reads back as the same icons, libicns (icns2png) decodes the same
// pixels from files png2icns and we made, each element kind decodes, and
// damaged files and trees fail or lose only their damaged part.

#include "plugins/DesktopIconPages.h"
#include "plugins/FormatRegistry.h"
#include "plugins/IcnsFormat.h"
#include "plugins/IcnsReader.h"
#include "plugins/IconThemeFormat.h"
#include "plugins/IconsetFormat.h"
#include "platform/Messages.h"

#include "PluginTestSupport.h"
#include "support/ItemCalls.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace tavrin {

namespace fs = std::filesystem;
using testpages::Png;

namespace {

// A square page of size with a gradient and translucent corners, at 32 bits
// below 256 and PNG from 256 up, as icons carry them.
Bytes GradientPage(int size, int seed) {
    // Each pixel packs alpha in the top byte, then red, green and blue. Red climbs across the row
    // and shifts with seed, green climbs down the rows, and blue is seed * 40 cut to a byte, so
    // seed 'A' (65) gives blue 2600 & 0xFF = 40.
    std::vector<uint32_t> pixels;
    for (int y = size - 1; y >= 0; --y)  // DIB rows bottom-up
        for (int x = 0; x < size; ++x) {
            // Alpha drops to 0x40 wherever x + y is a multiple of 7, which includes the corner (0,
            // 0); for size 16 also (7, 0) and (0, 7). Every other pixel is opaque.
            const uint32_t alpha = (x + y) % 7 == 0 ? 0x40 : 0xFF;
            pixels.push_back(alpha << 24 | static_cast<uint32_t>((x * 255 / size + seed) & 0xFF) << 16 |
                             static_cast<uint32_t>(y * 255 / size) << 8 | static_cast<uint32_t>(seed * 40 & 0xFF));
        }
    // Below 256 the vector is already in DIB row order and goes to testpages::Dib as it is. From
    // 256 up it is put back top-down in a QImage and encoded as PNG.
    if (size < 256) return testpages::Dib(size, size, 32, {}, pixels);
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) image.setPixel(x, y, pixels[static_cast<size_t>((size - 1 - y) * size + x)]);
    return EncodePng(image);
}

// Maps each square page size to the decoded picture of the page DeepestSquarePages picks for it;
// the std::map keeps the sizes ascending.
std::map<int, QImage> SquarePictures(const Icon& icon) {
    std::map<int, QImage> pictures;
    for (const auto& [size, index] : DeepestSquarePages(icon)) pictures.emplace(size, PagePicture(icon, index));
    return pictures;
}

// Every path must yield at least one icon. A failing path is reported and the rest are still read
// into the same list.
void ReadAll(const FormatRegistry& registry, const std::vector<std::string>& paths, IconList& list) {
    for (const std::string& path : paths) EXPECT_GE(registry.OpenFile(list, path), 1) << path;
}

// Sorted by full path so the read order does not depend on directory iteration; the round trip
// pairs read[i] with written[i] by index.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(folder)) paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Converted to ARGB32 so pixel() values compare with PagePicture's. A missing file gives a null
// image, whose size mismatch PixelsDiffering reports.
QImage DecodedPng(const std::string& path) {
    QImage image(QString::fromStdString(path));
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Equal where it shows: alpha everywhere, colour where alpha is not 0.
int PixelsDiffering(const QImage& a, const QImage& b) {
    // -1 on a size mismatch, so an expectation of 0 fails instead of reading out of range.
    if (a.size() != b.size()) return -1;
    int wrong = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // Colour counts only where q is visible, since a fully transparent pixel need not keep
            // its colour through PNG or ICNS.
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            wrong += qAlpha(p) != qAlpha(q) || (qAlpha(q) != 0 && (p & 0xFFFFFF) != (q & 0xFFFFFF));
        }
    return wrong;
}

// --- ICNS images built in code ------------------------------------------------

void PutBigEndian(Bytes& out, uint32_t value) {
    // Most significant byte first, as ICNS lengths are stored: 264 gives 00 00 01 08.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

Bytes Element(const std::string& type, const Bytes& data) {
    Bytes out(type.begin(), type.end());
    // The length counts the 8-byte header (four type characters and the length itself), so a
    // 256-byte body is declared as 264.
    PutBigEndian(out, static_cast<uint32_t>(data.size() + 8));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// When given, declared replaces the computed file length so the damage tests can claim a length
// past the end or short of the elements. The body is written unchanged either way.
Bytes IcnsOf(const std::vector<Bytes>& elements, std::optional<uint32_t> declared = std::nullopt) {
    Bytes body;
    for (const Bytes& element : elements) body.insert(body.end(), element.begin(), element.end());
    Bytes out = {'i', 'c', 'n', 's'};
    PutBigEndian(out, declared.value_or(static_cast<uint32_t>(body.size() + 8)));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Channels of n bytes each, every one a single value, packed as repeats.
Bytes PackedChannels(std::initializer_list<uint8_t> values, size_t n) {
    Bytes out;
    for (uint8_t value : values)
        for (size_t left = n; left > 0;) {
            // Runs are at most 130 bytes, and a run of r bytes is written as control byte r - 3 +
            // 0x80 followed by the value. So 256 bytes become a run of 130 (0xFF) and one of 126
            // (0xFB), and 16384 ends on a run of 4 (0x81).
            const size_t run = std::min<size_t>(left, 130);
            out.push_back(static_cast<uint8_t>(run - 3 + 0x80));
            out.push_back(value);
            left -= run;
        }
    return out;
}

Bytes Filled(size_t n, uint8_t value) { return Bytes(n, value); }

Bytes Joined(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// --- Round trip -------------------------------------------------------------------

TEST(DesktopReadBack, ExportedIconsReadBackWithTheirNamesSizesAndPixels) {
    FormatRegistry registry;
    registry.RegisterBuiltIns();
    struct Case {
        const char* format;
        std::vector<int> sizes;  // the sizes the format holds of those the icons have
        bool oneFolder;          // the export folder is the one source (a theme)
    };
    const std::vector<int> all = {16, 32, 48, 64, 128, 256, 512};
    // ICNS is expected to keep every size and an iconset all but 48. A theme is one folder tree
    // read back as a whole; the other two write files that are read one by one.
    for (const Case& c : {Case{"ICNS", {16, 32, 48, 64, 128, 256, 512}, false},
                          Case{"ICONSET", {16, 32, 64, 128, 256, 512}, false}, Case{"THEME", all, true}}) {
        IconList written;
        for (const char* name : {"Alpha", "Beta"}) {
            auto icon = std::make_unique<Icon>();
            icon->SetName(name);
            // Seeding with the name's first letter makes Alpha and Beta differ, so icons swapped
            // on the way back fail the pixel comparison.
            for (int size : all) ASSERT_TRUE(icon->AddImage(GradientPage(size, name[0])));
            written.Add(std::move(icon));
        }
        TempFolder folder;
        const ItemCall exported = ExportWith(*registry.FindExporter(c.format), written, folder.Path(), "Icon");
        ASSERT_TRUE(exported.ok) << c.format << ": " << exported.error;

        IconList read;
        ReadAll(registry, c.oneFolder ? std::vector{folder.Path()} : Entries(folder.Path()), read);
        ASSERT_EQ(read.Count(), 2) << c.format;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(read[i].Name(), written[i].Name()) << c.format;
            const std::map<int, QImage> back = SquarePictures(read[i]);
            const std::map<int, QImage> sent = SquarePictures(written[i]);
            std::vector<int> sizes;
            for (const auto& [size, picture] : back) sizes.push_back(size);
            // The map yields sizes ascending, so this pins both which sizes came back and that
            // none is missing.
            EXPECT_EQ(sizes, c.sizes) << c.format;
            // A size read twice collapses to one map key, so only the page count reveals it.
            EXPECT_EQ(read[i].PageCount(), static_cast<int>(c.sizes.size())) << c.format << ": a size twice";
            // QImage equality checks format and every pixel against the same size of the icon
            // before export.
            for (const auto& [size, picture] : back)
                EXPECT_EQ(picture, sent.at(size)) << c.format << " " << read[i].Name() << " " << size;
        }
    }
}

// --- ICNS against libicns ------------------------------------------------------------

TEST(IcnsImport, ReadsThePixelsIcns2pngExtractsFromOurFilesAndPng2icnsFiles) {
    TempFolder folder;
    std::vector<std::string> pngs;
    for (int size : {16, 32, 48, 128}) {
        pngs.push_back(folder.File("p" + std::to_string(size) + ".png"));
        Icon picture;
        ASSERT_TRUE(picture.AddImage(GradientPage(size, size)));
        // Each PNG holds the decoded page, translucent pixels included, for png2icns to pack.
        tools::WriteFile(pngs.back(), EncodePng(PagePicture(picture, 0)));
    }
    // png2icns writes the RGB and mask types for these sizes.
    std::vector<std::string> args = {folder.File("theirs.icns")};
    args.insert(args.end(), pngs.begin(), pngs.end());
    // A non-zero exit stops the test, since the comparison below needs the file.
    ASSERT_EQ(tools::Run("png2icns", args).exitCode, 0);

    IconList ours;
    auto icon = std::make_unique<Icon>();
    icon->SetName("ours");
    // Our file is compared only with its own extraction, so its seed need not match the PNGs
    // above.
    for (int size : {16, 32, 48, 128}) icon->AddImage(GradientPage(size, 3));
    ours.Add(std::move(icon));
    ASSERT_TRUE(ExportWith(IcnsExporter(), ours, folder.Path(), "ours").ok);

    for (const char* stem : {"theirs", "ours"}) {
        const std::string icns = folder.File(std::string(stem) + ".icns");
        IconList list;
        const ItemCall call = ReadIconsWith(IcnsImporter(), icns, list);
        ASSERT_TRUE(call.ok) << call.error;
        const std::map<int, QImage> pictures = SquarePictures(list[0]);
        EXPECT_EQ(pictures.size(), 4u) << stem;
        const std::string extracted = folder.File(std::string("x_") + stem);
        fs::create_directory(extracted);
        // The exit code is not asserted; an extraction that did not happen shows up as a missing
        // file below.
        tools::Run("icns2png", {"-x", "-o", extracted, icns});
        for (const auto& [size, picture] : pictures) {
            const std::string side = std::to_string(size);
            // One file per extracted size, named from the stem and the side twice, for the 32-bit
            // picture.
            const std::string png = extracted + "/" + stem + "_" + side + "x" + side + "x32.png";
            ASSERT_TRUE(fs::exists(png)) << png;
            // PixelsDiffering ignores colour under full transparency, so only what shows must
            // match icns2png's decoding.
            EXPECT_EQ(PixelsDiffering(picture, DecodedPng(png)), 0) << stem << " " << size;
        }
    }
}

// --- Element kinds -----------------------------------------------------------------

TEST(IcnsImport, DecodesEachKindOfElement) {
    // Given to s8mk as the mask, the ramp makes the first pixel fully transparent and the last
    // opaque.
    const Bytes ramp = [] {
        Bytes b;
        for (int i = 0; i < 256; ++i) b.push_back(static_cast<uint8_t>(i));
        return b;
    }();
    struct Case {
        const char* what;
        Bytes file;
        int width, height;
        QRgb firstPixel, lastPixel;
    };
    // Byte counts follow the pixel counts. il32's 4096 raw bytes are four per pixel of 32 x 32,
    // the first of each unused, so the last four {0, 1, 2, 3} give qRgb(1, 2, 3). ics4 packs two
    // pixels a byte, so 128 bytes cover 16 x 16 and the low half of 0x3F is the last pixel. ICN#
    // is 128 bytes of one bit a pixel, then 128 of mask; its first 4 mask bytes are the first row
    // of 32.
    const Case cases[] = {
        {"is32 packed, s8mk", IcnsOf({Element("is32", PackedChannels({200, 100, 50}, 256)), Element("s8mk", ramp)}), 16,
         16, qRgba(200, 100, 50, 0), qRgba(200, 100, 50, 255)},
        {"it32 after its four bytes", IcnsOf({Element("it32", Joined(Bytes(4, 0), PackedChannels({9, 8, 7}, 16384)))}),
         128, 128, qRgb(9, 8, 7), qRgb(9, 8, 7)},
        {"il32 raw, a spare byte a pixel", IcnsOf({Element("il32", Joined(Filled(4 * 1023, 0), {0, 1, 2, 3}))}), 32, 32,
         qRgb(0, 0, 0), qRgb(1, 2, 3)},
        {"ic04 ARGB", IcnsOf({Element("ic04", Joined({'A', 'R', 'G', 'B'}, PackedChannels({128, 255, 0, 9}, 256)))}),
         16, 16, qRgba(255, 0, 9, 128), qRgba(255, 0, 9, 128)},
        // Index 0 is white, 215 the first red level, 255 black; ICN#'s mask clears the first row.
        {"icl8 masked by ICN#",
         IcnsOf({Element("icl8", Joined(Joined(Filled(1, 0), Filled(1022, 215)), {255})),
                 Element("ICN#", Joined(Filled(128, 0), Joined(Filled(4, 0), Filled(124, 0xFF))))}),
         32, 32, qRgba(255, 255, 255, 0), qRgb(0, 0, 0)},
        {"ics4 in the 16 colours", IcnsOf({Element("ics4", Joined(Filled(127, 0x12), {0x3F}))}), 16, 16,
         qRgb(0xFC, 0xF3, 0x05), qRgb(0, 0, 0)},
        {"ICN# alone", IcnsOf({Element("ICN#", Joined(Joined({0x80}, Filled(127, 0)), Filled(128, 0xFF)))}), 32, 32,
         qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {"PNG in ic07, its own size", IcnsOf({Element("ic07", Png(20, 10, 0x80FF0000))}), 20, 10, 0x80FF0000,
         0x80FF0000},
    };
    for (const Case& c : cases) {
        // ReadIcnsPictures works on bytes in memory and lists elements it cannot decode under
        // skipped instead of failing.
        const IcnsContents contents = ReadIcnsPictures(c.file);
        ASSERT_EQ(contents.pictures.size(), 1u) << c.what;
        // gtest builds the message only when the expectation fails, so front() is reached only
        // when skipped holds an entry.
        EXPECT_TRUE(contents.skipped.empty()) << c.what << ": " << contents.skipped.front().reason;
        const IcnsPicture& p = contents.pictures.front();
        EXPECT_EQ(p.width, c.width) << c.what;
        EXPECT_EQ(p.height, c.height) << c.what;
        // PNG elements come back still encoded and are decoded here, converted to ARGB32 so
        // pixel() matches the qRgba values; the other kinds arrive as a decoded image.
        const QImage image =
            p.png.empty()
                ? p.image
                : QImage::fromData(p.png.data(), static_cast<int>(p.png.size())).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.pixel(0, 0), c.firstPixel) << c.what;
        EXPECT_EQ(image.pixel(c.width - 1, c.height - 1), c.lastPixel) << c.what;
    }
}

TEST(IcnsImport, KeepsOnePicturePerSizeTheBestFirst) {
    const Bytes png16 = Png(16, 16, 0xFF00FF00);
    // Three elements of 16 (packed is32, PNG icp4, 8-bit ics8) and two PNGs of 256, with is32
    // first in the file, so the choice must come from ranking the kinds, not from position.
    const IcnsContents contents =
        ReadIcnsPictures(IcnsOf({Element("is32", PackedChannels({1, 2, 3}, 256)), Element("icp4", png16),
                                 Element("ic08", Png(256, 256, 0xFF0000FF)), Element("ic13", Png(256, 256, 0xFFFF0000)),
                                 Element("ics8", Filled(256, 5))}));
    // One picture per size, 16 before 256.
    ASSERT_EQ(contents.pictures.size(), 2u);
    EXPECT_EQ(contents.pictures[0].type, "icp4");  // PNG before packed RGB before 8 bits
    // The chosen PNG keeps its bytes as they were, not re-encoded.
    EXPECT_EQ(contents.pictures[0].png, png16);
    EXPECT_EQ(contents.pictures[1].type, "ic08");  // the Retina copy of 256 is dropped
}

TEST(IcnsImport, DamagedFilesFailOrLoseOnlyTheirDamagedElements) {
    // One intact 16 x 16 element, the part that must survive in several cases.
    const Bytes good = Element("is32", PackedChannels({1, 2, 3}, 256));
    struct Case {
        const char* what;
        Bytes file;
        size_t pictures;
        std::string skipped;  // the type skipped, "" for none
        std::string reason;
    };
    const Bytes png = Png(4, 4, 0);
    Bytes cut = IcnsOf({good, Element("il32", PackedChannels({1, 2, 3}, 1024))});
    // Cutting 10 bytes leaves il32's declared length past the end of the file, while the is32
    // before it stays whole.
    cut.resize(cut.size() - 10);
    // A file length past the data or short of the elements is no failure: too long reads what is
    // there, too short stops after the first element, and neither skips anything. ih32's control
    // byte 0x7F needs more data than the two bytes after it. The ic09 body opens with the JPEG
    // 2000 signature box, and ic10 holds only the first 20 bytes of a PNG.
    const Case cases[] = {
        {"declared far past the end", IcnsOf({good}, 0x7FFFFFFF), 1, "", ""},
        {"declared short of the elements", IcnsOf({good, good}, 8 + static_cast<uint32_t>(good.size())), 1, "", ""},
        {"second element cut short", cut, 1, "il32", msg::kIcnsElementCutShort},
        {"runs past the data", IcnsOf({Element("ih32", {0x7F, 1, 2})}), 0, "ih32", ""},
        {"JPEG 2000", IcnsOf({Element("ic09", Joined({0, 0, 0, 0x0C, 'j', 'P', ' ', ' '}, Filled(20, 0))), good}), 1,
         "ic09", msg::kIcnsJpeg2000},
        {"PNG without its header", IcnsOf({Element("ic10", Bytes(png.begin(), png.begin() + 20))}), 0, "ic10",
         msg::kIcnsPngHeader},
    };
    for (const Case& c : cases) {
        const IcnsContents contents = ReadIcnsPictures(c.file);
        EXPECT_EQ(contents.pictures.size(), c.pictures) << c.what;
        if (c.skipped.empty()) {
            EXPECT_TRUE(contents.skipped.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(contents.skipped.size(), 1u) << c.what;
        EXPECT_EQ(contents.skipped[0].type, c.skipped) << c.what;
        // An empty reason accepts any message, as for ih32.
        if (!c.reason.empty()) {
            EXPECT_EQ(contents.skipped[0].reason, c.reason) << c.what;
        }
    }
    // Too short for a header, a header with another magic, and a PNG: each must throw Error with
    // kNotIcnsFile rather than return empty contents.
    for (const Bytes& notIcns : {Bytes{'i', 'c', 'n'}, Bytes{'i', 'c', 'o', 's', 0, 0, 0, 8}, Png(2, 2, 0)}) {
        try {
            ReadIcnsPictures(notIcns);
            ADD_FAILURE() << "read as ICNS";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), msg::kNotIcnsFile);
        }
    }
}

// --- Icon themes and iconsets ---------------------------------------------------------

namespace {

// Creates every missing folder on the way, so a path can go several levels deep.
void WriteIn(const std::string& root, const std::string& path, const Bytes& bytes) {
    fs::create_directories(fs::path(root + "/" + path).parent_path());
    tools::WriteFile(root + "/" + path, bytes);
}

Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

struct IconSummary {
    std::string name;
    std::vector<std::pair<int, int>> sizes;
    // The defaulted == compares names and size lists element by element, so a Summary comparison
    // also checks page order.
    bool operator==(const IconSummary&) const = default;
};

// One entry per icon in list order, each page as width and ImageHeight() in page order.
std::vector<IconSummary> Summary(const IconList& list) {
    std::vector<IconSummary> icons;
    for (int i = 0; i < list.Count(); ++i) {
        IconSummary icon{list[i].Name(), {}};
        for (int p = 0; p < list[i].PageCount(); ++p) {
            const PageHeader h = list[i].PageFormat(static_cast<uint16_t>(p));
            icon.sizes.emplace_back(h.biWidth, h.ImageHeight());
        }
        icons.push_back(icon);
    }
    return icons;
}

}  // namespace

TEST(IconThemeImport, GathersEachNamesPicturesFromTheThemesFolders) {
    TempFolder folder;
    const std::string indexed = folder.File("indexed");
    // Seven folders are listed: two for size 16 (one with Scale=2), ../outside which leaves the
    // theme, 22 whose only file is not a PNG, 48 which is a file on disk, and a scalable one.
    WriteIn(indexed, "index.theme",
            TextBytes("[Icon Theme]\nName=T\nDirectories=16x16/apps,16x16@2/apps,32x32/apps,../outside,22x22/apps,"
                      "48x48/apps,scalable/apps\n"
                      "[16x16/apps]\nSize=16\n[16x16@2/apps]\nSize=16\nScale=2\n[32x32/apps]\nSize=32\n"
                      "[../outside]\nSize=64\n[22x22/apps]\nSize=22\n[48x48/apps]\nSize=48\n"
                      "[scalable/apps]\nSize=48\nType=Scalable\n"));
    WriteIn(indexed, "16x16/apps/editor.png", Png(16, 16, 0xFF102030));
    WriteIn(indexed, "16x16@2/apps/editor.png", Png(32, 32, 0xFF405060));  // first of 32 px: kept
    WriteIn(indexed, "32x32/apps/editor.png", Png(32, 32, 0xFF708090));
    WriteIn(indexed, "32x32/apps/notes.xpm",
            TextBytes("/* XPM */\nstatic char *x[] = {\"2 1 2 1\",\"a c #FF0000\",\"b c None\",\"ab\"};\n"));
    WriteIn(indexed, "outside/editor.png", Png(64, 64, 0xFF000000));  // left: not inside the listed folders
    WriteIn(indexed, "22x22/apps/notes.png", Bytes{'n', 'o', 't', ' ', 'p', 'n', 'g'});
    WriteIn(indexed, "48x48/apps", Png(48, 48, 0));  // a file where a folder is listed: said, the rest read
    WriteIn(indexed, "scalable/apps/vector.svg",     // drawn at the sizes of the folders the theme has
            TextBytes("<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
                      "<rect width='48' height='48' fill='red'/></svg>"));
    // This creates the folder ../outside resolves to, so editor.png being left out cannot come
    // from that folder being missing.
    WriteIn(folder.Path(), "outside/editor.png", Png(64, 64, 0xFF000000));

    const std::string plain = folder.File("plain");  // hicolor's layout without index.theme
    WriteIn(plain, "24x24/apps/tool.png", Png(24, 24, 0xFF00FF00));
    WriteIn(plain, "64x64/tool.png", Png(64, 64, 0xFF00FF00));
    // README is no picture; the expected count shows it yields no icon and no failure.
    WriteIn(plain, "README", TextBytes("not a picture"));

    struct Case {
        std::string path;
        std::vector<IconSummary> icons;
    };
    // The SVG is drawn at 16, 22 and 32, the sizes of listed folders that exist; 48 is a file and
    // 64 lies outside, so neither gives a page.
    const decltype(IconSummary{}.sizes) kVectorPages = {{16, 16}, {22, 22}, {32, 32}};
    // The theme folder and its index.theme give the same icons. notes keeps only its 2 x 1 XPM,
    // since its 22 x 22 file is not a PNG.
    const Case cases[] = {
        {indexed, {{"editor", {{16, 16}, {32, 32}}}, {"notes", {{2, 1}}}, {"vector", kVectorPages}}},
        {indexed + "/index.theme", {{"editor", {{16, 16}, {32, 32}}}, {"notes", {{2, 1}}}, {"vector", kVectorPages}}},
        {plain, {{"tool", {{24, 24}, {64, 64}}}}},
    };
    FormatRegistry registry;
    registry.RegisterBuiltIns();
    for (const Case& c : cases) {
        IconList list;
        EXPECT_EQ(registry.OpenFile(list, c.path), static_cast<int>(c.icons.size())) << c.path;
        EXPECT_EQ(Summary(list), c.icons) << c.path;
    }
    IconList list;
    registry.OpenFile(list, indexed);
    // Page 1 of editor is its 32 px page; the colour shows that the copy from the Scale=2 folder,
    // listed before 32x32/apps, was kept.
    EXPECT_EQ(PagePicture(list[0], 1).pixel(0, 0), 0xFF405060u);
}

TEST(IconThemeImport, FoldersThatAreNoThemeOrIconsetOrTooLarge) {
    TempFolder folder;
    WriteIn(folder.File("gtk"), "index.theme", TextBytes("[Desktop Entry]\nType=X-GNOME-Metatheme\n"));
    WriteIn(folder.File("gtk"), "16x16.png", Png(16, 16, 0));
    IconList list;
    // A GTK theme's index.theme holds no icons and is no failure; its folder is no icon theme.
    EXPECT_EQ(ReadIconsWith(IconThemeImporter(), folder.File("gtk/index.theme"), list).count, 0);
    const ItemCall folderCall = ReadIconsWith(IconThemeImporter(), folder.File("gtk"), list);
    EXPECT_FALSE(folderCall.ok);
    EXPECT_EQ(folderCall.error, msg::kNotIconFolder);
    const ItemCall iconsetCall = ReadIconsWith(IconsetImporter(), folder.File("gtk"), list);
    EXPECT_EQ(iconsetCall.error, msg::kNotIconFolder);
    // An index too large to look keys up in is refused before it is read.
    const std::string huge = folder.File("huge");
    // A single line of over 300 KiB.
    WriteIn(huge, "index.theme", TextBytes("[Icon Theme]\nDirectories=" + std::string(300 * 1024, 'a') + "\n"));
    WriteIn(huge, "16x16/a.png", Png(16, 16, 0));
    EXPECT_EQ(ReadIconsWith(IconThemeImporter(), huge, list).error, msg::FileTooLarge(huge + "/index.theme"));
    // The list is shared by every call above, so zero means none of them added an icon.
    EXPECT_EQ(list.Count(), 0);
}

TEST(IconsetImport, ReadsApplesNamesOnePagePerSizeThePlainNameFirst) {
    TempFolder folder;
    const std::string iconset = folder.File("App.iconset");
    WriteIn(iconset, "icon_16x16.png", Png(16, 16, 0xFF010203));
    WriteIn(iconset, "icon_16x16@2x.png", Png(32, 32, 0xFF111111));
    WriteIn(iconset, "icon_32x32.png", Png(32, 32, 0xFF222222));
    WriteIn(iconset, "icon_512x512@2x.png", Png(1024, 1024, 0xFF333333));
    WriteIn(iconset, "icon_48x48@3.png", Png(48, 48, 0));  // not Apple's naming
    WriteIn(iconset, "preview.png", Png(8, 8, 0));

    FormatRegistry registry;
    registry.RegisterBuiltIns();
    IconList list;
    // A trailing slash still opens the folder as one icon, named from the folder without .iconset.
    ASSERT_EQ(registry.OpenFile(list, iconset + "/"), 1);
    // Pages 16, 32 and 1024: the 32 comes from icon_32x32 rather than icon_16x16@2x, and
    // icon_48x48@3 and preview.png do not fit the naming and are left out.
    EXPECT_EQ(Summary(list), (std::vector<IconSummary>{{"App", {{16, 16}, {32, 32}, {1024, 1024}}}}));
    EXPECT_EQ(PagePicture(list[0], 1).pixel(0, 0), 0xFF222222u);
}

}  // namespace tavrin
