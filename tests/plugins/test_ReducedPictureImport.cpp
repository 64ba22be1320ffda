// A large picture opened as an icon is decoded only as far as its page
// needs (JPEG at a reduced scale), and its page stays close to the page
// made the whole way: the whole picture decoded, then scaled.

#include "plugins/FormatRegistry.h"

#include "PluginTestSupport.h"
#include "imaging/BitmapPages.h"
#include "imaging/ImageBridge.h"
#include "platform/IconImageDecoder.h"
#include "plugins/ImageFileFormats.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tavrin {

namespace {

// How far two pictures of one size are apart, over every colour channel of
// every pixel.
struct Difference {
    double mean = 0;
    int largest = 0;
    double shareOver16 = 0;  // of the pixels with a channel more than 16 apart
};

Difference Compare(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    Difference d;
    long long sum = 0;
    int over = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            const int channels[3] = {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                     std::abs(qBlue(p) - qBlue(q))};
            const int worst = *std::max_element(channels, channels + 3);
            sum += channels[0] + channels[1] + channels[2];
            d.largest = std::max(d.largest, worst);
            if (worst > 16) ++over;
        }
    const double pixels = double(x.width()) * x.height();
    d.mean = double(sum) / (3 * pixels);
    d.shareOver16 = over / pixels;
    return d;
}

// The page made the whole way: every pixel decoded, then scaled to the page.
QImage PageOfWholePicture(const std::string& path) {
    BridgeBitmap whole;
    whole.LoadFromFile(path);
    EXPECT_FALSE(whole.Empty());
    Icon icon;
    AddFromBitmap(icon, whole, false, 0, 0);
    return icon.PageCount() == 1 ? DecodeIconImage(icon.Page(0)) : QImage();
}

QImage PageOpenedThroughTheRegistry(FormatRegistry& registry, const std::string& path) {
    IconList list;
    const int count = registry.OpenFile(list, path);
    EXPECT_EQ(count, 1);
    return count == 1 && list[0].PageCount() == 1 ? DecodeIconImage(list[0].Page(0)) : QImage();
}

// A picture made by ImageMagick's convert from the given arguments.
std::string MakePicture(const TempFolder& folder, const std::string& name, const std::vector<std::string>& args) {
    std::vector<std::string> all = args;
    all.push_back(folder.File(name));
    const tools::Result r = tools::Run("convert", all);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return folder.File(name);
}

// A picture and how close its page must stay. The page pixel the whole way
// is one pixel of the picture (nearest neighbour); reduced, it is one
// decoded pixel, about the mean of an 8 x 8 block around that pixel. They
// differ by the picture's variation within such a block: little where it
// is smooth, up to the whole contrast where a page pixel falls on an edge.
struct PictureCase {
    const char* what;
    std::vector<std::string> convertArgs;
    double mostMean;
    int mostLargest;  // 255: not bounded
    double mostShareOver16;
};

}  // namespace

TEST(ReducedPictureImport, PageStaysCloseToThePageOfTheWholePicture) {
    const TempFolder folder;
    FormatRegistry registry;
    registry.Init("", "");
    const PictureCase cases[] = {
        // Smooth at the scale of a block, as most photographs are: measured
        // mean 1.6, largest 12; the bounds leave room for other JPEG libraries.
        {"photo",
         {"-size", "2100x2060", "-seed", "7", "plasma:fractal", "-blur", "0x4", "-quality", "90"},
         3,
         24,
         0.01},
        // Detail down to single pixels, the worst a texture gets: measured
        // mean 4.8, largest 28. Today's page is itself 4.75 away on average
        // from ImageMagick's filtered resize: a difference of the size of
        // the nearest-neighbour noise it already has.
        {"texture", {"-size", "2400x2048", "-seed", "7", "plasma:fractal", "-quality", "90"}, 6, 48, 0.05},
        // Sharp edges: the largest difference is the edge's contrast, so only
        // the share of pixels that differ much is bounded (measured 0.6%,
        // mean 0.7): the pixels along the edges.
        {"shapes",
         {"-size", "2400x2048", "gradient:navy-orange", "-fill", "white", "-draw", "circle 1200,1024 1200,300", "-fill",
          "black", "-draw", "rectangle 300,300 900,1700", "-quality", "90"},
         2,
         255,
         0.02},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = MakePicture(folder, std::string(c.what) + ".jpg", c.convertArgs);
        const QImage whole = PageOfWholePicture(path);
        const QImage reduced = PageOpenedThroughTheRegistry(registry, path);
        ASSERT_EQ(whole.size(), QSize(128, 128));
        ASSERT_EQ(reduced.size(), whole.size());
        const Difference d = Compare(whole, reduced);
        EXPECT_LE(d.mean, c.mostMean);
        EXPECT_LE(d.largest, c.mostLargest);
        EXPECT_LE(d.shareOver16, c.mostShareOver16);
    }
}

// Where nothing can be saved the page is the very page of the whole picture.
TEST(ReducedPictureImport, PicturesDecodedWholeGiveTheSamePage) {
    const TempFolder folder;
    FormatRegistry registry;
    registry.Init("", "");
    const struct {
        const char* name;
        std::vector<std::string> convertArgs;
        int pageHeight;
    } cases[] = {
        {"short-side.jpg", {"-size", "3000x100", "gradient:red-blue"}, 100},
        {"less-than-twice-the-page.jpg", {"-size", "400x300", "gradient:red-blue"}, 128},
        {"no-reduced-decoding.png", {"-size", "1200x1000", "plasma:fractal"}, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = MakePicture(folder, c.name, c.convertArgs);
        const QImage whole = PageOfWholePicture(path);
        EXPECT_EQ(whole.size(), QSize(128, c.pageHeight));
        EXPECT_EQ(PageOpenedThroughTheRegistry(registry, path), whole);
    }
}

// The importer's plain calls (those a plug-in host makes, and any use that
// shows or keeps the picture) give the whole picture; its own icon list,
// whose pages are known before decoding, the same page as the registry.
TEST(ReducedPictureImport, OnlyCallersThatKnowTheirPagesGetAReducedPicture) {
    const TempFolder folder;
    FormatRegistry registry;
    registry.Init("", "");
    const std::string path = MakePicture(folder, "big.jpg", {"-size", "1600x1200", "gradient:navy-orange"});
    const Importer* importer = registry.FindImporter("jpg");
    ASSERT_NE(importer, nullptr);

    Bitmap bitmap = importer->ReadPage(path, 0, {});
    EXPECT_EQ(QSize(bitmap.Width(), bitmap.Height()), QSize(1600, 1200));
    // A quarter: an eighth (200 x 150) would be less than twice the page.
    bitmap = importer->ReadPage(path, 0, QSize(128, 128));
    EXPECT_EQ(QSize(bitmap.Width(), bitmap.Height()), QSize(400, 300));

    IconList list;
    ASSERT_EQ(importer->ReadIcons(path, list), 1);
    EXPECT_EQ(DecodeIconImage(list[0].Page(0)), PageOpenedThroughTheRegistry(registry, path));
}

}  // namespace tavrin
