// Kx_ReadBitmapFromStream: BMP file images in memory to packed DIBs, and
// every way a file image can fail without anything read past its bfSize.

#include "DibCalls.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tavrin {

using namespace dibtest;

namespace {

std::vector<QRgb> Greys256() {
    std::vector<QRgb> table;
    for (int i = 0; i < 256; ++i) table.push_back(qRgb(i, i, i));
    return table;
}

// A 3 x 2 image at 8 bits with a 256-grey table: 4-byte rows, a 1024-byte table, pixels top row
// first.
Bytes Dib8() { return PackedDib(3, 2, 8, Greys256(), {1, 2, 3, 250, 251, 252}); }

// An OS/2 1.x BMP: a 12-byte BITMAPCOREHEADER, a colour table of 3-byte
// entries, all pixels 0.
Bytes Os2Bmp(int width, int height, int bits) {
    Bytes bmp;
    // OS/2 tables use 3-byte entries, so an 8-bit table is 768 bytes.
    const uint32_t table = bits <= 8 ? 3u << bits : 0;
    PutU16(bmp, 0x4D42);
    PutU32(bmp, 0);  // bfSize, set below
    PutU32(bmp, 0);
    // bfOffBits is the 14-byte file header plus the 12-byte core header plus the table.
    PutU32(bmp, 26 + table);
    PutU32(bmp, 12);
    // Width and height are 16-bit fields in this header.
    PutU16(bmp, static_cast<uint16_t>(width));
    PutU16(bmp, static_cast<uint16_t>(height));
    PutU16(bmp, 1);
    PutU16(bmp, static_cast<uint16_t>(bits));
    bmp.resize(26 + table + static_cast<size_t>((width * bits + 31) / 32 * 4 * height), 0);
    // bfSize is patched once the pixels have been sized.
    PutU32At(&bmp[2], static_cast<uint32_t>(bmp.size()));
    return bmp;
}

}  // namespace

TEST(ReadBitmap, SizeQueryThenFillGivesThePackedDib) {
    const Bytes dib = PackedDib(32, 32, 24, {}, std::vector<uint32_t>(32 * 32, 0x123456));
    // A BMP built by BmpOf should read back as exactly the same DIB.
    const Result r = ReadBmp(BmpOf(dib));
    ASSERT_TRUE(r.ok) << r.error;
    // A 40-byte header plus 32 rows of 96 bytes, with no table at 24 bits.
    EXPECT_EQ(r.size, 40u + 96u * 32u);
    EXPECT_EQ(r.out, dib);
}

// bfOffBits says where the pixels are; 0 means right after the colour table.
TEST(ReadBitmap, PixelsComeFromOffBitsOrRightAfterTheTable) {
    const Bytes dib = Dib8();
    const Bytes zeroOffset = BmpOf(dib, true);
    EXPECT_EQ(ByteReader(zeroOffset).U32(10), 0u);

    // A gap of junk between the colour table and the pixels.
    Bytes gap = BmpOf(dib);
    // The 14-byte file header, the 40-byte info header and the 1024-byte table.
    const size_t pixelsAt = 14 + 40 + 1024;
    gap.insert(gap.begin() + pixelsAt, 16, 0xEE);
    // bfSize and bfOffBits are moved along with the 16 inserted bytes, so the pixels can be found
    // only through bfOffBits.
    PutU32At(&gap[2], static_cast<uint32_t>(gap.size()));
    PutU32At(&gap[10], static_cast<uint32_t>(pixelsAt + 16));

    for (const Bytes* bmp : std::initializer_list<const Bytes*>{&zeroOffset, &gap}) {
        const Result r = ReadBmp(*bmp);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.out, dib);
        // Top-left 1 and bottom-right 252 show that the rows were taken from the right place in
        // both files.
        EXPECT_EQ(PixelAt(r.out, 0, 0, false), 1u);
        EXPECT_EQ(PixelAt(r.out, 2, 1, false), 252u);
    }
}

// Both calls name the OS/2 header: neither reads its pixels as the rest of
// a 40-byte header.
TEST(ReadBitmap, OS2HeaderFailsTheSizeQueryAndTheFill) {
    const Bytes bmp = Os2Bmp(5, 3, 24);
    // size starts non-zero to show that a failed query clears it.
    uint32_t size = 40;
    char error[KX_DIB_ERROR_SIZE] = "";
    EXPECT_EQ(Kx_ReadBitmapFromStream(bmp.data(), &size, nullptr, error), 0);
    EXPECT_STREQ(error, "OS/2 style BMPs Not Supported");
    EXPECT_EQ(size, 0u);

    // Even a buffer far larger than needed must stay unwritten.
    size = 4096;
    std::strcpy(error, "");
    Bytes out(size, 0xAA);
    EXPECT_EQ(Kx_ReadBitmapFromStream(bmp.data(), &size, out.data(), error), 0);
    EXPECT_STREQ(error, "OS/2 style BMPs Not Supported");
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(out, Bytes(4096, 0xAA));  // nothing written
}

