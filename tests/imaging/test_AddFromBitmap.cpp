// Icon pages made from bitmaps: the size and stretch rules, and the pixels
// of the page as our icon decoder shows them.

#include "imaging/BitmapPages.h"

#include "platform/Bitmap.h"
#include "platform/IconImageDecoder.h"
#include "platform/Messages.h"

#include "support/Failure.h"
#include "support/PageBuilder.h"

#include <gtest/gtest.h>

namespace tavrin {

namespace {

// Left half red, right half blue.
Bitmap Halves(int width, int height, BitDepth format = BitDepth::Bits24) {
    // The split is at width / 2, so with 300 columns, columns 0 to 149 are red. The picture
    // reaches the chosen depth through Assign.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, x < width / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    Bitmap bitmap(width, height, format);
    bitmap.Assign(image);
    return bitmap;
}

QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

}  // namespace

// Each side over 128 is cut to 128 on its own, so 300 x 100 becomes 128 x 100 and its aspect is
// not kept. Stretch is set whenever a side was cut or a size was given, even a given size equal to
// the bitmap's own. It stays off for 100 x 60 and 128 x 128.
TEST(BitmapPageTarget, SidesAreCutTo128SeparatelyAndGivenSizesStretch) {
    struct Case {
        int bitmapWidth, bitmapHeight;
        bool useGiven;
        int width, height;
        BitmapPageTarget expected;
    } cases[] = {
        {300, 100, false, 0, 0, {128, 100, true}},  {300, 50, false, 0, 0, {128, 50, true}},
        {100, 200, false, 0, 0, {100, 128, true}},  {100, 60, false, 0, 0, {100, 60, false}},
        {128, 128, false, 0, 0, {128, 128, false}}, {32, 32, true, 32, 32, {32, 32, true}},
        {300, 100, true, 48, 16, {48, 16, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bitmapWidth) + "x" + std::to_string(c.bitmapHeight));
        const BitmapPageTarget t = ChooseBitmapPageTarget(c.bitmapWidth, c.bitmapHeight, c.useGiven, c.width, c.height);
        EXPECT_EQ(t.width, c.expected.width);
        EXPECT_EQ(t.height, c.expected.height);
        EXPECT_EQ(t.stretch, c.expected.stretch);
    }
}

TEST(AddFromBitmap, LargeBitmapIsStretchedInto128) {
    Icon icon;
    AddFromBitmap(icon, Halves(300, 100), false, 0, 0);
    ASSERT_EQ(icon.PageCount(), 1);
    const PageHeader h = icon.PageFormat(0);
    EXPECT_EQ(h.biWidth, 128);
    // The header height counts colour rows plus mask rows, so it is 200 for 100.
    EXPECT_EQ(h.biHeight, 200);
    EXPECT_EQ(h.biBitCount, 24);
    // That is 40 header bytes, 100 colour rows of 128 x 3 = 384 bytes, and 100 mask rows of 128 /
    // 8 = 16 bytes: 40040 in all.
    EXPECT_EQ(icon.PageSize(0), 40 + 100 * 384 + 100 * 16);
    const QImage page = DecodeIconImage(icon.Page(0));
    EXPECT_EQ(Rgb(page, 0, 50), 0xFF0000u);
    EXPECT_EQ(Rgb(page, 127, 50), 0x0000FFu);  // a crop would still be red here
    EXPECT_TRUE(icon.Modified);
}

TEST(AddFromBitmap, SmallBitmapKeepsItsSizeAndPixels) {
    QImage picture(100, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) picture.setPixel(x, y, qRgb(x * 2, y * 4, (x + y) % 256));
    Bitmap bitmap(100, 60, BitDepth::Bits32);
    bitmap.Assign(picture);

    Icon icon;
    AddFromBitmap(icon, bitmap, false, 0, 0);
    const QImage page = DecodeIconImage(icon.Page(0));
    ASSERT_EQ(page.size(), QSize(100, 60));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(Rgb(page, x, y), picture.pixel(x, y) & 0xFFFFFF) << x << "," << y;
    EXPECT_EQ(bitmap.Depth(), BitDepth::Bits32);  // the caller's bitmap is left alone
}

TEST(AddFromBitmap, GivenSizeIsStretchedTo) {
    Icon icon;
    AddFromBitmap(icon, Halves(32, 32), true, 64, 16);
    const QImage page = DecodeIconImage(icon.Page(0));
    ASSERT_EQ(page.size(), QSize(64, 16));
    // Stretching 32 columns to 64 doubles each one, so red columns 0 to 15 become 0 to 31.
    EXPECT_EQ(Rgb(page, 31, 8), 0xFF0000u);
    EXPECT_EQ(Rgb(page, 32, 8), 0x0000FFu);
}

TEST(AddFromBitmap, TransparencyIsSwitchedOff) {
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 255, 0, 0));  // fully transparent green
    picture.setPixel(1, 0, qRgba(0, 0, 255, 255));
    Bitmap bitmap(2, 1, BitDepth::Bits32);
    bitmap.Assign(picture);
    Icon icon;
    AddFromBitmap(icon, bitmap, false, 0, 0);
    const QImage page = DecodeIconImage(icon.Page(0));
    // Alpha is dropped, not blended, so the fully transparent green comes out opaque green.
    EXPECT_EQ(page.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(page.pixel(1, 0), qRgb(0, 0, 255));
}

TEST(AddFromBitmap, FailuresAddNothingAndSayWhy) {
    Icon icon;
    EXPECT_EQ(FailureOf([&] { AddFromBitmap(icon, Bitmap(), false, 0, 0); }), "The bitmap is empty.");
    EXPECT_EQ(FailureOf([&] { AddFromBitmap(icon, Halves(4, 4), true, 0, 16); }),
              "An icon image is 1 to 65535 pixels wide and high.");
    // Neither failure left a page behind.
    EXPECT_EQ(icon.PageCount(), 0);

    // After kMaxPages one-pixel pages the icon is full, so the next add must fail and leave the
    // count unchanged.
    for (int i = 0; i < Icon::kMaxPages; ++i) ASSERT_TRUE(icon.AddImage(testpages::Solid(1, 1, 1)));
    EXPECT_EQ(FailureOf([&] { AddFromBitmap(icon, Halves(4, 4), false, 0, 0); }), msg::IconIsFull(Icon::kMaxPages));
    EXPECT_EQ(icon.PageCount(), Icon::kMaxPages);
}

}  // namespace tavrin
