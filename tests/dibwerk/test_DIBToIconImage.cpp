// Kx_DIBToIconImage: sizes and headers, colour tables by depth, and the
// pixels of copied, stretched and cropped conversions on small fixtures.

#include "DibCalls.h"

#include "platform/IconImageDecoder.h"

#include <gtest/gtest.h>

namespace tavrin {

using namespace dibtest;

namespace {

constexpr QRgb kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0x000000;

// Left half red, right half blue, top row white at the left edge.
Bytes Halves24(int width, int height) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(x < width / 2 ? kRed : kBlue);
    // Pixels run top row first, so index 0 is the top-left pixel.
    pixels[0] = kWhite;
    return PackedDib(width, height, 24, {}, pixels);
}

// In this order red 0xFF0000 is index 9, blue 12 and white 15, which are the indices the pixel
// tests expect.
std::vector<QRgb> Vga16() {
    return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
}

}  // namespace

TEST(DIBToIconImage, ThirtyTwoSquareAt24BitsIs3240Bytes) {
    const Bytes dib = Halves24(32, 32);
    // No stretch, with the same size and depth, so the pixels should come across byte for byte.
    const Result r = ToIconImage(dib, 32, 32, 24, false);
    ASSERT_TRUE(r.ok) << r.error;
    // 3072 is 32 rows of 96 bytes, and 128 is 32 mask rows of 4 bytes.
    EXPECT_EQ(r.size, 40u + 3072u + 128u);
    const ByteReader h(r.out);
    EXPECT_EQ(h.U32(0), 40u);
    EXPECT_EQ(h.I32(4), 32);
    // Twice 32, because colour rows and mask rows are both counted.
    EXPECT_EQ(h.I32(8), 64);
    EXPECT_EQ(h.U16(12), 1);
    EXPECT_EQ(h.U16(14), 24);
    EXPECT_EQ(h.U32(20), ByteReader(dib).U32(20));  // biSizeImage carried over
    // biClrUsed is 0 because a 24-bit image has no colour table.
    EXPECT_EQ(h.U32(32), 0u);
    // A straight copy: the same rows, then an all-opaque mask.
    EXPECT_TRUE(std::equal(dib.begin() + 40, dib.end(), r.out.begin() + 40));
    EXPECT_EQ(Bytes(r.out.end() - 128, r.out.end()), Bytes(128, 0));
}

TEST(DIBToIconImage, SizesFollowRowAndMaskArithmetic) {
    struct Case {
        int width, height, bits;
        uint32_t size;
    } cases[] = {
        {33, 5, 1, 40 + 8 + 5 * 8 + 5 * 8},  // rows of 8 bytes for image and mask
        {16, 16, 4, 40 + 64 + 16 * 8 + 16 * 4}, {48, 48, 8, 40 + 1024 + 48 * 48 + 48 * 8},
        {3, 2, 16, 40 + 2 * 8 + 2 * 4},         {256, 256, 32, 40 + 256 * 1024 + 256 * 32},
    };
    // Every case stretches the same 4 x 4 source. For 33 x 5 at 1 bit, the table is 8 bytes, image
    // rows are (33 + 31) / 32 * 4 = 8 bytes and mask rows are 8 bytes, giving 40 + 8 + 40 + 40.
    const Bytes dib = Halves24(4, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.bits));
        const Result r = ToIconImage(dib, c.width, c.height, c.bits, true);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.size, c.size);
        EXPECT_EQ(r.out.size(), c.size);
        EXPECT_EQ(ByteReader(r.out).I32(8), 2 * c.height);
        // Our own icon decoder accepts every result.
        EXPECT_FALSE(DecodeIconImage(r.out).isNull());
    }
}

