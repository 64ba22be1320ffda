// The PNG writer: records of every depth written and read back by Pillow,
// pixel for pixel, in the PNG type the depth calls for.

#include "RecordBuilder.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

namespace tavrin {

using namespace records;

namespace {

// Pillow's reading of a PNG: its mode, then every pixel as RRGGBBAA.
struct PillowView {
    std::string mode;
    std::vector<std::string> pixels;
};

// Runs Pillow in python3: the first output token is the PNG's mode, the rest are the pixels
// converted to RGBA, each as eight hex digits, top row first.
PillowView ReadWithPillow(const std::string& path) {
    const auto run =
        tools::Run("/usr/bin/python3", {"-c",
                                        "import sys\nfrom PIL import Image\n"
                                        "im = Image.open(sys.argv[1]); print(im.mode)\n"
                                        "print(' '.join(bytes(p).hex() for p in im.convert('RGBA').getdata()))",
                                        path});
    // A failed run is recorded but the output is still parsed, so the mode and pixel checks fail
    // as well and show what was printed.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::istringstream out(std::string(run.out.begin(), run.out.end()));
    PillowView view;
    out >> view.mode;
    for (std::string pixel; out >> pixel;) view.pixels.push_back(pixel);
    return view;
}

std::string Rgba(uint32_t argb) {
    char text[9];
    // Turns 0xAARRGGBB into Pillow's byte order RRGGBBAA in lower case: 0x80123456 becomes
    // "12345680".
    std::snprintf(text, sizeof text, "%06x%02x", argb & 0xFFFFFF, argb >> 24);
    return text;
}

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

}  // namespace

TEST(KxGraphPng, EveryDepthReadsBackPixelForPixel) {
    // Every case's expected pixels follow from its rows: in "2 bits", 0x27 (00 10 01 11) read from
    // the low bits gives indexes 3, 1, 2, that is 0x123456, green, blue, and 0x3C gives 0, 3, 3;
    // in "32 bits", bytes FF 00 00 00 are blue with alpha 0.
    const struct {
        const char* name;
        uint32_t bits, width, order;
        std::vector<std::vector<uint8_t>> rows;  // top first; indices packed from the low bits up
        std::vector<uint32_t> palette;
        uint32_t masks[4];
        const char* mode;
        std::vector<uint32_t> expected;  // 0xAARRGGBB, top row first
    } cases[] = {
        {"1 bit, odd width",
         1,
         3,
         0,
         {{0b101}, {0b010}},
         {0x000000, 0xFFFFFF},
         {},
         "P",
         {kWhite, kBlack, kWhite, kBlack, kWhite, kBlack}},
        {"2 bits",
         2,
         3,
         0,
         {{0x27}, {0x3C}},
         {0xFF0000, 0x00FF00, 0x0000FF, 0x123456},
         {},
         "P",
         {0xFF123456, kGreen, kBlue, kRed, 0xFF123456, 0xFF123456}},
        {"4 bits, an index past the table shows black",
         4,
         3,
         0,
         {{0xF1, 0x02}},
         {0xFF0000, 0x00FF00, 0x0000FF},
         {},
         "P",
         {kGreen, kBlack, kBlue}},
        {"8 bits, bottom row first",
         8,
         2,
         1,
         {{0, 2}, {1, 1}},
         {0xFF0000, 0x00FF00, 0x0000FF},
         {},
         "P",
         {kRed, kBlue, kGreen, kGreen}},
        {"16 bits, 5-6-5", 16, 2, 0, {{0x00, 0xF8, 0x1F, 0x00}}, {}, {0xF800, 0x07E0, 0x001F, 0}, "RGB", {kRed, kBlue}},
        {"24 bits",
         24,
         2,
         0,
         {{0x56, 0x34, 0x12, 0x00, 0xFF, 0x00}},
         {},
         {0xFF0000, 0xFF00, 0xFF, 0},
         "RGB",
         {0xFF123456, kGreen}},
        {"32 bits with alpha",
         32,
         2,
         0,
         {{0x56, 0x34, 0x12, 0x80, 0xFF, 0x00, 0x00, 0x00}},
         {},
         {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
         "RGBA",
         {0x80123456, 0x000000FF}},
    };
    // Indexed depths are expected in mode P, 16 and 24 bits in RGB, and 32 bits with an alpha mask
    // in RGBA.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record record(isirw_alloc_INFOSTR());
        SetPixels(*record, c.width, c.bits, c.order, c.rows);
        SetMasks(*record, c.masks[0], c.masks[1], c.masks[2], c.masks[3]);
        SetPalette(*record, c.palette);
        // Each case overwrites the same file, so Pillow always reads the one just written.
        const std::string path = testpages::TempPath("depth.png");
        ASSERT_EQ(png_save_image(path.c_str(), record.get(), nullptr), ER_SUCCESS);

        const PillowView read = ReadWithPillow(path);
        EXPECT_EQ(read.mode, c.mode);
        std::vector<std::string> expected;
        for (const uint32_t argb : c.expected) expected.push_back(Rgba(argb));
        EXPECT_EQ(read.pixels, expected);
    }
}

TEST(KxGraphPng, AFolderThatIsNotThereIsAFileFailureNamingThePath) {
    Record record(isirw_alloc_INFOSTR());
    SetPixels(*record, 1, 24, 0, {{1, 2, 3}});
    SetMasks(*record, 0xFF0000, 0xFF00, 0xFF);
    // The test relies on no folder of this name existing under the temp path, so the file cannot
    // be created.
    const std::string path = testpages::TempPath("missing-folder") + "/page.png";
    EXPECT_EQ(png_save_image(path.c_str(), record.get(), nullptr), ER_FILERWERR);
    // The failure text is read after the call and must contain the whole path that was asked for.
    EXPECT_NE(std::string(isirw_last_file_failure()).find(path), std::string::npos) << isirw_last_file_failure();
}

}  // namespace tavrin
