/*
 * Checks that icon pages decode to images of the right size and pixels. Pages are built by
 * testpages::Dib at each depth, with a colour table and an AND mask, or built as PNG. They are
 * read with ReadIconImage, whose failure reason FailureOf captures, or with DecodeIconImage, which
 * returns a null image instead. Damaged pages must fail with a reason, and a page without its mask
 * draws opaque. The last test compares icotool-written pages with ImageMagick's decoding, pixel by
 * pixel.
 */
#include "platform/IconImageDecoder.h"

#include "support/Failure.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <QImage>

#include <gtest/gtest.h>

namespace tavrin {

namespace {

// A masked pixel reads back as fully transparent black once converted to non-premultiplied ARGB.
constexpr QRgb kClear = 0x00000000;
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 128, 0);

// Converts to non-premultiplied ARGB32 and flattens rows from top to bottom, left to right,
// matching the order of DecodeCase::expected.
std::vector<QRgb> Pixels(const QImage& premultiplied) {
    const QImage image = premultiplied.convertToFormat(QImage::Format_ARGB32);
    std::vector<QRgb> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) out.push_back(image.pixel(x, y));
    return out;
}

struct DecodeCase {
    const char* name;
    Bytes page;
    int width, height;
    std::vector<QRgb> expected;  // top row first
};

std::vector<DecodeCase> Cases() {
    // Filler colours fill every index except the ones used, so a wrong lookup shows up as a filler
    // grey.
    std::vector<QRgb> table16(16, qRgb(9, 9, 9));
    table16[3] = kGreen;
    table16[15] = kBlue;
    std::vector<QRgb> table256(256, qRgb(7, 7, 7));
    table256[200] = kRed;
    // Tracing the 4-bit case: index 3 is green and 15 is blue, and the mask bit set on the first
    // pixel clears it. That gives clear, blue, green, then blue, green and the filler grey for
    // index 0.
    return {
        // 1 bit: odd width pads the row; the mask clears the bottom-right pixel.
        {"1bit",
         testpages::Dib(3, 2, 1, {kRed, kBlue}, {0, 1, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 1}),
         3,
         2,
         {kRed, kBlue, kRed, kBlue, kBlue, kClear}},
        {"4bit",
         testpages::Dib(3, 2, 4, table16, {3, 15, 3, 15, 3, 0}, {1, 0, 0, 0, 0, 0}),
         3,
         2,
         {kClear, kBlue, kGreen, kBlue, kGreen, qRgb(9, 9, 9)}},
        // A short colour table (clrUsed = 2) is honoured.
        {"4bit_clrused", testpages::Dib(2, 1, 4, {kRed, kBlue}, {1, 0}), 2, 1, {kBlue, kRed}},
        {"8bit",
         testpages::Dib(2, 2, 8, table256, {200, 0, 0, 200}, {0, 1, 0, 0}),
         2,
         2,
         {kRed, kClear, qRgb(7, 7, 7), kRed}},
        // 16 bits are 5-5-5: 0x7C00 is full red, 0x001F full blue.
        {"16bit", testpages::Dib(2, 1, 16, {}, {0x7C00, 0x001F}, {0, 1}), 2, 1, {kRed, kClear}},
        {"24bit", testpages::Dib(3, 1, 24, {}, {kRed, kGreen, kBlue}, {0, 0, 1}), 3, 1, {kRed, kGreen, kClear}},
        // 32 bits with alpha: the alpha decides and the mask is ignored.
        {"32bit_alpha",
         testpages::Dib(2, 1, 32, {}, {qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 0)}, {1, 0}),
         2,
         1,
         {kRed, kClear}},
        // 32 bits whose alpha is all zero: the mask decides, as Windows draws it.
        {"32bit_zero_alpha",
         testpages::Dib(2, 1, 32, {}, {qRgba(255, 0, 0, 0), qRgba(0, 0, 255, 0)}, {1, 0}),
         2,
         1,
         {kClear, kBlue}},
    };
}

}  // namespace

TEST(IconImageDecoder, DecodesEveryDepthWithItsMask) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        const QImage image = ReadIconImage(c.page);
        // Stop at a null image before the pixel comparison.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        EXPECT_EQ(Pixels(image), c.expected);
    }
}

TEST(IconImageDecoder, PngPageDecodes) {
    // A PNG page goes through the same entry point as a DIB page.
    const QImage image = DecodeIconImage(testpages::Png(4, 3, qRgba(10, 20, 30, 255)));
    ASSERT_EQ(image.size(), QSize(4, 3));
    // The bottom-right pixel holds the fill colour at full opacity.
    EXPECT_EQ(image.pixel(3, 2), qRgb(10, 20, 30));
}