TEST(DIBToIconImage, ColourTablesByTargetDepth) {
    const Bytes rgb = Halves24(4, 4);
    std::vector<QRgb> own16;
    for (int i = 0; i < 16; ++i) own16.push_back(qRgb(i * 16, 255 - i, 7));
    const Bytes dib4 = PackedDib(4, 4, 4, own16, std::vector<uint32_t>(16, 5));
    std::vector<QRgb> own256;
    for (int i = 0; i < 256; ++i) own256.push_back(qRgb(i, 0, 255 - i));
    const Bytes dib8 = PackedDib(4, 4, 8, own256, std::vector<uint32_t>(16, 200));

    // Converts to 4 x 4 at the given depth without stretch, then reads all 1 << bits table entries
    // with alpha masked off.
    const auto tableOf = [](const Bytes& dib, int bits) {
        const Result r = ToIconImage(dib, 4, 4, bits, false);
        EXPECT_TRUE(r.ok) << r.error;
        std::vector<QRgb> table;
        for (int i = 0; i < (1 << bits); ++i) table.push_back(TableEntry(r.out, i) & 0xFFFFFF);
        return table;
    };
    // At 1 bit the table is black then white, whatever the source depth.
    EXPECT_EQ(tableOf(rgb, 1), (std::vector<QRgb>{kBlack, kWhite}));
    EXPECT_EQ(tableOf(dib4, 1), (std::vector<QRgb>{kBlack, kWhite}));
    // At 4 bits, a source that is not 4-bit gets the VGA table; a 4-bit source keeps its own
    // entries, as checked below.
    EXPECT_EQ(tableOf(rgb, 4), Vga16());
    EXPECT_EQ(tableOf(dib8, 4), Vga16());
    std::vector<QRgb> own16Rgb;
    for (QRgb c : own16) own16Rgb.push_back(c & 0xFFFFFF);
    EXPECT_EQ(tableOf(dib4, 4), own16Rgb);

    // For a direct-colour source the 8-bit table holds the 16 VGA colours, then a 6 x 6 x 6 cube
    // from index 16 in steps of 0x33 with blue varying fastest, then greys.
    const std::vector<QRgb> halftone = tableOf(rgb, 8);
    EXPECT_EQ(std::vector<QRgb>(halftone.begin(), halftone.begin() + 16), Vga16());
    EXPECT_EQ(halftone[16], 0x000000u);                   // cube (0, 0, 0)
    // The cube index is 16 + 36 r + 6 g + b, so levels (1, 2, 3) sit at index 67.
    EXPECT_EQ(halftone[16 + 36 + 2 * 6 + 3], 0x336699u);  // cube (51, 102, 153)
    EXPECT_EQ(halftone[16 + 215], 0xFFFFFFu);
    // There are 24 greys from index 232 to 255 in steps of 10: 0x08 + 23 * 10 = 0xEE.
    EXPECT_EQ(halftone[232], 0x080808u);  // first grey
    EXPECT_EQ(halftone[255], 0xEEEEEEu);
    // An 8-bit source keeps its own table at 8 bits, so entry 200 is (200, 0, 255 - 200).
    EXPECT_EQ(tableOf(dib8, 8)[200], qRgb(200, 0, 55) & 0xFFFFFF);
}

