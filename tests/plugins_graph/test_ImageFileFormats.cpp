/*
 * Tests the image-file importers and exporters built on the bitmap bridge. It checks that the
 * registry adds one item per bridge format. It checks that importers read a file image by image
 * and turn the images into icons. It checks that exporters pick a save depth, name their output
 * files and refuse pages their bytes cannot back. It also checks that the JPEG, PNM and TIFF save
 * options live in an INI file. Input files are made and results are read with ImageMagick's
 * convert and identify, run as outside tools inside temporary folders. ExportAll reduces each
 * export to a success flag, an icon count and an error text that the tests compare.
 */
#include "plugins/ImageFileFormats.h"

#include "imaging/ImageBridge.h"
#include "model/IconList.h"
#include "platform/IniFile.h"
#include "plugins/FormatRegistry.h"
#include "support/Failure.h"
#include "support/Faults.h"
#include "support/ItemCalls.h"
#include "support/ScriptedPluginUi.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace tavrin {

namespace fs = std::filesystem;
using testpages::Solid;

namespace {

// Owns a QTemporaryDir, which by default removes the directory and everything in it when
// destroyed, so paths from File and Path are only good while the Folder lives.
class Folder {
public:
    // Joins the folder path and the name with a slash; it neither checks nor creates the file.
    std::string File(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
    std::string Path() const { return dir_.path().toStdString(); }

private:
    QTemporaryDir dir_;
};

// Makes a file with ImageMagick's convert; the arguments come before the output name.
void Convert(std::vector<std::string> arguments, const std::string& output) {
    // convert takes its output file as the last argument, so it is appended after the caller's
    // arguments.
    arguments.push_back(output);
    const tools::Result r = tools::Run("convert", arguments);
    // An ASSERT inside a void helper only returns from this helper; the calling test goes on, so
    // later checks on the missing file fail instead.
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

// identify -format of one file, as text.
std::string Identify(const std::string& format, const std::string& file) {
    const tools::Result r = tools::Run("identify", {"-format", format, file});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Returns whatever identify printed, even when the exit-code check above has failed.
    return std::string(r.out.begin(), r.out.end());
}

// Looks up the bridge's format table by exact, case-sensitive extension, so callers pass
// upper-case names. The static bridge is built once, so the returned reference stays valid for the
// whole test run. An unknown extension throws.
const ImageFormatInfo& FormatEntry(const std::string& ext) {
    static const BridgeBitmap bridge;
    for (const ImageFormatInfo& format : bridge.Formats)
        if (format.Ext == ext) return format;
    throw std::runtime_error("no format " + ext);
}

// Pages are added in the given order. AddImage's result is not checked here; the refusal test adds
// its pages itself so it can assert on that result.
std::unique_ptr<Icon> IconWithPages(const std::string& name, std::initializer_list<Bytes> pages) {
    auto icon = std::make_unique<Icon>();
    icon->SetName(name);
    for (const Bytes& page : pages) icon->AddImage(page);
    return icon;
}

// Flattened export result: whether the call succeeded, how many icons it counted and the error
// text.
struct Export {
    bool ok = false;
    int exported = 0;
    std::string error;
};

Export ExportAll(const Exporter& exporter, const IconList& list, const std::string& folder, bool singleSize = false,
                 int width = 0, int height = 0) {
    // Width and height matter only when singleSize is set; otherwise no size is passed and every
    // page is exported.
    const std::optional<QSize> size = singleSize ? std::optional(QSize(width, height)) : std::nullopt;
    // Base name "Icon" is what unnamed icons are named after in single-size output, e.g. Icon1.PNG
    // and Icon2.PNG.
    const ItemCall call = ExportWith(exporter, list, folder, "Icon", {}, size);
    return {call.ok, call.count, call.error};
}

// The image-file importers and exporters name the plug-in they stand for.
bool IsImageFileItem(const RegistryItem& item) { return item.GetFileName() == "GraphicsIO.ipl"; }

// A GIF of three 8 x 6 frames: red, lime, blue.
std::string ThreeFrameGif(const Folder& folder) {
    const std::string gif = folder.File("anim.gif");
    // Three xc: canvases in one convert call become three frames of the one GIF.
    Convert({"-size", "8x6", "xc:red", "xc:lime", "xc:blue"}, gif);
    return gif;
}

// Samples the pixel at (1, 1) and masks off the alpha byte, so a solid red page compares equal to
// 0xFF0000 whatever its alpha.
QRgb PixelOf(const Bitmap& bitmap) { return bitmap.Image().pixel(1, 1) & 0xFFFFFF; }

}  // namespace

// --- Registration ---------------------------------------------------------------

TEST(ImageFileRegistration, OneImporterAndExporterPerFormatInTableOrder) {
    FormatRegistry registry;
    // The config path does not exist; it is still handed on to the JPEG exporter, as checked
    // below.
    registry.Init("", "/nowhere/tavrin.ini");
    const BridgeBitmap bridge;
    std::vector<std::string> readable, writable;
    for (const ImageFormatInfo& f : bridge.Formats) {
        // ICO and CUR are skipped because the icon importer keeps them, so the expected lists hold
        // only what the image-file items should cover.
        if (f.Ext == "ICO" || f.Ext == "CUR") continue;
        if (f.Load) readable.push_back(f.Ext);
        if (f.Save) writable.push_back(f.Ext);
    }
    std::vector<std::string> importers, exporters;
    for (int i = 0; i < registry.ImporterCount(); ++i)
        if (IsImageFileItem(*registry.GetImporter(i))) importers.push_back(registry.GetImporter(i)->GetExtension());
    for (int i = 0; i < registry.ExporterCount(); ++i)
        if (IsImageFileItem(*registry.GetExporter(i))) exporters.push_back(registry.GetExporter(i)->GetExtension());
    // SVG is expected last, after every bridge format in table order.
    readable.push_back("SVG");  // drawn through librsvg, not the bridge
    EXPECT_EQ(importers, readable);
    EXPECT_EQ(exporters, writable);
    EXPECT_GE(importers.size(), 20u);

    // ICO and CUR stay with the icon importer.
    EXPECT_FALSE(IsImageFileItem(*registry.FindImporter("ico")));
    // FindImporter is given a lower-case name and a dotted upper-case one, so lookups must ignore
    // case and a leading dot.
    EXPECT_FALSE(IsImageFileItem(*registry.FindImporter(".CUR")));

    const Exporter* jpeg = registry.FindExporter("jpg");
    // ASSERT stops the test here if the jpg exporter is not a JpegExporter, before the static_cast
    // below relies on it.
    ASSERT_EQ(typeid(*jpeg), typeid(JpegExporter));
    EXPECT_EQ(static_cast<const JpegExporter*>(jpeg)->ConfigFile(), "/nowhere/tavrin.ini");
    EXPECT_TRUE(jpeg->HasOptions());
    EXPECT_TRUE(jpeg->Capabilities().quality);
    EXPECT_EQ(typeid(*registry.FindExporter("TIF")), typeid(TiffExporter));
    EXPECT_FALSE(registry.FindExporter("TIF")->Capabilities().quality);
    EXPECT_EQ(typeid(*registry.FindExporter("PBM")), typeid(PnmExporter));
    Exporter* bmp = registry.FindExporter("BMP");
    ASSERT_NE(bmp, nullptr);
    // BMP has no save options, so it gets the plain exporter class rather than a subclass.
    EXPECT_EQ(typeid(*bmp), typeid(ImageFileExporter));
    EXPECT_FALSE(bmp->HasOptions());
}

TEST(ImageFileRegistration, ItemsDescribeTheirFormat) {
    ImageFileImporter tif(FormatEntry("TIF"));
    EXPECT_EQ(tif.GetExtension(), "TIF");
    EXPECT_EQ(tif.GetDescription(), "Tagged Image File Format");
    // Extensions holds only the other spellings of the format, not the main extension itself.
    EXPECT_EQ(tif.Extensions, std::vector<std::string>{"TIFF"});
    EXPECT_EQ(tif.GetFileName(), "GraphicsIO.ipl");
    EXPECT_EQ(tif.GetAuthor(), "Orvane");
    EXPECT_FALSE(tif.HasOptions());
    EXPECT_TRUE(tif.Capabilities().iconLists);
    EXPECT_TRUE(tif.Capabilities().pictures);
    EXPECT_FALSE(tif.Capabilities().multiImage);
    // Of these two, only GIF reports multiImage; TIF does not.
    EXPECT_TRUE(ImageFileImporter(FormatEntry("GIF")).Capabilities().multiImage);

    PnmExporter pbm(FormatEntry("PBM"), "");
    // One PBM exporter also covers the PGM and PPM spellings.
    EXPECT_EQ(pbm.Extensions, (std::vector<std::string>{"PGM", "PPM"}));
    EXPECT_TRUE(pbm.Capabilities().eachIcon);
    EXPECT_TRUE(pbm.Capabilities().iconList);
}

// --- Import ---------------------------------------------------------------------

TEST(ImageFileImport, ImagesOfAFileComeOneByOne) {
    const Folder folder;
    const std::string gif = ThreeFrameGif(folder);
    const std::string png = folder.File("one.png");
    Convert({"-size", "20x10", "xc:#123456"}, png);

    ImageFileImporter importer(FormatEntry("GIF"));
    // PageCount of the three-frame GIF is 3; the last argument is passed empty throughout.
    EXPECT_EQ(importer.PageCount(gif, {}), 3);
    const QRgb expected[] = {0xFF0000, 0x00FF00, 0x0000FF};
    for (int page = 0; page < 3; ++page) {
        const Bitmap bitmap = importer.ReadPage(gif, page, {});
        EXPECT_EQ(bitmap.Width(), 8);
        EXPECT_EQ(bitmap.Height(), 6);
        // Frames must come back in file order: red, then lime, then blue.
        EXPECT_EQ(PixelOf(bitmap), expected[static_cast<size_t>(page)]) << "image " << page;
    }
    // One past the last frame (3) and a negative index (-1) must both fail with a non-empty
    // message.
    for (const int beyond : {3, -1}) EXPECT_NE(FailureOf([&] { importer.ReadPage(gif, beyond, {}); }), "") << beyond;

    // The importer built for GIF is used on the PNG as well, and the test expects it to read that
    // file.
    EXPECT_EQ(importer.PageCount(png, {}), 1);
    const Bitmap picture = importer.ReadPage(png, 0, {});
    EXPECT_EQ(picture.Width(), 20);
    EXPECT_EQ(PixelOf(picture), 0x123456u);
}

// Compares the importer's errors with the bridge's own LoadFromFile error for three inputs: a
// missing file, a cut-short PNG and an unknown extension.
TEST(ImageFileImport, FailuresCarryTheBridgeMessage) {
    const Folder folder;
    const std::string bad = folder.File("bad.png");
    // The bytes begin like a PNG signature but end after seven bytes, so only decoding can notice
    // the damage.
    tools::WriteFile(bad, Bytes{0x89, 'P', 'N', 'G', 1, 2, 3});
    struct Case {
        std::string file;
    } cases[] = {{folder.File("missing.png")}, {bad}, {folder.File("x.unknownext")}};
    for (const Case& c : cases) {
        ImageFileImporter importer(FormatEntry("PNG"));
        // A damaged file of a single-image format counts its one image
        // without decoding; asking for that image then fails.
        std::string error = FailureOf([&] { EXPECT_EQ(importer.PageCount(c.file, {}), 1) << c.file; });
        // When counting did not fail, the error must come from reading image 0.
        if (error.empty()) error = FailureOf([&] { importer.ReadPage(c.file, 0, {}); });
        BridgeBitmap bridge;
        const std::string bridgeError = FailureOf([&] { bridge.LoadFromFile(c.file); });
        EXPECT_EQ(error, bridgeError) << c.file;
        EXPECT_FALSE(error.empty());

        IconList list;
        // Reading icons from a bad file must report the bridge's message and leave the list empty.
        const ItemCall call = ReadIconsWith(importer, c.file, list);
        EXPECT_EQ(call.error, bridgeError);
        EXPECT_EQ(list.Count(), 0);
    }
    BridgeBitmap bridge;
    // Pins the exact text the bridge gives for an extension it does not know.
    EXPECT_EQ(FailureOf([&] { bridge.LoadFromFile(folder.File("x.unknownext")); }), "Not support this file type.");
}

TEST(ImageFileImport, WholeFileGivesOneIconPerImageAllNamedAfterTheFile) {
    const Folder folder;
    const std::string gif = ThreeFrameGif(folder);
    ImageFileImporter importer(FormatEntry("GIF"));
    IconList list;
    // ReadIcons returns how many icons it added; each frame becomes its own icon with a single
    // page.
    ASSERT_EQ(importer.ReadIcons(gif, list), 3);
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        // Read directly, every icon takes the file's stem with no number appended.
        EXPECT_EQ(list[i].Name(), "anim");
        EXPECT_EQ(list[i].PageCount(), 1);
        // Each imported page is stored as 24 bits per pixel.
        EXPECT_EQ(list[i].PageFormat(0).biBitCount, 24);
    }
}

TEST(ImageFileImport, TheRegistryTurnsImagesIntoNumberedIcons) {
    const Folder folder;
    const std::string gif = ThreeFrameGif(folder);
    const std::string jpg = folder.File("Photo.JPEG");
    // A 300x200 gradient saved under an upper-case .JPEG extension, to test the size clamp and
    // stem naming.
    Convert({"-size", "300x200", "gradient:red-blue"}, jpg);

    FormatRegistry registry;
    registry.Init("", "");
    IconList list;
    // OpenFile returns the count added by that call, while the list keeps growing across calls.
    ASSERT_EQ(registry.OpenFile(list, gif), 3);
    ASSERT_EQ(registry.OpenFile(list, jpg), 1);
    ASSERT_EQ(list.Count(), 4);
    // When the registry opens a file with several images, it numbers the icons from 1. A file with
    // one image keeps the plain stem, as "Photo" shows.
    EXPECT_EQ(list[0].Name(), "anim_1");
    EXPECT_EQ(list[2].Name(), "anim_3");
    EXPECT_EQ(list[3].Name(), "Photo");
    // Each side is clamped to 128 pixels.
    const PageHeader h = list[3].PageFormat(0);
    EXPECT_EQ(h.biWidth, 128);
    // biHeight is compared halved because the icon page header holds twice the image height. The
    // 300x200 picture ends up 128x128, so both sides are clamped independently.
    EXPECT_EQ(h.biHeight / 2, 128);
}

// --- Export ---------------------------------------------------------------------

// Records the depth each bitmap has when it is about to be saved.
template <typename Base>
class DepthRecorder : public Base {
public:
    using Base::Base;
    // It is mutable because PrepareBitmap is const; the record belongs to the test object only.
    mutable std::vector<BitDepth> depths;  // a test's own record; exporters keep nothing
    void PrepareBitmap(BridgeBitmap& bitmap, const ExportRequest& request) const override {
        // The depth is read before the base PrepareBitmap runs, so it shows what the exporter
        // handed over, not what was finally saved.
        depths.push_back(bitmap.Depth());
        Base::PrepareBitmap(bitmap, request);
    }
};

TEST(ImageFileExport, BmpWritesOneFilePerPageNamedBySizeAndDepth) {
    const Folder folder;
    IconList list;
    list.Add(IconWithPages("Disk", {Solid(16, 16, 4, 3), Solid(32, 32, 8, 9)}));
    DepthRecorder<ImageFileExporter> exporter(FormatEntry("BMP"));
    const Export e = ExportAll(exporter, list, folder.Path());
    ASSERT_TRUE(e.ok) << e.error;
    // exported counts icons, not files: one icon with two pages gives 1 while two files are
    // written.
    EXPECT_EQ(e.exported, 1);
    // Names are icon name, width, height and colour count: the 4-bit page gives 16 and the 8-bit
    // page 256. A 24-bit page gives "24b" instead, as the JPEG option test shows.
    EXPECT_EQ(Identify("%w %h", folder.File("Disk_16_16_16.BMP")), "16 16");
    EXPECT_EQ(Identify("%w %h", folder.File("Disk_32_32_256.BMP")), "32 32");
    // BMP takes both depths as they are.
    EXPECT_EQ(exporter.depths, (std::vector<BitDepth>{BitDepth::Bits4, BitDepth::Bits8}));
    // Exactly two entries in the folder, so nothing else was written.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}

TEST(ImageFileExport, JpegTakesEightBitPagesAsTheyAreAndWidensFourBitOnes) {
    const Folder folder;
    IconList list;
    // The third page is 24x24 at 1 bit; only the first two file names are checked.
    list.Add(IconWithPages("Mixed", {Solid(16, 16, 4, 3), Solid(32, 32, 8, 9), Solid(24, 24, 1, 1)}));
    DepthRecorder<JpegExporter> exporter(FormatEntry("JPG"), "");
    const Export e = ExportAll(exporter, list, folder.Path());
    ASSERT_TRUE(e.ok) << e.error;
    // The 4-bit and 1-bit pages arrive widened to 24 bits, while the 8-bit page is kept.
    EXPECT_EQ(exporter.depths, (std::vector<BitDepth>{BitDepth::Bits24, BitDepth::Bits8, BitDepth::Bits24}));
    EXPECT_TRUE(fs::exists(folder.File("Mixed_16_16_16.JPG")));
    EXPECT_TRUE(fs::exists(folder.File("Mixed_32_32_256.JPG")));
}

TEST(ImageFileExport, DepthIsTheWritersWhenItTakesThePagesOtherwiseItsPreferred) {
    const BridgeBitmap bridge;
    struct Case {
        const char* ext;
        int bits;
        BitDepth expected;
    } cases[] = {
        {"BMP", 4, BitDepth::Bits4},   {"BMP", 32, BitDepth::Bits32}, {"jpg", 4, BitDepth::Bits24},
        {"JPG", 8, BitDepth::Bits8},   {"JPG", 32, BitDepth::Bits24}, {"PNG", 1, BitDepth::Bits1},
        {"PNG", 15, BitDepth::Bits24}, {"PNG", 32, BitDepth::Bits32},
    };
    // The extension is matched without regard to case ("jpg" and "JPG"). A depth the writer
    // accepts is kept; otherwise its preferred depth is used, e.g. PNG at 15 bits becomes 24 and
    // JPG at 32 bits becomes 24.
    for (const Case& c : cases) EXPECT_EQ(ChooseSaveDepth(bridge, c.ext, c.bits), c.expected) << c.ext << " " << c.bits;
    // An extension no writer handles fails with this exact message.
    EXPECT_EQ(FailureOf([&] { ChooseSaveDepth(bridge, "XYZ", 8); }), "Save not support this format");
}

TEST(ImageFileExport, SingleSizeWritesOneImagePerIcon) {
    const Folder folder;
    IconList list;
    list.Add(IconWithPages("", {Solid(32, 32, 8, 9)}));
    list.Add(IconWithPages("", {Solid(16, 16, 4, 3), Solid(48, 48, 24, 0x00FF00)}));
    ImageFileExporter exporter(FormatEntry("PNG"));
    // In single-size mode each icon gives one file, even though the icons hold three pages between
    // them.
    const Export e = ExportAll(exporter, list, folder.Path(), true, 48, 48);
    ASSERT_TRUE(e.ok) << e.error;
    EXPECT_EQ(e.exported, 2);
    // Icon 1's only page is 32x32, yet the file is 48x48.
    EXPECT_EQ(Identify("%w %h", folder.File("Icon1.PNG")), "48 48");
    // A green value of 255 at (20, 20) shows that icon 2's 48x48 green page was written, not its
    // 16x16 page.
    EXPECT_EQ(Identify("%w %h %[fx:int(255*p{20,20}.g)]", folder.File("Icon2.PNG")), "48 48 255");
}

TEST(ImageFileExport, AnUnwritableTargetFailsWithTheBridgeMessage) {
    const Folder folder;
    IconList list;
    list.Add(IconWithPages("Lost", {Solid(16, 16, 4, 3)}));
    ImageFileExporter exporter(FormatEntry("BMP"));
    // The target folder does not exist, so the write fails and no icon counts as exported.
    const Export e = ExportAll(exporter, list, folder.File("no/such/folder"));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.exported, 0);
    EXPECT_FALSE(e.error.empty());

    IconList empty;
    // An icon with no pages has nothing at the requested size, and the export must fail with a
    // message.
    empty.Add(IconWithPages("Nothing", {}));
    const Export none = ExportAll(exporter, empty, folder.Path(), true, 16, 16);
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(none.error.empty());
}

// --- Save options ---------------------------------------------------------------

// Every picture exporter, the KxGraph formats included, refuses a page whose
// header promises more than its bytes hold before it allocates the page's
// declared size (8 GiB for the 176-byte page), with the page named; the
// icon's good page before it is written.
TEST(ImageFileExport, EveryFormatRefusesAPageItsBytesCannotBack) {
    // With the address space held to 1 GiB, an allocation of the 8 GiB declared size would fail,
    // so an exporter that allocates before checking cannot produce the expected message.
    const faults::AddressSpaceCap cap(1024u * 1024 * 1024);
    FormatRegistry registry;
    registry.Init("", "/nowhere/tavrin.ini");
    const std::string side = " cannot be used: its width or height is not 1 to 16384 pixels.";
    const struct Case {
        const char* name;
        std::vector<Bytes> pages;
        std::string message;
    } cases[] = {
        {"Bomb", {Solid(16, 16, 4), testpages::OversizedDib()}, "Image 2 (65535x32767, 1 bpp) of icon \"Bomb\"" + side},
        {"Liar", {testpages::LyingPng()}, "Image 1 (469762080x32, 32 bpp) of icon \"Liar\"" + side},
    };
    // Counts the image-file exporters visited; requiring at least 10 keeps the loop from passing
    // when it finds none.
    int formats = 0;
    for (int i = 0; i < registry.ExporterCount(); ++i) {
        const Exporter* exporter = registry.GetExporter(i);
        if (!IsImageFileItem(*exporter)) continue;
        ++formats;
        for (const Case& c : cases) {
            SCOPED_TRACE(exporter->GetExtension() + " " + c.name);
            const Folder folder;
            IconList list;
            // Pages are added after the icon is made, and AddImage is asserted, so the damaged
            // pages are accepted into the icon and only the exporter may refuse them.
            list.Add(IconWithPages(c.name, {}));
            for (const Bytes& page : c.pages) ASSERT_TRUE(list[0].AddImage(page));
            const Export e = ExportAll(*exporter, list, folder.Path());
            EXPECT_FALSE(e.ok);
            // The message gives the 1-based image number, the declared size and depth, and the
            // icon's name.
            EXPECT_EQ(e.error, c.message);
            // Only the good page before it was written.
            EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()),
                      static_cast<long>(c.pages.size()) - 1);
        }
    }
    EXPECT_GE(formats, 10);
}

