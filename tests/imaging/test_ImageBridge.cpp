// The bridge's own logic, with the reader or writer of a format replaced by
// a stand-in that hands over or captures a record.

#include "imaging/ImageBridge.h"
#include "kxgraph/RecordBuilder.h"

#include "support/Failure.h"

#include <gtest/gtest.h>

#include <QColor>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace tavrin {

using records::SetMasks;
using records::SetPalette;
using records::SetPixels;

namespace {

// What the stand-in reader fills into the record it is given.
std::function<void(INFOSTR*)> gFill;
// The path is ignored. gFill fills the record the bridge passed in, and the 0 returned is taken as
// a successful read in every load test below. gFill must be set first, as LoadFake does.
int FakeLoad(const char*, INFOSTR* info) {
    gFill(info);
    return 0;
}

// Only an exact match of Ext counts.
int FormatIndex(const BridgeBitmap& b, const std::string& ext) {
    for (int i = 0; i < b.FormatCount(); ++i)
        if (b.Formats[static_cast<size_t>(i)].Ext == ext) return i;
    return -1;
}

// Loads through the stand-in reader installed as the BMP reader.
void LoadFake(BridgeBitmap& bitmap, std::function<void(INFOSTR*)> fill) {
    // Only the BMP entry's Load is replaced, and the ".bmp" name makes LoadFromFile choose that
    // entry by extension.
    gFill = std::move(fill);
    bitmap.Formats[static_cast<size_t>(FormatIndex(bitmap, "BMP"))].Load = FakeLoad;
    bitmap.LoadFromFile("picture.bmp");
}

QRgb At(const Bitmap& b, int x, int y) { return b.Image().pixel(x, y) & 0xFFFFFF; }

}  // namespace

// depths is SaveDepths as a bit set: BMP's 125 is binary 1111101 and TIF's 45 is 101101. A
// DefaultDepth of 5 is SaveDepth::Bits24, as the Tiff check in a later test shows. All 26 formats
// can load and 15 can save. altCount is the number of extra extensions, such as "jpeg" for JPG.
TEST(ImageBridgeTable, HoldsTheTwentySixFormatsInOrderWithTheirDepths) {
    struct Row {
        const char* ext;
        uint8_t depths;
        uint8_t defaultDepth;
        bool multi, load, save;
        int altCount;
    };
    const std::vector<Row> expected = {
        {"ANI", 0, 6, true, true, false, 0},  {"BMP", 125, 6, false, true, true, 1},
        {"BW", 0, 6, false, true, false, 0},  {"CUR", 0, 6, false, true, false, 0},
        {"EMF", 0, 6, false, true, false, 0}, {"GIF", 0, 6, true, true, false, 0},
        {"ICO", 0, 6, true, true, false, 0},  {"JBG", 0, 6, false, true, false, 1},
        {"JPG", 40, 5, false, true, true, 1}, {"PCD", 0, 6, false, true, false, 1},
        {"PCT", 0, 6, false, true, false, 1}, {"PCX", 45, 5, false, true, true, 0},
        {"PIC", 32, 5, false, true, true, 0}, {"PIX", 32, 5, false, true, true, 3},
        {"PBM", 41, 5, false, true, true, 2}, {"PNG", 111, 5, false, true, true, 0},
        {"PSD", 0, 6, false, true, false, 0}, {"RAS", 32, 5, false, true, true, 0},
        {"RLA", 32, 5, false, true, true, 0}, {"RLE", 40, 5, false, true, true, 0},
        {"SGI", 32, 5, false, true, true, 2}, {"TGA", 120, 6, false, true, true, 0},
        {"TIF", 45, 5, false, true, true, 1}, {"WMF", 0, 5, false, true, false, 1},
        {"XBM", 1, 0, false, true, true, 0},  {"XPM", 13, 3, false, true, true, 0},
    };
    BridgeBitmap b;
    ASSERT_EQ(b.FormatCount(), 26);
    for (size_t i = 0; i < expected.size(); ++i) {
        const ImageFormatInfo& format = b.Formats[i];
        SCOPED_TRACE(expected[i].ext);
        EXPECT_EQ(format.Ext, expected[i].ext);
        EXPECT_EQ(format.SaveDepths.Bits(), expected[i].depths);
        EXPECT_EQ(static_cast<int>(format.DefaultDepth), expected[i].defaultDepth);
        EXPECT_EQ(format.MultiImage, expected[i].multi);
        EXPECT_EQ(format.Load != nullptr, expected[i].load);
        EXPECT_EQ(format.Save != nullptr, expected[i].save);
        EXPECT_EQ(format.AltCount, expected[i].altCount);
    }
    // Index 19 is the RLE row of the table above.
    EXPECT_EQ(b.Formats[19].Description, "ULAH RLE Format");
    EXPECT_EQ(b.JpegQuality, 75);
    EXPECT_EQ(b.PnmStoredType, 0);
    EXPECT_EQ(b.TiffCompress, 0);
}