TEST(DIBToIconImage, PixelsMapToTheNearestTableColour) {
    const Bytes dib = PackedDib(4, 1, 24, {}, {kRed, kBlue, 0x336699, 0x202020});
    const Result four = ToIconImage(dib, 4, 1, 4, false);
    ASSERT_TRUE(four.ok) << four.error;
    EXPECT_EQ(PixelAt(four.out, 0, 0), 9u);   // red
    EXPECT_EQ(PixelAt(four.out, 1, 0), 12u);  // blue
    // 0x202020 is nearer black (squared distance 3 * 32 * 32) than grey 0x808080.
    EXPECT_EQ(PixelAt(four.out, 3, 0), 0u);   // near black

    const Result eight = ToIconImage(dib, 4, 1, 8, false);
    ASSERT_TRUE(eight.ok) << eight.error;
    // 0x336699 is cube (1, 2, 3), index 16 + 36 + 12 + 3 = 67.
    EXPECT_EQ(PixelAt(eight.out, 2, 0), 16u + 36 + 12 + 3);  // exactly a cube colour
    EXPECT_EQ(TableEntry(eight.out, static_cast<int>(PixelAt(eight.out, 0, 0))) & 0xFFFFFF, kRed);

    const Result mono = ToIconImage(PackedDib(3, 1, 24, {}, {0x101010, 0xE0E0E0, kWhite}), 3, 1, 1, false);
    ASSERT_TRUE(mono.ok) << mono.error;
    // 0x101010 lies nearer black, and 0xE0E0E0 nearer white.
    EXPECT_EQ(PixelAt(mono.out, 0, 0), 0u);
    EXPECT_EQ(PixelAt(mono.out, 1, 0), 1u);
    EXPECT_EQ(PixelAt(mono.out, 2, 0), 1u);

    const Result direct = ToIconImage(dib, 4, 1, 16, false);
    ASSERT_TRUE(direct.ok) << direct.error;
    // A 16-bit target keeps five bits per channel, so 0xFF0000 reads back as 0xF80000.
    EXPECT_EQ(PixelAt(direct.out, 0, 0), kRed & 0xF8F8F8);
    const Result wide = ToIconImage(dib, 4, 1, 32, false);
    ASSERT_TRUE(wide.ok) << wide.error;
    EXPECT_EQ(PixelAt(wide.out, 2, 0), 0x336699u);
    // With one row and no table, the first pixel starts right after the 40-byte header.
    EXPECT_EQ(wide.out[40 + 3], 0);  // the fourth byte of a converted pixel
}

TEST(DIBToIconImage, SameIndexedDepthKeepsTheIndices) {
    // Entries 3 and 4 are the same colour: a colour match could not tell them apart.
    std::vector<QRgb> table(16, qRgb(9, 9, 9));
    table[1] = kRed;
    // A 4 x 2 image with pixels given top row first, read back below at (i % 4, i / 4).
    const Bytes dib = PackedDib(4, 2, 4, table, {1, 3, 4, 15, 0, 1, 2, 3});
    const Result r = ToIconImage(dib, 4, 2, 4, false);
    ASSERT_TRUE(r.ok) << r.error;
    const uint32_t expected[] = {1, 3, 4, 15, 0, 1, 2, 3};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(PixelAt(r.out, i % 4, i / 4), expected[i]) << i;
}

TEST(DIBToIconImage, FromSixteenAndThirtyTwoBitSources) {
    const Bytes dib16 = PackedDib(2, 1, 16, {}, {0x7C00, 0x001F});  // 5-5-5 red, blue
    const Result a = ToIconImage(dib16, 2, 1, 24, false);
    ASSERT_TRUE(a.ok) << a.error;
    // 0x7C00 is red 31 in 5-5-5, and the comparison ignores the low three bits of each channel.
    EXPECT_EQ(PixelAt(a.out, 0, 0) & 0xF8F8F8, 0xF80000u);
    EXPECT_EQ(PixelAt(a.out, 1, 0) & 0xF8F8F8, 0x0000F8u);

    // The fourth byte of 32-bit pixels is not alpha: 0 there stays visible.
    const Bytes dib32 = PackedDib(2, 1, 32, {}, {0x00336699, 0x80FF0000});
    const Result b = ToIconImage(dib32, 2, 1, 4, false);
    ASSERT_TRUE(b.ok) << b.error;
    const Result c = ToIconImage(dib32, 2, 1, 24, false);
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(PixelAt(c.out, 0, 0), 0x336699u);
    // 0x80FF0000 still maps to VGA red, index 9.
    EXPECT_EQ(PixelAt(b.out, 1, 0), 9u);
}

TEST(DIBToIconImage, StretchScalesTheWholeSource) {
    // Doubles 4 x 2 to 8 x 4, so each source pixel becomes a 2 x 2 block: the white corner covers
    // x < 2, y < 2 and the red half covers x < 4.
    const Result r = ToIconImage(Halves24(4, 2), 8, 4, 24, true);
    ASSERT_TRUE(r.ok) << r.error;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const QRgb expected = (x < 2 && y < 2) ? kWhite : (x < 4 ? kRed : kBlue);
            EXPECT_EQ(PixelAt(r.out, x, y), expected) << x << "," << y;
        }
    // 300 x 50 shrinks to 128 x 50, where x = 10 falls in the red half and x = 127 in the blue
    // one.
    const Result down = ToIconImage(Halves24(300, 50), 128, 50, 24, true);
    ASSERT_TRUE(down.ok) << down.error;
    EXPECT_EQ(PixelAt(down.out, 10, 10), kRed);
    EXPECT_EQ(PixelAt(down.out, 127, 10), kBlue);
}

