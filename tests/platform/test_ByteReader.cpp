/*
 * Checks the bounds-checked little-endian reader and the page header parser. Any read that crosses
 * the end must throw ReadError carrying the offset it started at, including offset-plus-length
 * sums that would wrap a 64-bit value. The header cases cover a PNG page, whose IHDR is reported
 * in DIB fields, and headers too short or too empty to accept.
 */
#include "platform/ByteReader.h"
#include "platform/PageHeader.h"

#include "support/PageBuilder.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavrin {

TEST(ByteReader, ReadsLittleEndianAndRefusesEverythingPastTheEnd) {
    const Bytes data = {0x01, 0x02, 0x03, 0x04, 0xFF};
    const ByteReader r(data);
    EXPECT_EQ(r.U16(0), 0x0201);
    EXPECT_EQ(r.U32(0), 0x04030201u);
    // Bytes 3 and 4 are 0x04 and 0xFF, so the little-endian value is 0xFF04, which is negative as
    // an int16.
    EXPECT_EQ(r.I16(3), static_cast<int16_t>(0xFF04));
    // Offset 2 plus 4 bytes would need index 5 of a 5-byte buffer.
    EXPECT_THROW(r.U32(2), ReadError);
    EXPECT_THROW(r.U8(5), ReadError);
    EXPECT_THROW(r.Slice(1, std::numeric_limits<uint64_t>::max()), ReadError);  // no wrap-around
    EXPECT_THROW(r.Slice(std::numeric_limits<uint64_t>::max(), 2), ReadError);
    // A zero-length slice exactly at the end is allowed.
    EXPECT_EQ(r.Slice(5, 0).size(), 0u);
    try {
        r.U32(3);
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_EQ(e.Offset(), 3u);
    }
}

TEST(PageHeader, PngPageReportsItsIhdrAsADibHeader) {
    struct Case {
        bool alpha;
        uint16_t bits;
    } cases[] = {{true, 32}, {false, 24}};
    for (const auto& c : cases) {
        const auto h = ReadPageHeader(testpages::Png(256, 128, qRgba(1, 2, 3, 200), c.alpha));
        ASSERT_TRUE(h);
        EXPECT_TRUE(h->isPng);
        EXPECT_EQ(h->biWidth, 256);
        // A 128-high PNG reports height 256: doubled, as in an ICO DIB page, where the height
        // counts colour and mask rows together.
        EXPECT_EQ(h->biHeight, 256);
        EXPECT_EQ(h->biPlanes, 1);
        EXPECT_EQ(h->biBitCount, c.bits);
        EXPECT_TRUE(h->Acceptable());
    }
    EXPECT_EQ(PngBitCount(3, 8), 8);  // palette
    EXPECT_EQ(PngBitCount(0, 8), 8);  // grey
    // Colour type 6 (RGBA) at 16 bits per channel gives 4 x 16 = 64 bits. Palette and grey at 8
    // bits give 8.
    EXPECT_EQ(PngBitCount(6, 16), 64);
}

TEST(PageHeader, ShortOrDamagedHeaders) {
    EXPECT_FALSE(ReadPageHeader(Bytes(15, 0)));
    Bytes png = testpages::Png(4, 4, qRgb(0, 0, 0));
    png.resize(20);  // signature but no complete IHDR
    EXPECT_FALSE(ReadPageHeader(png));
    const auto dib = ReadPageHeader(Bytes(16, 0));  // 16 bytes hold the fields of the page test
    ASSERT_TRUE(dib);
    // An all-zero 16-byte header parses, but its fields do not pass the acceptance check.
    EXPECT_FALSE(dib->Acceptable());
}

}  // namespace tavrin
