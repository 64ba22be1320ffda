// The JPEG reader at a reduced scale, straight through the C API: the
// sizes libjpeg's DCT scaling gives (never below the minimum asked for,
// never larger than the picture), its pixels, and bad files failing as
// they fail in the plain reader.

#include "RecordBuilder.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace tavrin {

using records::Record;

namespace {

constexpr QRgb kQuadrants[4] = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(40, 50, 210), qRgb(240, 240, 240)};

// A width x height JPEG of four solid quadrants (red, green / blue, white), made by Qt.
std::string QuadrantJpeg(int width, int height) {
    const std::string path =
        testpages::TempPath("quadrants-" + std::to_string(width) + "x" + std::to_string(height) + ".jpg");
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, kQuadrants[(y * 2 / height) * 2 + x * 2 / width]);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "JPEG", 95));
    return path;
}

int LoadReduced(const std::string& path, uint32_t minWidth, uint32_t minHeight, Record& out) {
    out.reset(isirw_alloc_INFOSTR());
    return jpeg_load_image_reduced(path.c_str(), out.get(), minWidth, minHeight);
}

// The pixel at (x, y) of an 8-bit indexed, 24- or 32-bit record.
QRgb Pixel(const INFOSTR& r, uint32_t x, uint32_t y) {
    if (r.bitcount == 8) return 0xFF000000u | r.palette[r.pp_line_addr[y][x]];
    const uint8_t* p = r.pp_line_addr[y] + x * (r.bitcount / 8);
    return qRgb(p[2], p[1], p[0]);
}

bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

struct SizeCase {
    const char* what;
    int width, height;             // the picture
    uint32_t minWidth, minHeight;  // asked for
    uint32_t expectWidth, expectHeight;
};

}  // namespace

TEST(KxGraphReducedJpeg, SizesFollowTheDctScalingAndNeverFallBelowTheMinimum) {
    const SizeCase cases[] = {
        {"an eighth, the most libjpeg reduces", 1600, 1200, 1, 1, 200, 150},
        {"an eighth, exactly the minimum", 2048, 2048, 256, 256, 256, 256},
        {"a quarter: an eighth would be 150 high", 1600, 1200, 256, 256, 400, 300},
        {"three eighths, rounded up", 900, 800, 256, 256, 338, 300},
        {"a half", 520, 600, 256, 256, 260, 300},
        {"rounded up, never below the minimum", 1001, 751, 125, 93, 126, 94},
        {"less than twice the minimum: whole", 600, 400, 256, 256, 600, 400},
        {"a side shorter than its minimum: whole", 3000, 200, 256, 256, 3000, 200},
        {"no minimum: whole", 1600, 1200, 0, 0, 1600, 1200},
        {"either minimum 0: whole", 1600, 1200, 0, 256, 1600, 1200},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Record r;
        ASSERT_EQ(LoadReduced(QuadrantJpeg(c.width, c.height), c.minWidth, c.minHeight, r), ER_SUCCESS);
        EXPECT_EQ(r->width, c.expectWidth);
        EXPECT_EQ(r->height, c.expectHeight);
        EXPECT_EQ(r->imgnumbers, 1u);
    }
}

TEST(KxGraphReducedJpeg, ReducedPictureKeepsItsColoursInPlace) {
    const std::string path = QuadrantJpeg(1600, 1200);
    Record reduced;
    ASSERT_EQ(LoadReduced(path, 128, 128, reduced), ER_SUCCESS);
    ASSERT_EQ(reduced->width, 200u);
    // Each quadrant's middle, top row first, red in the high byte.
    const uint32_t xs[2] = {50, 150}, ys[2] = {37, 112};
    for (int q = 0; q < 4; ++q) {
        const QRgb got = Pixel(*reduced, xs[q % 2], ys[q / 2]);
        EXPECT_TRUE(Near(got, kQuadrants[q], 6)) << q << ": " << std::hex << got;
    }
    // The plain reader still gives the whole picture.
    Record whole(isirw_alloc_INFOSTR());
    ASSERT_EQ(jpeg_load_image(path.c_str(), whole.get()), ER_SUCCESS);
    EXPECT_EQ(whole->width, 1600u);
    EXPECT_EQ(whole->height, 1200u);
}