TEST(ImageFileOptions, JpegQualityComesFromTheIniFileAndDefaultsTo75) {
    const Folder folder;
    const std::string ini = folder.File("tavrin.ini");
    // The INI file exists but is empty, so the first export must use the default quality.
    tools::WriteFile(ini, Bytes{});
    IconList list;
    list.Add(IconWithPages("Q", {Solid(32, 32, 24, 0x336699)}));
    JpegExporter exporter(FormatEntry("JPG"), ini);

    ASSERT_TRUE(ExportAll(exporter, list, folder.Path()).ok);
    // With no stored value, the written JPEG has quality 75.
    EXPECT_EQ(Identify("%Q", folder.File("Q_32_32_24b.JPG")), "75");

    ASSERT_TRUE(WriteSaveOption(ini, kJpegQualityOption, 30));
    ASSERT_TRUE(ExportAll(exporter, list, folder.Path()).ok);
    // Exporting again into the same folder adds a _1 suffix rather than overwriting the earlier
    // file.
    EXPECT_EQ(Identify("%Q", folder.File("Q_32_32_24b_1.JPG")), "30");

    // A request's quality wins over the saved one and leaves it alone.
    const ExportRequest request{
        .icons = list, .positions = {0}, .folder = folder.Path(), .baseName = "Icon", .quality = 55};
    // A direct Export with a request quality writes one file.
    EXPECT_EQ(exporter.Export(request).written, 1);
    EXPECT_EQ(Identify("%Q", folder.File("Q_32_32_24b_2.JPG")), "55");
    // The request's quality is not written back; the stored value stays 30.
    EXPECT_EQ(ReadSaveOption(ini, kJpegQualityOption), 30);
}

