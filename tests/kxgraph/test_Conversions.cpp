// Depth conversions and row order of KxGraph records.

#include "RecordBuilder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

namespace tavrin {

using namespace records;

namespace {

// Fields keep their order (the layout is shared with the image bridge).
static_assert(offsetof(INFOSTR, width) < offsetof(INFOSTR, pp_line_addr));
// Each assert only checks that the first field lies before the second, so moving either field of a
// pair past the other stops the build here instead of misreading memory at run time.
static_assert(offsetof(INFOSTR, pal_count) < offsetof(INFOSTR, palette));
static_assert(offsetof(INFOSTR, imgnumbers) < offsetof(INFOSTR, psubimg));
static_assert(offsetof(INFOSTR, play_number) < offsetof(INFOSTR, play_order));
static_assert(offsetof(INFOSTR, time) < offsetof(INFOSTR, colorkey));
// The same ordering check for the sub-image block, whose pixel fields SetPixels fills exactly as
// it fills the record's.
static_assert(offsetof(SUBIMGBLOCK, colorkey) < offsetof(SUBIMGBLOCK, pp_line_addr));
static_assert(offsetof(SUBIMGBLOCK, parents) < offsetof(SUBIMGBLOCK, next));

// Wraps a fresh library record in Record, so every test's record is released through
// isirw_free_INFOSTR when it leaves scope, even when an ASSERT returns early.
Record New() { return Record(isirw_alloc_INFOSTR()); }

}  // namespace

TEST(KxGraphRecords, NewRecordsHaveNoTransparentColour) {
    Record r = New();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->colorkey, -1);
    EXPECT_EQ(r->psubimg, nullptr);
    SUBIMGBLOCK* b = isirw_alloc_SUBIMGBLOCK();
    EXPECT_EQ(b->colorkey, -1);
    isirw_free_SUBIMGBLOCK(b);
    // A null record must be accepted and ignored; the test only passes if this call does not
    // crash.
    isirw_free_INFOSTR(nullptr);
}

TEST(KxGraphConversions, CrossConversionsReorderPixelsInsideBytesAndUndoThemselves) {
    Record one = New();
    SetPixels(*one, 12, 1, 0, {{0x01, 0x0C}});
    // At 1 bit per pixel the bits of each byte are mirrored: 0x01 (00000001) becomes 0x80
    // (10000000) and 0x0C (00001100) becomes 0x30 (00110000).
    _1_to_cross(one.get());
    EXPECT_EQ(one->pp_line_addr[0][0], 0x80);
    EXPECT_EQ(one->pp_line_addr[0][1], 0x30);
    // A second call mirrors the bits back, so the conversion is its own inverse.
    _1_to_cross(one.get());
    EXPECT_EQ(one->pp_line_addr[0][0], 0x01);

    Record four = New();
    SetPixels(*four, 3, 4, 0, {{0x21, 0x03}});
    // At 4 bits the two nibbles of each byte swap: 0x21 becomes 0x12 and 0x03 becomes 0x30, the
    // padding nibble moving up with it.
    _4_to_cross(four.get());
    EXPECT_EQ(four->pp_line_addr[0][0], 0x12);
    EXPECT_EQ(four->pp_line_addr[0][1], 0x30);

    // The wrong depth is left alone.
    _1_to_cross(four.get());
    EXPECT_EQ(four->pp_line_addr[0][0], 0x12);
}

TEST(KxGraphConversions, IndexedDepthsKeepTheirIndexesAndPalette) {
    Record two = New();
    SetPixels(*two, 5, 2, 0, {{0xE4, 0x02}});  // 0, 1, 2, 3, 2
    SetPalette(*two, {0x111111, 0x222222, 0x333333, 0x444444});
    Record four(_23to4(two.get()));
    ASSERT_TRUE(four);
    EXPECT_EQ(four->bitcount, 4u);
    EXPECT_EQ(four->pal_count, 4u);
    EXPECT_EQ(four->palette[3], 0x444444u);
    // Indexes are packed from the low bits at both depths: 0xE4 (11 10 01 00) reads as 0, 1, 2, 3,
    // which the 4-bit row pairs as 0x10 and 0x32, the fifth pixel 2 standing alone in 0x02.
    EXPECT_EQ(four->pp_line_addr[0][0], 0x10);
    EXPECT_EQ(four->pp_line_addr[0][1], 0x32);
    EXPECT_EQ(four->pp_line_addr[0][2], 0x02);

    Record seven = New();
    SetPixels(*seven, 2, 7, 0, {{0x7F, 0x00}});  // 127, 0
    Record eight(_567to8(seven.get()));
    ASSERT_TRUE(eight);
    // Each pixel of the 7-bit row keeps its value and takes a whole byte at 8 bits.
    EXPECT_EQ(eight->pp_line_addr[0][0], 127);
    EXPECT_EQ(eight->pp_line_addr[0][1], 0);

    EXPECT_EQ(_23to4(seven.get()), nullptr);  // 7 bits is not 2 or 3
}