// Progressive, CMYK and grey JPEGs (made by ImageMagick) reduce the same way
// and keep their colours: the middle pixel matches the plain reader's.
TEST(KxGraphReducedJpeg, EveryKindOfJpegReduces) {
    const std::vector<std::string> kinds[] = {{"-interlace", "JPEG"}, {"-colorspace", "CMYK"}, {"-colorspace", "Gray"}};
    for (const std::vector<std::string>& kind : kinds) {
        SCOPED_TRACE(kind.back());
        const std::string path = testpages::TempPath("kind-" + kind.back() + ".jpg");
        std::vector<std::string> args{"-size", "1600x1200", "gradient:orange-navy"};
        args.insert(args.end(), kind.begin(), kind.end());
        args.push_back(path);
        const tools::Result made = tools::Run("convert", args);
        ASSERT_EQ(made.exitCode, 0) << made.err;
        Record reduced, whole(isirw_alloc_INFOSTR());
        ASSERT_EQ(LoadReduced(path, 256, 256, reduced), ER_SUCCESS);
        ASSERT_EQ(jpeg_load_image(path.c_str(), whole.get()), ER_SUCCESS);
        EXPECT_EQ(reduced->width, 400u);
        EXPECT_EQ(reduced->height, 300u);
        EXPECT_TRUE(Near(Pixel(*reduced, 200, 150), Pixel(*whole, 800, 600), 8))
            << std::hex << Pixel(*reduced, 200, 150) << " " << Pixel(*whole, 800, 600);
    }
}

TEST(KxGraphReducedJpeg, BadFilesFailAsInThePlainReader) {
    const Bytes jpeg = tools::ReadFile(QuadrantJpeg(640, 480));
    Bytes png;
    {
        const std::string pngPath = testpages::TempPath("not-a-jpeg.png");
        QImage(64, 64, QImage::Format_RGB32).save(QString::fromStdString(pngPath), "PNG");
        png = tools::ReadFile(pngPath);
    }
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty.jpg", {}},
        {"header-cut.jpg", Bytes(jpeg.begin(), jpeg.begin() + 120)},
        {"half.jpg", Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2))},
        {"png-named.jpg", png},
        {"text.jpg", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = testpages::TempPath(c.name);
        tools::WriteFile(path, c.bytes);
        Record plain(isirw_alloc_INFOSTR());
        Record reduced;
        const int plainCode = jpeg_load_image(path.c_str(), plain.get());
        EXPECT_EQ(LoadReduced(path, 128, 128, reduced), plainCode);
    }
    // Larger than any reader accepts, though an eighth of it would fit.
    {
        const std::string path = testpages::TempPath("too-wide.jpg");
        QImage wide(20000, 16, QImage::Format_RGB32);
        wide.fill(Qt::red);
        ASSERT_TRUE(wide.save(QString::fromStdString(path), "JPEG"));
        Record plain(isirw_alloc_INFOSTR()), reduced;
        EXPECT_EQ(jpeg_load_image(path.c_str(), plain.get()), ER_BADIMAGE);
        EXPECT_EQ(LoadReduced(path, 128, 8, reduced), ER_BADIMAGE);
    }
    Record missing;
    EXPECT_EQ(LoadReduced(testpages::TempPath("missing.jpg"), 128, 128, missing), ER_FILERWERR);
    EXPECT_EQ(jpeg_load_image_reduced(nullptr, missing.get(), 128, 128), ER_FILERWERR);
    EXPECT_EQ(jpeg_load_image_reduced(QuadrantJpeg(640, 480).c_str(), nullptr, 128, 128), ER_SYSERR);
}

}  // namespace tavrin
