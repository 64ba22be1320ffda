// ImageMagick as the independent side: BMP files it writes at several
// depths are read by us and compared with its own decoding, and icon images
// we convert are decoded by it.

#include "DibCalls.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

namespace tavrin {

using namespace dibtest;

namespace {

// ImageMagick's decoding of a file as 8-bit RGB triples, top row first.
Bytes MagickRgb(const std::string& input) {
    const auto r = tools::Run("convert", {input, "-depth", "8", "rgb:-"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

// The colour pixels of a 24-bit icon image as RGB triples, top row first.
Bytes IconRgb(const Bytes& image) {
    const ByteReader r(image);
    const int width = r.I32(4), height = r.I32(8) / 2;
    Bytes rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = PixelAt(image, x, y);
            rgb.push_back(static_cast<uint8_t>(c >> 16));
            rgb.push_back(static_cast<uint8_t>(c >> 8));
            rgb.push_back(static_cast<uint8_t>(c));
        }
    return rgb;
}

}  // namespace

TEST(ImageMagickOracle, BmpsItWritesReadAsItDecodesThem) {
    struct Case {
        const char* name;
        std::vector<std::string> make;  // convert arguments before the output file
        int bits;
    } cases[] = {
        {"1 bit", {"-size", "37x3", "pattern:checkerboard", "-monochrome"}, 1},
        {"4 bits", {"-size", "5x3", "gradient:red-blue", "-type", "Palette", "-compress", "None"}, 4},
        {"8 bits", {"-size", "7x20", "gradient:yellow-navy", "-type", "Palette", "-compress", "None"}, 8},
        {"24 bits", {"-size", "13x7", "gradient:orange-teal", "-type", "TrueColor"}, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = testpages::TempPath(std::string("oracle-") + std::to_string(c.bits) + ".bmp");
        std::vector<std::string> args = c.make;
        args.push_back("BMP3:" + path);
        const auto made = tools::Run("convert", args);
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const Bytes bmp = tools::ReadFile(path);
        ASSERT_EQ(ByteReader(bmp).U32(2), bmp.size());  // bfSize is the file length
        ASSERT_EQ(ByteReader(bmp).U16(28), c.bits);

        const Result dib = ReadBmp(bmp);
        ASSERT_TRUE(dib.ok) << dib.error;
        const ByteReader h(dib.out);
        const Result icon = ToIconImage(dib.out, h.I32(4), h.I32(8), 24, false);
        ASSERT_TRUE(icon.ok) << icon.error;
        EXPECT_EQ(IconRgb(icon.out), MagickRgb(path));
    }
}

// ImageMagick's "BMP2" writes OS/2 1.x files (a 12-byte header); both
// calls refuse them by name at every depth.
TEST(ImageMagickOracle, Os2BmpsItWritesAreRefusedByName) {
    struct Case {
        const char* name;
        std::vector<std::string> make;
    } cases[] = {
        {"1 bit", {"-size", "37x3", "pattern:checkerboard", "-monochrome"}},
        {"8 bits", {"-size", "20x10", "gradient:red-blue", "-type", "Palette"}},
        {"24 bits", {"-size", "13x7", "gradient:orange-teal", "-type", "TrueColor"}},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = testpages::TempPath("oracle-os2-" + std::to_string(++number) + ".bmp");
        std::vector<std::string> args = c.make;
        args.push_back("BMP2:" + path);
        const auto made = tools::Run("convert", args);
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const Bytes bmp = tools::ReadFile(path);
        ASSERT_EQ(ByteReader(bmp).U32(14), 12u);

        uint32_t size = 0;
        char error[KX_DIB_ERROR_SIZE] = "";
        EXPECT_EQ(Kx_ReadBitmapFromStream(bmp.data(), &size, nullptr, error), 0);
        EXPECT_STREQ(error, "OS/2 style BMPs Not Supported");
        size = static_cast<uint32_t>(bmp.size()) * 4;
        Bytes out(size, 0xAA);
        EXPECT_EQ(Kx_ReadBitmapFromStream(bmp.data(), &size, out.data(), error), 0);
        EXPECT_STREQ(error, "OS/2 style BMPs Not Supported");
        EXPECT_EQ(out, Bytes(out.size(), 0xAA));
    }
}

TEST(ImageMagickOracle, ItDecodesOurConvertedIconImagesAsExpected) {
    // Colours the 4- and 8-bit tables hold exactly; at 1 bit each becomes
    // the nearer of black and white (grey 128 is nearer white).
    const std::vector<uint32_t> colours = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080};
    const std::vector<uint32_t> mono = {0x000000, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF};
    std::vector<uint32_t> pixels;
    for (int i = 0; i < 7 * 5; ++i) pixels.push_back(colours[static_cast<size_t>(i % 6)]);
    const Bytes dib = PackedDib(7, 5, 24, {}, pixels);

    for (int bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        const Result icon = ToIconImage(dib, 7, 5, bits, false);
        ASSERT_TRUE(icon.ok) << icon.error;
        const std::string path = testpages::TempPath("oracle-" + std::to_string(bits) + ".ico");
        tools::WriteFile(path, testpages::Ico({icon.out}));
        Bytes expected;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const uint32_t c = bits == 1 ? mono[i % 6] : pixels[i];
            expected.push_back(static_cast<uint8_t>(c >> 16));
            expected.push_back(static_cast<uint8_t>(c >> 8));
            expected.push_back(static_cast<uint8_t>(c));
        }
        EXPECT_EQ(MagickRgb("ico:" + path), expected);
    }
}

}  // namespace tavrin
