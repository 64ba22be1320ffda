// Pages of chosen sizes: the lists and sets --sizes takes; hand-drawn
// pages kept byte for byte and the missing ones made 32-bit (PNG from
// 256); pictures resampled in linear light as ImageMagick's Lanczos does,
// aspect kept on a transparent square.
#include "imaging/IconPagesForSizes.h"
#include "imaging/LinearResample.h"
#include "imaging/PageSizeSet.h"
#include "model/IcoFile.h"
#include "platform/IconImageDecoder.h"
#include "platform/SafeFile.h"
#include "support/Tools.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace tavrin {

namespace {

const std::string kData = std::string(TAVRIN_TEST_SOURCE_DIR) + "/data/";

TEST(PageSizeSet, ParsesListsAndNamedSets) {
    const std::vector<std::pair<std::string, std::vector<int>>> good = {
        {"windows", {16, 20, 24, 32, 40, 48, 64, 96, 256}},
        {"MacOS", {16, 32, 64, 128, 256, 512, 1024}},
        {"linux", {16, 22, 24, 32, 48, 64, 96, 128, 256, 512}},
        {"48,16,32,16", {16, 32, 48}},
        {"1,1024", {1, 1024}},
    };
    // Named sets match in any letter case. A list is sorted with duplicates removed, so
    // "48,16,32,16" gives 16, 32, 48. Every size lies in 1 to 1024.
    for (const auto& [text, sizes] : good) {
        const auto set = ParsePageSizes(text);
        ASSERT_TRUE(set) << text;
        EXPECT_EQ(set->sizes, sizes) << text;
    }
    // The bad inputs are empty items, spaces, sizes outside 1 to 1024, other characters, and
    // leading zeros.
    for (const char* bad : {"", ",", "16,", ",16", "16,,32", "0", "1025", "16x16", "16 ,32", "-16", "win", "00016"})
        EXPECT_FALSE(ParsePageSizes(bad)) << bad;
    // SizesForIco drops the sizes over 256, here 512 and 1024.
    EXPECT_EQ(SizesForIco(*ParsePageSizes("macos")), (std::vector<int>{16, 32, 64, 128, 256}));
}

std::vector<Bytes> PagesOf(const Icon& icon) {
    std::vector<Bytes> pages;
    for (int i = 0; i < icon.PageCount(); ++i) pages.push_back(icon.Page(static_cast<uint16_t>(i)));
    return pages;
}

TEST(IconPagesForSizes, KeepsHandDrawnPagesAndMakesTheOthers32Bit) {
    Icon icon;
    ReadIcoStream(ReadWholeFile(kData + "handdrawn.ico"), icon);
    icon.SetName("hand");
    const std::vector<Bytes> drawn = PagesOf(icon);  // 16, 32, 48 at 1 bit

    // Pages come out in ascending size. The drawn 16, 32 and 48 land at indexes 0, 2 and 3, and
    // the made 24 and 256 land at 1 and 4.
    GivePagesOfSizes(icon, {16, 24, 32, 48, 256});
    ASSERT_EQ(icon.PageCount(), 5);
    EXPECT_EQ(icon.Name(), "hand");
    EXPECT_EQ(icon.Page(0), drawn[0]);
    EXPECT_EQ(icon.Page(2), drawn[1]);
    EXPECT_EQ(icon.Page(3), drawn[2]);
    const PageHeader made = icon.PageFormat(1);
    EXPECT_TRUE(made.IsExactly(24, 24));
    EXPECT_EQ(made.biBitCount, 32);
    EXPECT_FALSE(IsPngData(icon.Page(1)));
    EXPECT_TRUE(IsPngData(icon.Page(4)));

    // icotool reads what the ICO directory says of every page.
    QTemporaryDir dir;
    const std::string ico = dir.path().toStdString() + "/sized.ico";
    tools::WriteFile(ico, IcoStream(icon));
    const tools::Result listed = tools::Run("icotool", {"-l", ico});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    // An empty stderr means icotool had nothing to warn about in the directory.
    EXPECT_TRUE(listed.err.empty()) << listed.err;
    const std::string text(listed.out.begin(), listed.out.end());
    EXPECT_NE(text.find("--width=24 --height=24 --bit-depth=32"), std::string::npos) << text;
    EXPECT_NE(text.find("--width=256 --height=256 --bit-depth=32"), std::string::npos) << text;
}

TEST(IconPagesForSizes, DibPageHoldsAlphaAndTheMaskOfClearPixels) {
    QImage square(5, 5, QImage::Format_ARGB32);
    square.fill(qRgba(10, 20, 30, 255));
    square.setPixel(1, 0, qRgba(0, 0, 0, 0));
    square.setPixel(2, 4, qRgba(200, 100, 50, 128));
    const Bytes page = EncodeSquarePage(square);
    EXPECT_EQ(ReadIconImage(page, QImage::Format_ARGB32), square);
    // Mask rows are 4 bytes, bottom-up, after 40 + 5 x 5 x 4 bytes: the
    // clear pixel (1, 0) is in the last row, bit 6 of its first byte.
    const size_t mask = 40 + 100;
    // Mask rows run bottom-up, so image row 0 is mask row 4. Only fully clear pixels are set: the
    // half-transparent pixel at (2, 4) leaves mask row 0 zero.
    for (int row = 0; row < 5; ++row) EXPECT_EQ(page[mask + static_cast<size_t>(row) * 4], row == 4 ? 0x40 : 0);
}

// PSNR of premultiplied RGBA (colour where it shows, and alpha).
double Psnr(const QImage& a, const QImage& b) {
    // Premultiplying makes the colour of invisible pixels count for nothing. Sizes are taken from
    // a, so b must be at least as large.
    double sum = 0;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const auto pre = [](QRgb c, int channel) { return channel * qAlpha(c) / 255.0; };
            for (const auto& [u, v] :
                 {std::pair{pre(p, qRed(p)), pre(q, qRed(q))}, std::pair{pre(p, qGreen(p)), pre(q, qGreen(q))},
                  std::pair{pre(p, qBlue(p)), pre(q, qBlue(q))}, std::pair<double, double>{qAlpha(p), qAlpha(q)}}) {
                sum += (u - v) * (u - v);
                ++count;
            }
        }
    const double mse = sum / count;
    // Identical pictures give 99 instead of an infinite value. An MSE of 1 gives 10 x log10(65025)
    // ≈ 48.1, and the 35 required below allows an MSE of about 20.6.
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

TEST(LinearResample, ShrinksAsImageMagicksLanczosInLinearLightCentredOnASquare) {
    QTemporaryDir dir;
    const QImage wide(QString::fromStdString(kData + "wide.png"));  // 300 x 100, transparent around
    for (int size : {96, 48, 16}) {
        const QImage square = FitIntoSquare(wide, size);
        ASSERT_EQ(square.size(), QSize(size, size));
        // The 300 x 100 picture fits the square at a third of its height. Size 96 gives 32 rows
        // from row 32, 48 gives 16 from row 16, and 16 gives 5 rows from (16 - 5) / 2 = 5. The
        // rows just outside that band must be clear.
        const int height = size / 3;
        const int top = (size - height) / 2;
        EXPECT_EQ(qAlpha(square.pixel(size / 2, top - 1)), 0);
        EXPECT_EQ(qAlpha(square.pixel(size / 2, top + height)), 0);

        const std::string out = dir.path().toStdString() + "/magick.png";
        // -colorspace RGB moves ImageMagick into linear light before the Lanczos resize, and sRGB
        // moves it back. PNG32: forces 8-bit RGBA output. The resize keeps aspect, giving size x
        // size / 3 with no margin, so only the band of square is compared.
        const tools::Result run = tools::Run(
            "convert", {kData + "wide.png", "-colorspace", "RGB", "-filter", "Lanczos", "-resize",
                        std::to_string(size) + "x" + std::to_string(size), "-colorspace", "sRGB", "PNG32:" + out});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QImage magick = QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(magick.size(), QSize(size, height));
        EXPECT_GE(Psnr(square.copy(0, top, size, height), magick), 35.0) << size;
    }
}

}  // namespace

}  // namespace tavrin