TEST(IconImageDecoder, DamagedPagesFailWithAReason) {
    Bytes truncated = testpages::Solid(16, 16, 8);
    // 40 header bytes plus a 256-entry colour table of 1024 bytes, then only 100 of the 256 bytes
    // of 16x16 8-bit pixels.
    truncated.resize(40 + 1024 + 100);  // colour bits cut short
    Bytes hugeClrUsed = testpages::Solid(2, 2, 8);
    // Offset 32 of BITMAPINFOHEADER is biClrUsed.
    PutU32At(&hugeClrUsed[32], 0xFFFFFFF0u);  // colour table far past the end
    Bytes giant = testpages::Solid(1, 1, 24);
    // Offset 4 is biWidth; 100000 is far beyond any accepted side.
    PutU32At(&giant[4], 100000);
    Bytes badDepth = testpages::Solid(1, 1, 24);
    // Offset 14 is biBitCount; 7 bits is no valid depth.
    PutU16At(&badDepth[14], 7);
    Bytes rle = testpages::Solid(1, 1, 8);
    // Offset 16 is biCompression; 1 is BI_RLE8.
    PutU32At(&rle[16], 1);
    Bytes brokenPng = testpages::Png(8, 8, qRgb(1, 1, 1));
    brokenPng.resize(brokenPng.size() / 2);
    for (const Bytes* page : {&truncated, &hugeClrUsed, &giant, &badDepth, &rle, &brokenPng}) {
        EXPECT_TRUE(DecodeIconImage(*page).isNull());
        // Each damaged page must also make ReadIconImage fail with a non-empty reason.
        EXPECT_NE(FailureOf([&] { ReadIconImage(*page); }), "") << "no reason given";
    }
}

TEST(IconImageDecoder, PageWithoutMaskIsDrawnOpaque) {
    Bytes page = testpages::Solid(4, 4, 24, kRed);
    // Each mask row of a 4-pixel-wide 1-bit mask is padded to 4 bytes, so 4 rows take 16 bytes.
    page.resize(page.size() - 4 * 4);  // drop the four mask rows
    const QImage image = DecodeIconImage(page);
    ASSERT_FALSE(image.isNull());
    // With no mask to clear it, the pixel stays opaque red.
    EXPECT_EQ(image.pixel(0, 0), kRed);
}

// icotool writes pages at each depth from one picture; ImageMagick decodes
// them independently; our decoder must agree with it pixel for pixel.
TEST(IconImageDecoder, AgreesWithImageMagickOnIcotoolPages) {
    // Five colours cycle along the diagonals of a 5x3 picture; the transparent top-right pixel
    // exercises the mask.
    QImage picture(5, 3, QImage::Format_ARGB32);
    const QRgb colours[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) picture.setPixel(x, y, colours[(x + y) % 5]);
    picture.setPixel(4, 0, qRgba(0, 0, 0, 0));
    // The 1-bit page can hold only two colours, so opaque pixels become a black and white
    // checkerboard while the transparent pixel stays.
    QImage mono = picture.copy();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            if (qAlpha(mono.pixel(x, y))) mono.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));

    for (int bits : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(bits);
        const std::string png = testpages::TempPath("oracle" + std::to_string(bits) + ".png");
        const std::string ico = testpages::TempPath("oracle" + std::to_string(bits) + ".ico");
        ASSERT_TRUE((bits == 1 ? mono : picture).save(QString::fromStdString(png)));
        const auto made = tools::Run("icotool", {"-c", "-b", std::to_string(bits), "-o", ico, png});
        ASSERT_EQ(made.exitCode, 0) << made.err;

        const Bytes file = tools::ReadFile(ico);
        const ByteReader r(file);
        // Bytes 14 and 18 of the ICO file are the first directory entry's byte size and offset
        // (6-byte header plus 8 and 12).
        const QImage ours = DecodeIconImage(r.Slice(r.U32(18), r.U32(14))).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(ours.isNull());
        // Confirms that icotool wrote the requested depth: biBitCount sits at offset 14 of the
        // page header.
        EXPECT_EQ(ByteReader(r.Slice(r.U32(18), 40)).U16(14), bits);

        const auto theirs = tools::Run("convert", {ico, "-depth", "8", "rgba:-"});
        ASSERT_EQ(theirs.exitCode, 0) << theirs.err;
        // Raw RGBA at 8 bits per channel: 5 x 3 pixels x 4 bytes = 60 bytes.
        ASSERT_EQ(theirs.out.size(), 5u * 3u * 4u);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const uint8_t* p = &theirs.out[static_cast<size_t>((y * 5 + x) * 4)];
                const QRgb mine = ours.pixel(x, y);
                SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
                EXPECT_EQ(qAlpha(mine), p[3]);
                // Colour is compared only where ImageMagick sees the pixel; a transparent pixel's
                // RGB may differ.
                if (p[3]) {
                    EXPECT_EQ(mine, qRgba(p[0], p[1], p[2], p[3]));
                }
            }
    }
}

}  // namespace tavrin
