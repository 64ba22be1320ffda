// One-size ICO files and pages of a size an icon lacks, converted from its
// nearest page; icotool and ImageMagick read what we write.

#include "imaging/BitmapPages.h"

#include "model/IcoFile.h"
#include "platform/IconImageDecoder.h"

#include "support/Failure.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

namespace tavrin {

using testpages::Dib;

namespace {

// 16 x 16 red with its right half transparent, and 48 x 48 blue, 4 bits.
void FillIcon(Icon& icon) {
    // Builds the mask row by row: columns 8 to 15 of each row get 1, so the right half of the 16 x
    // 16 page is transparent and the left half is opaque.
    std::vector<int> mask(16 * 16, 0);
    for (int i = 0; i < 16 * 16; ++i) mask[static_cast<size_t>(i)] = i % 16 >= 8;
    // Every one of the 256 pixels uses palette index 1, which is red, since index 0 is black. The
    // mask from above cuts away the right half.
    ASSERT_TRUE(icon.AddImage(Dib(16, 16, 4, {qRgb(0, 0, 0), qRgb(255, 0, 0)}, std::vector<uint32_t>(256, 1), mask)));
    // The 48 x 48 page is all index 1, which is blue, and is given no mask.
    ASSERT_TRUE(icon.AddImage(Dib(48, 48, 4, {qRgb(0, 0, 0), qRgb(0, 0, 255)}, std::vector<uint32_t>(48 * 48, 1))));
}

// Turns the captured output of a tool into a string so that find can search it.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST(PageOfSize, OwnSizeIsThePageItselfOtherSizesAreConverted) {
    Icon icon;
    FillIcon(icon);
    // The icon has a 48 x 48 page, the second one added, so its bytes come back untouched.
    EXPECT_EQ(PageOfSize(icon, 48, 48), icon.Page(1));