TEST(ReadBitmap, BadFileImagesFailWithAMessage) {
    const Bytes good = BmpOf(Dib8());
    const auto with = [&](auto change) { return Changed(good, change); };
    struct Case {
        const char* name;
        Bytes bmp;
        const char* message;
    } cases[] = {
        {"BA signature", with([](Bytes& b) { b[1] = 'A'; }), "Not a recognised BMP format file"},
        {"reserved 1 set", with([](Bytes& b) { b[6] = 1; }), "Not a recognised BMP format file"},
        {"reserved 2 set", with([](Bytes& b) { b[9] = 1; }), "Not a recognised BMP format file"},
        {"bfSize shorter than the headers", with([](Bytes& b) { PutU32At(&b[2], 53); }),
         "The BMP file is too short for its headers"},
        {"bfSize cuts the pixels", with([](Bytes& b) { PutU32At(&b[2], static_cast<uint32_t>(b.size() - 1)); }),
         "The colour table or the pixels lie outside the BMP file"},
        {"bfSize cuts the colour table", with([](Bytes& b) {
             // bfOffBits 54 puts the 1024-byte table right after the headers, far past bfSize 60.
             PutU32At(&b[2], 60);
             PutU32At(&b[10], 54);
         }),
         "The colour table or the pixels lie outside the BMP file"},
        {"bfOffBits beyond the file", with([](Bytes& b) { PutU32At(&b[10], 0xFFFFFFF0u); }),
         "The colour table or the pixels lie outside the BMP file"},
        {"pixels beyond 32 bits", with([](Bytes& b) {
             // With width and height both 0x7FFFFFFF, even the pixel count is out of range.
             PutU32At(&b[18], 0x7FFFFFFF);
             PutU32At(&b[22], 0x7FFFFFFF);
         }),
         "The bitmap is too large"},
        {"size beyond 32 bits", with([](Bytes& b) {
             // 65536 x 65536 at 8 bits is 2^32 bytes, one more than 32 bits can hold.
             PutU32At(&b[18], 0x10000);
             PutU32At(&b[22], 0x10000);
         }),
         "The bitmap is too large"},
        {"colour table beyond 16 bits", with([](Bytes& b) { PutU32At(&b[14 + 32], 0x4000); }),
         "The colour table of the bitmap is too large"},
        {"top-down", with([](Bytes& b) { PutU32At(&b[22], static_cast<uint32_t>(-2)); }),
         "Bitmaps with a negative width or height are not supported"},
        // An OS/2 header read as a 40-byte one once claimed a colour table
        // of 0x00FF00FF entries.
        {"OS/2 1.x header, 8 bits",
         Changed(Os2Bmp(4, 2, 8),
                 [](Bytes& b) {
                     // These bytes lie in the 3-byte colour table, where a 40-byte header would
                     // keep biClrUsed.
                     b[46] = 0xFF;
                     b[48] = 0xFF;
                 }),
         "OS/2 style BMPs Not Supported"},
        {"OS/2 1.x header, shorter than a 40-byte one", Os2Bmp(1, 1, 1), "OS/2 style BMPs Not Supported"},
        {"OS/2 2.x header", with([](Bytes& b) { PutU32At(&b[14], 64); }), "OS/2 style BMPs Not Supported"},
        {"BITMAPV5HEADER", with([](Bytes& b) { PutU32At(&b[14], 124); }), "OS/2 style BMPs Not Supported"},
        {"bfSize ends within biSize", with([](Bytes& b) { PutU32At(&b[2], 17); }),
         "The BMP file is too short for its headers"},
    };
    // Every failure must leave size 0 and give the named message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = ReadBmp(c.bmp);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.size, 0u);
        EXPECT_EQ(r.error, c.message);
    }
}

TEST(ReadBitmap, FillRefusesABufferSmallerThanItsSize) {
    const Bytes bmp = BmpOf(Dib8());
    uint32_t size = 0;
    // A null error buffer is accepted when the call succeeds.
    ASSERT_EQ(Kx_ReadBitmapFromStream(bmp.data(), &size, nullptr, nullptr), 1);
    Bytes out(size, 0xAA);
    // One byte less than the size query asked for.
    size -= 1;
    char error[KX_DIB_ERROR_SIZE] = "";
    EXPECT_EQ(Kx_ReadBitmapFromStream(bmp.data(), &size, out.data(), error), 0);
    EXPECT_STREQ(error, "The output buffer is too small");
    // A refused fill writes nothing.
    EXPECT_EQ(out, Bytes(out.size(), 0xAA));
}

TEST(ReadBitmap, NullErrorBufferAndNullArgumentsAreSafe) {
    // 'BA' is not a BMP signature, and the 14 bytes are only a file header.
    const Bytes bad = {'B', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    uint32_t size = 7;
    // With a null error buffer the failing call still returns 0 and clears size.
    EXPECT_EQ(Kx_ReadBitmapFromStream(bad.data(), &size, nullptr, nullptr), 0);
    EXPECT_EQ(size, 0u);
    char error[KX_DIB_ERROR_SIZE] = "";
    // A null stream fails, with some message written.
    EXPECT_EQ(Kx_ReadBitmapFromStream(nullptr, &size, nullptr, error), 0);
    EXPECT_STRNE(error, "");
    // A null size pointer also makes the call fail.
    EXPECT_EQ(Kx_ReadBitmapFromStream(bad.data(), nullptr, nullptr, error), 0);
}

}  // namespace tavrin