TEST(ImageBridgeLookup, FindsReadersByExtensionWithoutRegardToCase) {
    BridgeBitmap b;
    // Matching ignores case and also tries alternate extensions: "jpeg" maps to JPG, "tiff" to
    // TIF, "Dib" to BMP and "rgba" to SGI. The dot in the folder "dir.v2" does not change the
    // result.
    EXPECT_EQ(b.FindLoader("photo.JPEG"), jpeg_load_image);
    EXPECT_EQ(b.FindLoader("photo.jpeg"), jpeg_load_image);
    EXPECT_EQ(b.FindLoader("photo.jpg"), jpeg_load_image);
    EXPECT_EQ(b.FindLoader("/some/dir.v2/scan.tiff"), tiff_load_image);
    EXPECT_EQ(b.FindLoader("old.Dib"), bmp_load_image);
    EXPECT_EQ(b.FindLoader("frame.rgba"), sgi_load_image);
    EXPECT_EQ(b.FindLoader("notes.txt"), nullptr);
    EXPECT_EQ(b.FindLoader("no-extension"), nullptr);
}

TEST(ImageBridgeLookup, SaverHandsOverTheFormatsOptionAndMode) {
    BridgeBitmap b;
    b.JpegQuality = 42;
    b.PnmStoredType = 1;
    b.TiffCompress = 1;
    struct Row {
        const char* ext;
        IRWP_SAVE save;
        int32_t option;
        int mode;
    };
    // The extension is found with or without a leading dot and in any case. option carries
    // JpegQuality for JPEG, PnmStoredType for PPM and TiffCompress for TIF, and is 0 for BMP. GIF
    // has no saver and comes back with mode 2 instead of 1.
    for (const Row& row :
         {Row{"jpeg", jpeg_save_image, 42, 1}, Row{".PPM", pnm_save_image, 1, 1}, Row{"TIF", tiff_save_image, 1, 1},
          Row{"bmp", bmp_save_image, 0, 1}, Row{"gif", nullptr, 0, 2}}) {
        SCOPED_TRACE(row.ext);
        int32_t option = 0;
        int mode = 0;
        EXPECT_EQ(b.FindSaver(row.ext, option, mode), row.save);
        EXPECT_EQ(option, row.option);
        EXPECT_EQ(mode, row.mode);
    }
    SaveDepthSet depths;
    SaveDepth def = SaveDepth::Bits1;
    // "Tiff" reaches the TIF row, whose bits 45 and default 5 come out as 45 and Bits24.
    EXPECT_TRUE(b.GetSaveCaps("Tiff", depths, def));
    EXPECT_EQ(depths.Bits(), 45);
    EXPECT_EQ(def, SaveDepth::Bits24);
    EXPECT_FALSE(b.GetSaveCaps("doc", depths, def));
}

// A failed load says why, names the file and leaves no picture behind.
TEST(ImageBridgeLoad, NamesAndUnknownTypesFailWithTheirMessages) {
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {"   ", "File name is empty."},
        {"/tmp/picture.xyz", "Not support this file type."},
        {"/nonexistent/folder/picture.png", "File read/write failed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        BridgeBitmap b;
        // A 2 x 2 picture is set up first, so Empty() afterwards shows that a failed load clears
        // it. Context holds the name exactly as given, blanks included.
        b.SetSize(2, 2);
        try {
            b.LoadFromFile(c.file);
            ADD_FAILURE() << "loaded";
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.Context(), c.file);
        }
        EXPECT_TRUE(b.Empty());
    }
}