    // 32 x 32 is nearest the 16 x 16 page (area 768 off against 1280).
    const Bytes page = PageOfSize(icon, 32, 32);
    // biHeight is twice the width because an ICO bitmap header counts the colour rows and the mask
    // rows together. The converted page is 24 bits whatever the source depth was.
    const PageHeader h = ReadPageHeader(page).value();
    EXPECT_EQ(h.biWidth, 32);
    EXPECT_EQ(h.biHeight, 64);
    EXPECT_EQ(h.biBitCount, 24);
    const QImage image = DecodeIconImage(page);
    // Column 4 lies in the opaque left half of the source after scaling 16 to 32, so it keeps the
    // source's red.
    EXPECT_EQ(image.pixel(4, 20), qRgb(255, 0, 0));
    // The transparent half shows the drawing's white background.
    EXPECT_EQ(image.pixel(28, 20), qRgb(255, 255, 255));
    // Converting a page leaves the icon as it was: no 32 x 32 page is added to it.
    EXPECT_EQ(icon.PageCount(), 2);
}

TEST(PageOfSize, FailsWithAMessage) {
    Icon empty;
    EXPECT_EQ(FailureOf([&] { PageOfSize(empty, 32, 32); }), "The icon has no images.");

    Icon icon;
    FillIcon(icon);
    // A width of 0 is outside the allowed range, so the call fails before any page is picked.
    EXPECT_EQ(FailureOf([&] { PageOfSize(icon, 0, 32); }), "An icon image is 1 to 65535 pixels wide and high.");

    // A page the size rule refuses is neither converted (no blank icon
    // instead) nor passed on as the icon's own page of that size.
    Bytes cut = testpages::Solid(16, 16, 24);
    // Sixty bytes keep the 40-byte bitmap header but drop nearly all of the 16 x 16 x 3 colour
    // bytes.
    cut.resize(60);
    // Size 32 forces a conversion. Size 16 matches the page's own size, so the path that passes a
    // page through must refuse it too.
    const struct {
        Bytes page;
        int size;
        std::string error;
    } refused[] = {
        {cut, 32,
         "Image 1 (16x16, 24 bpp) of icon \"Broken\" cannot be used: "
         "its colour rows need more bytes than it holds."},
        {cut, 16,
         "Image 1 (16x16, 24 bpp) of icon \"Broken\" cannot be used: "
         "its colour rows need more bytes than it holds."},
        {testpages::OversizedDib(), 32,
         "Image 1 (65535x32767, 1 bpp) of icon \"Broken\" cannot be used: "
         "its width or height is not 1 to 16384 pixels."},
    };
    for (const auto& c : refused) {
        Icon broken;
        broken.SetName("Broken");
        // AddImage accepts each of these pages, so the refusal can only come from PageOfSize. The
        // error message names the icon "Broken".
        ASSERT_TRUE(broken.AddImage(c.page));
        EXPECT_EQ(FailureOf([&] { PageOfSize(broken, c.size, c.size); }), c.error);
    }
}

TEST(SaveSizeToIcoFile, LackingSizeIsConvertedFromTheNearestPage) {
    Icon icon;
    FillIcon(icon);
    const std::string path = testpages::TempPath("converted-32.ico");
    // The icon has no 32 x 32 page, so this one is converted from the 16 x 16 page.
    SaveSizeToIcoFile(icon, path, 32, 32);

    const auto listed = tools::Run("icotool", {"-l", path});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_NE(Text(listed.out).find("--index=1 --width=32 --height=32 --bit-depth=24"), std::string::npos)
        << Text(listed.out);
    // No second entry is listed, so the file holds exactly one image.
    EXPECT_EQ(Text(listed.out).find("--index=2"), std::string::npos);

    // ImageMagick crops the single pixel at (4, 20) and writes it as raw 8-bit RGB to stdout. The
    // test expects the same red as PageOfSize gives.
    const auto pixel = tools::Run("convert", {"ico:" + path, "-crop", "1x1+4+20", "-depth", "8", "rgb:-"});
    ASSERT_EQ(pixel.exitCode, 0) << pixel.err;
    EXPECT_EQ(pixel.out, (Bytes{255, 0, 0}));
}

TEST(SaveSizeToIcoFile, OwnSizeIsWrittenUnchangedAndFailuresKeepTheOldFile) {
    Icon icon;
    FillIcon(icon);
    const std::string path = testpages::TempPath("own-48.ico");
    SaveSizeToIcoFile(icon, path, 48, 48);
    const Bytes ico = tools::ReadFile(path);
    // Twenty-two bytes are the 6-byte ICO header plus one 16-byte directory entry. What follows
    // must be the 48 x 48 page byte for byte.
    ASSERT_EQ(ico.size(), 22 + icon.Page(1).size());
    EXPECT_EQ(Bytes(ico.begin() + 22, ico.end()), icon.Page(1));

    Icon empty;
    EXPECT_EQ(FailureOf([&] { SaveSizeToIcoFile(empty, path, 32, 32); }), "The icon has no images.");
    // The failed save left the file written earlier exactly as it was.
    EXPECT_EQ(tools::ReadFile(path), ico);
    // A folder that does not exist makes the save throw FileError, not the message failure above.
    EXPECT_THROW(SaveSizeToIcoFile(icon, "/nonexistent-folder/x.ico", 32, 32), FileError);
}

TEST(SaveSizeToIcoFile, OneSizeSaveWritesThatPageUnchanged) {
    Icon icon;
    const Bytes p32 = testpages::Solid(32, 32, 8);
    ASSERT_TRUE(icon.AddImage(testpages::Solid(16, 16, 4)));
    ASSERT_TRUE(icon.AddImage(p32));
    const std::string path = testpages::TempPath("one-size.ico");
    SaveSizeToIcoFile(icon, path, 32, 32);
    const Bytes ico = tools::ReadFile(path);
    // Offset 4 of the ICO header holds the image count.
    EXPECT_EQ(ByteReader(ico).U16(4), 1);
    // This is the image-offset field of the first directory entry, 12 bytes into the entry.
    EXPECT_EQ(ByteReader(ico).U32(kIcoHeaderSize + 12), 22u);  // the only image right after its entry
    EXPECT_EQ(Bytes(ico.begin() + 22, ico.end()), p32);
}

}  // namespace tavrin