TEST(KxGraphConversions, DirectDepthsGoThroughTheirMasks) {
    Record twelve = New();
    SetPixels(*twelve, 2, 12, 0, {{0x00, 0x0F, 0x88, 0x08}});  // red, grey
    SetMasks(*twelve, 0xF00, 0x0F0, 0x00F);
    Record sixteen(_9_10_11_12_13_14_15to16(twelve.get()));
    ASSERT_TRUE(sixteen);
    EXPECT_EQ(sixteen->r_mask, 0xF800u);
    const uint8_t* p = sixteen->pp_line_addr[0];
    // The 12-bit pixels are stored in two bytes read little-endian: 0x00, 0x0F make 0x0F00, full
    // red under mask 0xF00, which the 5-6-5 record holds as 0xF800.
    EXPECT_EQ(p[0] | (p[1] << 8), 0xF800);
    // The expected grey treats each 4-bit channel of 8 as the byte 0x88, then cuts it to 5-6-5:
    // red and blue keep 0x88 >> 3 = 17, green 0x88 >> 2 = 34.
    EXPECT_EQ(p[2] | (p[3] << 8), ((0x88 >> 3) << 11) | ((0x88 >> 2) << 5) | (0x88 >> 3));

    Record rgba = New();
    SetPixels(*rgba, 1, 32, 0, {{0x80, 0x30, 0x20, 0x10}});
    SetMasks(*rgba, 0xFF000000, 0xFF0000, 0xFF00, 0xFF);
    rgba->imgtype = 7;
    Record bgra(_25_26_27_28_29_30_31to32(rgba.get()));
    ASSERT_TRUE(bgra);
    // The image type is copied to the converted record unchanged.
    EXPECT_EQ(bgra->imgtype, 7u);
    EXPECT_EQ(bgra->a_mask, 0xFF000000u);
    // The bytes 0x80, 0x30, 0x20, 0x10 form the little-endian word 0x10203080, so under these
    // masks red is 0x10, green 0x20, blue 0x30 and alpha 0x80, written back as B, G, R, A.
    const uint8_t* q = bgra->pp_line_addr[0];
    EXPECT_EQ(q[0], 0x30);  // blue
    EXPECT_EQ(q[1], 0x20);  // green
    EXPECT_EQ(q[2], 0x10);  // red
    EXPECT_EQ(q[3], 0x80);  // alpha

    Record empty = New();
    // A record without pixels, and a null pointer, both give null instead of a record.
    EXPECT_EQ(_17_18_19_20_21_22_23to24(empty.get()), nullptr);
    EXPECT_EQ(_17_18_19_20_21_22_23to24(nullptr), nullptr);
}

TEST(KxGraphConversions, ConversionsTakeTheBlocksAndPlayOrderAlong) {
    Record rec = New();
    SetPixels(*rec, 1, 12, 0, {{0, 0}});
    SetMasks(*rec, 0xF00, 0x0F0, 0x00F);
    SUBIMGBLOCK* block = isirw_alloc_SUBIMGBLOCK();
    SetPixels(*block, 1, 24, 0, {{1, 2, 3}});
    rec->psubimg = block;
    rec->imgnumbers = 2;
    // The play order is allocated with calloc like the pixels, since the record ends up owning it;
    // its one entry is 0.
    rec->play_order = static_cast<uint32_t*>(std::calloc(1, sizeof(uint32_t)));
    rec->play_number = 1;
    // The new record takes over the old one's block list and play order: the block itself moves,
    // its parents pointer is set to the new record, and the old record gives up its pointer.
    Record converted(_9_10_11_12_13_14_15to16(rec.get()));
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->psubimg, block);
    EXPECT_EQ(block->parents, converted.get());
    EXPECT_EQ(converted->imgnumbers, 2u);
    EXPECT_EQ(converted->play_number, 1u);
    EXPECT_EQ(rec->psubimg, nullptr);  // freeing the old record leaves them alone
}

TEST(KxGraphConversions, RowOrderConversionFlipsDataAndKeepsRowAddressesTopFirst) {
    Record rec = New();
    SetPixels(*rec, 1, 8, 0, {{1}, {2}, {3}});
    SUBIMGBLOCK* block = isirw_alloc_SUBIMGBLOCK();
    SetPixels(*block, 1, 8, 0, {{7}, {8}});
    rec->psubimg = block;
    // Flipping a top-first record reverses the rows in memory and sets order 1, while pp_line_addr
    // is rebuilt so that index 0 is still the top row; the blocks are flipped too, so the block's
    // rows 7, 8 are stored as 8, 7.
    _v_conv(rec.get());
    EXPECT_EQ(rec->order, 1u);
    EXPECT_EQ(rec->p_bit_data[0], 3);  // bottom row first in memory
    EXPECT_EQ(rec->pp_line_addr[0][0], 1);
    EXPECT_EQ(rec->pp_line_addr[2][0], 3);
    EXPECT_EQ(block->order, 1u);
    EXPECT_EQ(block->p_bit_data[0], 8);
    _v_conv(rec.get());  // already bottom first: nothing to do
    EXPECT_EQ(rec->p_bit_data[0], 3);
}

}  // namespace tavrin