TEST(ImageBridgeLoad, ErrorTextCoversEveryResultCode) {
    const std::vector<std::string> texts = {"Unknown error.",
                                            "Canceled by user.",
                                            "The file is bad image.",
                                            "The file is not image file.",
                                            "Out of system resource.",
                                            "File read/write failed.",
                                            "OS failed.",
                                            "Not support this command.",
                                            "Not support this file type.",
                                            "Unknown error."};
    // Codes 0 to 8 each have their own text. Code 9 and -1 both give "Unknown error.", the text of
    // code 0.
    for (int code = 0; code < 10; ++code) EXPECT_EQ(BridgeBitmap::ErrorText(code), texts[static_cast<size_t>(code)]);
    EXPECT_EQ(BridgeBitmap::ErrorText(-1), "Unknown error.");
}

// Each reader depth becomes one the bitmap can hold, with the right colours.
TEST(ImageBridgeLoad, NormalisesEveryDepthByBitsAndMasks) {
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255),
               black = qRgb(0, 0, 0);
    struct Row {
        const char* name;
        std::function<void(INFOSTR*)> fill;
        BitDepth format;
        std::vector<QRgb> pixels;  // (0,0), (1,0), (0,1), (1,1)
    };
    const std::vector<Row> rows = {
        {"1 bit, leftmost pixel in bit 0",
         [](INFOSTR* r) {
             // Palette 0 is black and 1 is white, and bit 0 is the leftmost pixel. So byte 0x01
             // gives white then black, and 0x02 gives black then white.
             SetPixels(*r, 2, 1, 0, {{0x01}, {0x02}});
             SetPalette(*r, {0x000000, 0xFFFFFF});
         },
         BitDepth::Bits4,
         {white, black, black, white}},
        {"2 bits through the 4-bit conversion",
         [](INFOSTR* r) {
             // 0x09 is binary 1001: its low pair 01 is green and the next pair 10 is blue. 0x03
             // gives 11, white, then 00, red.
             SetPixels(*r, 2, 2, 0, {{0x09}, {0x03}});
             SetPalette(*r, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
         },
         BitDepth::Bits4,
         {green, blue, white, red}},
        {"4 bits, leftmost pixel in the low nibble",
         [](INFOSTR* r) {
             // 0xA5 puts index 5 (red) on the left and A (blue) on the right, and 0x5A does the
             // reverse.
             SetPixels(*r, 2, 4, 0, {{0xA5}, {0x5A}});
             std::vector<uint32_t> pal(16, 0);
             pal[5] = 0xFF0000;
             pal[10] = 0x0000FF;
             SetPalette(*r, pal);
         },
         BitDepth::Bits4,
         {red, blue, blue, red}},
        {"6 bits to 8",
         [](INFOSTR* r) {
             // Four 6-bit indexes 1, 2, 3, 0 packed from the low bits: 24 bits.
             SetPixels(*r, 2, 6, 0, {{0x81, 0x00}, {0x03, 0x00}});
             SetPalette(*r, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
         },
         BitDepth::Bits8,
         {green, blue, qRgb(255, 255, 255), red}},
        {"8 bits drawn unchanged",
         [](INFOSTR* r) {
             SetPixels(*r, 2, 8, 0, {{2, 0}, {1, 2}});
             SetPalette(*r, {0xFF0000, 0x00FF00, 0x0000FF});
         },
         BitDepth::Bits8,
         {blue, red, green, blue}},
        {"12 bits of 4-4-4 to 16",
         [](INFOSTR* r) {
             // Each 12-bit pixel sits in a 16-bit word, low byte first. Bytes 00 0F make 0x0F00,
             // which is under the red mask. F0 00 make 0x00F0, green; 0F 00 is blue, and FF 0F is
             // white.
             SetPixels(*r, 2, 12, 0, {{0x00, 0x0F, 0xF0, 0x00}, {0x0F, 0x00, 0xFF, 0x0F}});
             SetMasks(*r, 0xF00, 0x0F0, 0x00F);
         },
         BitDepth::Bits16,
         {red, green, blue, white}},
        {"24 bits with standard masks drawn unchanged",
         [](INFOSTR* r) {
             // Three bytes per pixel are read low byte first, so 0, 0, 255 makes 0xFF0000, red
             // under the standard red mask.
             SetPixels(*r, 2, 24, 0, {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}});
             SetMasks(*r, 0xFF0000, 0xFF00, 0xFF);
         },
         BitDepth::Bits24,
         {red, green, blue, white}},
        {"24 bits with red and blue swapped",
         [](INFOSTR* r) {
             // Here 255, 0, 0 makes 0x0000FF, which the red mask 0xFF selects, so the pixel is
             // still red. The last pixel is all zero, so it is black.
             SetPixels(*r, 2, 24, 0, {{255, 0, 0, 0, 255, 0}, {0, 0, 255, 0, 0, 0}});
             SetMasks(*r, 0xFF, 0xFF00, 0xFF0000);
         },
         BitDepth::Bits24,
         {red, green, blue, black}},
        {"32 bits with RGBA masks",
         [](INFOSTR* r) {
             // Bytes FF 00 00 FF make 0xFF0000FF: red from the top byte and alpha 0xFF from the
             // bottom byte.
             SetPixels(*r, 2, 32, 0,
                       {{0xFF, 0, 0, 0xFF, 0xFF, 0, 0xFF, 0}, {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}});
             SetMasks(*r, 0xFF000000, 0xFF0000, 0xFF00, 0xFF);
         },
         BitDepth::Bits32,
         {red, green, blue, white}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BridgeBitmap b;
        LoadFake(b, row.fill);
        ASSERT_FALSE(b.Empty());
        EXPECT_EQ(b.Depth(), row.format);
        ASSERT_EQ(b.Width(), 2);
        ASSERT_EQ(b.Height(), 2);
        const QRgb got[4] = {At(b, 0, 0), At(b, 1, 0), At(b, 0, 1), At(b, 1, 1)};
        for (int i = 0; i < 4; ++i) {
            const QRgb want = row.pixels[static_cast<size_t>(i)] & 0xFFFFFF;
            // 16-bit pixels keep 5 or 6 bits of each channel.
            EXPECT_NEAR(qRed(got[i]), qRed(want), 8) << "pixel " << i;
            EXPECT_NEAR(qGreen(got[i]), qGreen(want), 8) << "pixel " << i;
            EXPECT_NEAR(qBlue(got[i]), qBlue(want), 8) << "pixel " << i;
        }
    }
}

TEST(ImageBridgeLoad, BothRowOrdersComeOutUpright) {
    for (uint32_t order : {0u, 1u}) {
        SCOPED_TRACE(order);
        BridgeBitmap b;
        LoadFake(b, [order](INFOSTR* r) {
            // Under the standard masks, bytes 0, 0, 255 are red and 255, 0, 0 are blue. With
            // either order value, the picture must read red, blue, green from the top.
            SetPixels(*r, 1, 24, order, {{0, 0, 255}, {255, 0, 0}, {0, 255, 0}});
            SetMasks(*r, 0xFF0000, 0xFF00, 0xFF);
        });
        ASSERT_EQ(b.Height(), 3);
        EXPECT_EQ(At(b, 0, 0), qRgb(255, 0, 0) & 0xFFFFFF);
        EXPECT_EQ(At(b, 0, 1), qRgb(0, 0, 255) & 0xFFFFFF);
        EXPECT_EQ(At(b, 0, 2), qRgb(0, 255, 0) & 0xFFFFFF);
    }
}

namespace {

// A 1 x 1 main image in red and blocks of n x 1 in green, chained.
void FillChain(INFOSTR* r, uint32_t images, int blocks) {
    // The main image is 1 x 1 red, and block i is (i + 2) x 1 of zero bytes at left 10 x (i + 1),
    // top 5. imgnumbers is set apart from blocks, so the count and the chain length can disagree.
    // play_order is 2, 0, 1.
    SetPixels(*r, 1, 24, 1, {{0, 0, 255}});
    SetMasks(*r, 0xFF0000, 0xFF00, 0xFF);
    r->imgnumbers = images;
    r->imgtype = 11;
    r->time = 44;
    r->play_order = static_cast<uint32_t*>(std::calloc(3, sizeof(uint32_t)));
    r->play_order[0] = 2;
    r->play_order[1] = 0;
    r->play_order[2] = 1;
    r->play_number = 3;
    SUBIMGBLOCK* last = nullptr;
    for (int i = 0; i < blocks; ++i) {
        SUBIMGBLOCK* b = isirw_alloc_SUBIMGBLOCK();
        SetPixels(*b, static_cast<uint32_t>(i + 2), 24, 1, {std::vector<uint8_t>(3 * size_t(i + 2), 0)});
        SetMasks(*b, 0xFF0000, 0xFF00, 0xFF);
        b->left = 10 * (i + 1);
        b->top = 5;
        b->dowith = 7;
        b->time = 9;
        b->number = static_cast<uint32_t>(i + 1);
        b->parents = r;
        b->prev = last;
        (last ? last->next : r->psubimg) = b;
        last = b;
    }
}

}  // namespace

TEST(ImageBridgeLoad, FollowsTheSubImageChainAsFarAsItGoes) {
    BridgeBitmap b;
    LoadFake(b, [](INFOSTR* r) { FillChain(r, 3, 2); });
    ASSERT_FALSE(b.Empty());
    // Three images and two blocks give two sub images, of widths 2 and 3, and the second sits at
    // left 20. Values holds dowith in its first place and time in its third.
    ASSERT_EQ(b.SubImages.Count(), 2);
    EXPECT_EQ(b.SubImages[0].Frame->Width(), 2);
    EXPECT_EQ(b.SubImages[1].Frame->Width(), 3);
    EXPECT_EQ(b.SubImages[1].Left, 20);
    EXPECT_EQ(b.SubImages[1].Top, 5);
    EXPECT_EQ(b.SubImages[1].Values, (std::array<uint32_t, 3>{7, 0, 9}));
    ASSERT_EQ(b.PlayOrder.Count(), 3);
    EXPECT_EQ(b.PlayOrder[0], 2u);
    EXPECT_EQ(b.KeptImageType, 11u);
    EXPECT_EQ(b.KeptTime, 44u);

    BridgeBitmap cut;
    LoadFake(cut, [](INFOSTR* r) { FillChain(r, 3, 1); });
    // The count allows two sub images, but the chain has only one block, so reading stops at the
    // chain's end.
    EXPECT_EQ(cut.SubImages.Count(), 1);

    // A chain longer than the count says is read no further.
    BridgeBitmap counted;
    // The count of 2 includes the main image, so only one sub image is read even though two blocks
    // exist.
    LoadFake(counted, [](INFOSTR* r) { FillChain(r, 2, 2); });
    EXPECT_EQ(counted.SubImages.Count(), 1);
}

TEST(ImageBridgeLoad, ADepthItCannotDrawIsABadImageNotAnEmptyPicture) {
    BridgeBitmap b;
    EXPECT_EQ(FailureOf([&] {
                  LoadFake(b, [](INFOSTR* r) {
                      SetPixels(*r, 2, 8, 0, {{0, 0}});
                      r->bitcount = 0;
                  });
              }),
              "The file is bad image.");
    EXPECT_TRUE(b.Empty());
}

TEST(ImageBridgeLoad, NotifiesOnceAndAssignCarriesEverything) {
    BridgeBitmap b;
    int changes = 0;
    b.OnChange = [&] { ++changes; };
    LoadFake(b, [](INFOSTR* r) { FillChain(r, 3, 2); });
    // A load with two sub images raises OnChange once, not once per frame.
    EXPECT_EQ(changes, 1);

    BridgeBitmap copy;
    copy.Assign(&b);
    EXPECT_EQ(copy.Width(), 1);
    EXPECT_EQ(copy.SubImages.Count(), 2);
    EXPECT_EQ(copy.SubImages[1].Frame->Width(), 3);
    EXPECT_EQ(copy.PlayOrder.Count(), 3);
    EXPECT_EQ(copy.KeptImageType, 11u);
    // Assign(nullptr) empties the picture and its sub images and resets the kept fields.
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(copy.SubImages.Count(), 0);
    EXPECT_EQ(copy.KeptImageType, 0u);
}

namespace {

// What the stand-in writer was handed.
struct Captured {
    uint32_t bitcount = 0, width = 0, height = 0, order = 0, r = 0, g = 0, b = 0, a = 0, images = 0, palCount = 0;
    uint16_t state = 0;
    // SaveWithSpy resets the capture to these defaults, so an option of -1 after a save means
    // SpySave never ran.
    int32_t option = -1;
    std::vector<uint8_t> topRow;
};
Captured gCaptured;

int SpySave(const char*, INFOSTR* info, const SAVESTR* options) {
    gCaptured = {info->bitcount,
                 info->width,
                 info->height,
                 info->order,
                 info->r_mask,
                 info->g_mask,
                 info->b_mask,
                 info->a_mask,
                 info->imgnumbers,
                 info->pal_count,
                 info->data_state,
                 options->para,
                 {}};
    // The first stored row's bytes are copied. (bitcount x width + 7) / 8 rounds bits up to bytes:
    // 24 x 3 gives 9 and 4 x 2 gives 1.
    const uint32_t bytes = (info->bitcount * info->width + 7) / 8;
    gCaptured.topRow.assign(info->pp_line_addr[0], info->pp_line_addr[0] + bytes);
    return 0;
}

Captured SaveWithSpy(BridgeBitmap& b, const std::string& ext) {
    // Only ext's row gets SpySave, and SpySave itself writes no file.
    b.Formats[static_cast<size_t>(FormatIndex(b, ext))].Save = SpySave;
    gCaptured = {};
    b.SaveToImageFile(ext, "/tmp/out." + ext);
    return gCaptured;
}

}  // namespace

TEST(ImageBridgeSave, HandsOverOneImageWithTheFormatsOption) {
    BridgeBitmap b;
    b.SetDepth(BitDepth::Bits24);
    b.SetSize(3, 2);
    b.Image().setPixel(0, 0, qRgb(10, 20, 30));
    b.JpegQuality = 33;

    // For 24 bits the bridge hands over masks 0xFF0000, 0xFF00 and 0xFF with no alpha, one image,
    // data_state 2, order 1 and option 0.
    const Captured png = SaveWithSpy(b, "PNG");
    EXPECT_EQ(png.bitcount, 24u);
    EXPECT_EQ(png.width, 3u);
    EXPECT_EQ(png.height, 2u);
    EXPECT_EQ(png.r, 0xFF0000u);
    EXPECT_EQ(png.g, 0xFF00u);
    EXPECT_EQ(png.b, 0xFFu);
    EXPECT_EQ(png.a, 0u);
    EXPECT_EQ(png.images, 1u);
    EXPECT_EQ(png.state, 2);
    EXPECT_EQ(png.option, 0);
    EXPECT_EQ(png.order, 1u);
    ASSERT_GE(png.topRow.size(), 3u);
    EXPECT_EQ(png.topRow[0], 30);  // blue, green, red of the top-left pixel
    EXPECT_EQ(png.topRow[2], 10);

    // Only JPG receives JpegQuality; BMP still gets 0.
    EXPECT_EQ(SaveWithSpy(b, "JPG").option, 33);
    EXPECT_EQ(SaveWithSpy(b, "BMP").option, 0);
}

TEST(ImageBridgeSave, IndexedBitmapsGoOutInTheLibrarysBitOrder) {
    BridgeBitmap b;
    b.SetDepth(BitDepth::Bits4);
    b.SetSize(2, 1);
    // Indexes 1 and 9 into the 16-colour palette.
    b.Image().setPixel(0, 0, 1);
    b.Image().setPixel(1, 0, 9);
    const Captured c = SaveWithSpy(b, "BMP");
    EXPECT_EQ(c.bitcount, 4u);
    EXPECT_EQ(c.palCount, 16u);
    ASSERT_EQ(c.topRow.size(), 1u);
    EXPECT_EQ(c.topRow[0], 0x91);  // leftmost pixel in the low nibble
}

TEST(ImageBridgeSave, RefusesEmptyImagesNamesAndUnwritableFormats) {
    BridgeBitmap b;
    // An empty picture fails even with a usable name, and a blank name fails once the picture has
    // a size.
    EXPECT_EQ(FailureOf([&] { b.SaveToImageFile("PNG", "/tmp/x.png"); }), "The image is empty.");
    b.SetSize(2, 2);
    EXPECT_EQ(FailureOf([&] { b.SaveToImageFile("PNG", "  "); }), "The file name is empty.");
    EXPECT_EQ(FailureOf([&] { b.SaveToImageFile("GIF", "/tmp/x.gif"); }), "No support this file type.");
    // A file that cannot be written is named, with the system's reason.
    try {
        b.SaveToImageFile("PNG", "/nonexistent/folder/x.png");
        ADD_FAILURE() << "saved";
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "Cannot create file: /nonexistent/folder/x.png (No such file or directory)");
        EXPECT_EQ(e.Context(), "/nonexistent/folder/x.png");
    }
}

}  // namespace tavrin