TEST(ImageFileOptions, PnmStoredTypeChoosesTextOrBinary) {
    const Folder folder;
    const std::string ini = folder.File("tavrin.ini");
    IconList list;
    list.Add(IconWithPages("P", {Solid(8, 8, 24, 0x336699)}));
    PnmExporter exporter(FormatEntry("PBM"), ini);
    // The INI file does not exist yet, so this export uses the default stored type 0, which is
    // text.
    ASSERT_TRUE(ExportAll(exporter, list, folder.Path()).ok);
    ASSERT_TRUE(WriteSaveOption(ini, kPnmStoredTypeOption, 1));
    ASSERT_TRUE(ExportAll(exporter, list, folder.Path()).ok);
    const Bytes text = tools::ReadFile(folder.File("P_8_8_24b.PBM"));
    const Bytes binary = tools::ReadFile(folder.File("P_8_8_24b_1.PBM"));
    ASSERT_GE(text.size(), 2u);
    ASSERT_GE(binary.size(), 2u);
    EXPECT_EQ(text[0], 'P');
    // Netpbm magic numbers P1 to P3 mark plain-text files and P4 to P6 raw binary ones.
    EXPECT_TRUE(text[1] >= '1' && text[1] <= '3') << text[1];
    EXPECT_TRUE(binary[1] >= '4' && binary[1] <= '6') << binary[1];
}