TEST(DIBToIconImage, WithoutStretchTheTopLeftIsCroppedAndTheRestIsZero) {
    // Takes the top-left 4 x 2 of the 8 x 4 source, so (3, 1) is still in its red left half.
    const Result small = ToIconImage(Halves24(8, 4), 4, 2, 24, false);
    ASSERT_TRUE(small.ok) << small.error;
    EXPECT_EQ(PixelAt(small.out, 0, 0), kWhite);
    EXPECT_EQ(PixelAt(small.out, 3, 1), kRed);

    const Bytes dib = Halves24(2, 2);
    for (int bits : {4, 24}) {
        // A 2 x 2 source in a 4 x 3 target fills only the top-left corner. Everything else is 0,
        // which is index 0 at 4 bits and black at 24.
        const Result big = ToIconImage(dib, 4, 3, bits, false);
        ASSERT_TRUE(big.ok) << big.error;
        // At 4 bits the pixels are VGA indices: white 15, blue 12.
        const uint32_t white = bits == 4 ? 15u : kWhite;
        const uint32_t blue = bits == 4 ? 12u : kBlue;
        EXPECT_EQ(PixelAt(big.out, 0, 0), white);
        EXPECT_EQ(PixelAt(big.out, 1, 1), blue);
        for (const auto& [x, y] : {std::pair{2, 0}, {3, 1}, {0, 2}, {3, 2}})
            EXPECT_EQ(PixelAt(big.out, x, y), 0u) << bits << ": " << x << "," << y;
    }
}

TEST(DIBToIconImage, UnsupportedSourcesAndTargetsFail) {
    const Bytes good = Halves24(4, 4);
    // Each changed case is a copy of good with one header field rewritten.
    const auto with = [&](auto change) { return Changed(good, change); };
    struct Case {
        const char* name;
        Bytes dib;
        int width, height, bits;
        const char* message;
    } cases[] = {
        {"target depth 2", good, 4, 4, 2, "Icon images of that number of bits per pixel are not supported"},
        {"target width 0", good, 0, 4, 24, "An icon image needs a width and a height of at least 1"},
        {"target height 0", good, 4, 0, 24, "An icon image needs a width and a height of at least 1"},
        {"compressed source", with([](Bytes& b) { PutU32At(&b[16], 1); }), 4, 4, 24,
         "Compressed bitmaps are not supported"},
        {"two planes", with([](Bytes& b) { PutU16At(&b[12], 2); }), 4, 4, 24,
         "Only bitmaps of one plane are supported"},
        {"source depth 2", with([](Bytes& b) { PutU16At(&b[14], 2); }), 4, 4, 24,
         "The bitmap's number of bits per pixel is not supported"},
        {"empty source", with([](Bytes& b) { PutU32At(&b[4], 0); }), 4, 4, 24, "The bitmap is empty"},
        {"top-down source", with([](Bytes& b) { PutU32At(&b[8], static_cast<uint32_t>(-4)); }), 4, 4, 24,
         "Bitmaps with a negative width or height are not supported"},
        {"short header", with([](Bytes& b) { PutU32At(&b[0], 12); }), 4, 4, 24, "The bitmap header is too small"},
        {"icon beyond 32 bits", good, 65535, 65535, 32, "The bitmap is too large"},
    };
    // The last case, 65535 x 65535 at 32 bits, has rows of 262140 bytes, and 65535 of them exceed
    // what a uint32_t holds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case runs with stretch on and expects size 0 and the exact message.
        const Result r = ToIconImage(c.dib, c.width, c.height, c.bits, true);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.size, 0u);
        EXPECT_EQ(r.error, c.message);
    }
}

}  // namespace tavrin