TEST(ImageFileOptions, TiffCompressionChoosesNoneOrJpeg) {
    const Folder folder;
    const std::string ini = folder.File("tavrin.ini");
    IconList list;
    list.Add(IconWithPages("T", {Solid(16, 16, 24, 0x336699)}));
    TiffExporter exporter(FormatEntry("TIF"), ini);
    ASSERT_TRUE(ExportAll(exporter, list, folder.Path()).ok);
    ASSERT_TRUE(WriteSaveOption(ini, kTiffCompressOption, 1));
    ASSERT_TRUE(ExportAll(exporter, list, folder.Path()).ok);
    // Without a stored option, TIFF output is uncompressed; a stored 1 selects JPEG compression.
    EXPECT_EQ(Identify("%C", folder.File("T_16_16_24b.TIF")), "None");
    EXPECT_EQ(Identify("%C", folder.File("T_16_16_24b_1.TIF")), "JPEG");
}

TEST(ImageFileOptions, OptionsAreReadAndWrittenPerAccessKeepingTheRestOfTheFile) {
    const Folder folder;
    const std::string ini = folder.File("tavrin.ini");
    // A comment, an unrelated section and an extra key in the TIFF section, all of which must
    // survive the writes.
    const std::string before = "; settings\n[Recent]\nFile1=/a.icl\n[PlugIn_Tiff_SavePara]\nCompress=0\nOther=x\n";
    tools::WriteFile(ini, Bytes(before.begin(), before.end()));

    EXPECT_EQ(ReadSaveOption(ini, kTiffCompressOption), 0);
    // Missing keys read as defaults: 75 for JPEG quality and 0 for the others. A missing file or
    // an empty path gives the default too.
    EXPECT_EQ(ReadSaveOption(ini, kJpegQualityOption), 75);
    EXPECT_EQ(ReadSaveOption(folder.File("missing.ini"), kPnmStoredTypeOption), 0);
    EXPECT_EQ(ReadSaveOption("", kJpegQualityOption), 75);

    ASSERT_TRUE(WriteSaveOption(ini, kTiffCompressOption, 1));
    ASSERT_TRUE(WriteSaveOption(ini, kJpegQualityOption, 90));
    const Bytes after = tools::ReadFile(ini);
    // An existing key is changed in place, and a new section is appended at the end after a blank
    // line; every other line is kept byte for byte.
    EXPECT_EQ(std::string(after.begin(), after.end()),
              "; settings\n[Recent]\nFile1=/a.icl\n[PlugIn_Tiff_SavePara]\nCompress=1\nOther=x\n"
              "\n[PlugIn_Jpeg_SavePara]\nQuality=90\n");
    EXPECT_EQ(ReadSaveOption(ini, kTiffCompressOption), 1);

    // A value that is no number reads as the default.
    IniFile file(ini);
    // Writes a non-numeric value straight through IniFile to prove it reads back as the default.
    file.WriteString("PlugIn_Jpeg_SavePara", "Quality", "high");
    file.UpdateFile();
    EXPECT_EQ(ReadSaveOption(ini, kJpegQualityOption), 75);
}

TEST(ImageFileOptions, OptionsFormWritesTheValueOnlyWhenAccepted) {
    const Folder folder;
    const std::string ini = folder.File("tavrin.ini");
    JpegExporter jpeg(FormatEntry("JPG"), ini);
    TiffExporter tiff(FormatEntry("TIF"), ini);

    // Without a user interface, OptionsForm does nothing and does not even create the INI file.
    jpeg.OptionsForm();  // no user interface: nothing happens
    EXPECT_FALSE(fs::exists(ini));

    ScriptedPluginUi ui;
    jpeg.SetUserInterface(&ui);
    tiff.SetUserInterface(&ui);
    int seen = -1;
    // The scripted editor receives the current value by reference: 75 here, because nothing is
    // stored yet.
    ui.editOption = [&](int& value) {  // accepts 40
        seen = value;
        value = 40;
        return true;
    };
    jpeg.OptionsForm();
    EXPECT_EQ(seen, 75);
    EXPECT_EQ(ReadSaveOption(ini, kJpegQualityOption), 40);
    ui.editOption = [](int& value) {  // changes the value, then cancels
        value = 99;
        return false;
    };
    tiff.OptionsForm();
    // optionEdits counts both edits, accepted or cancelled.
    EXPECT_EQ(ui.optionEdits, 2);
    // A cancelled edit writes nothing, so the key stays absent even though the value was changed
    // to 99.
    EXPECT_FALSE(IniFile(ini).ValueExists("PlugIn_Tiff_SavePara", "Compress"));
}

}  // namespace tavrin
