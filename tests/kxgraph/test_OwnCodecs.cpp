// Our own codecs: SoftImage PIC both ways, the RLA reader, and bad input
// for each, straight through the C API.

#include "RecordBuilder.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

namespace tavrin {

using namespace records;

namespace {

// Appends the high byte first, the big-endian order in which the PIC header stores width, height
// and long run lengths.
void PutBE16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}

// A PIC header of width x height followed by the given channel packets.
Bytes PicHeader(uint16_t width, uint16_t height, const std::vector<std::array<uint8_t, 4>>& packets) {
    Bytes b{0x53, 0x80, 0xF6, 0x34, 0x40, 0x6D, 0x70, 0xA4};
    // Zeros up to 88 bytes put the 'PICT' tag, width and height at fixed offsets after the leading
    // bytes.
    b.resize(88, 0);
    b.insert(b.end(), {'P', 'I', 'C', 'T'});
    PutBE16(b, width);
    PutBE16(b, height);
    b.insert(b.end(), {0x3F, 0x80, 0, 0, 0, 3, 0, 0});
    // The packets are appended as given after the fixed header fields; callers append the pixel
    // data after the last packet.
    for (const auto& p : packets) b.insert(b.end(), p.begin(), p.end());
    return b;
}

// Writes the bytes to a temp file, replaces out with a fresh record (freeing any earlier one) and
// returns the loader's code for that file.
int Load(int (*load)(const char*, INFOSTR*), const Bytes& bytes, Record& out, const std::string& name) {
    const std::string path = testpages::TempPath(name);
    tools::WriteFile(path, bytes);
    out.reset(isirw_alloc_INFOSTR());
    return load(path.c_str(), out.get());
}

// The pixel at (x, y) of a 24- or 32-bit record as 0xAARRGGBB (0xFF alpha for 24).
uint32_t Pixel(const INFOSTR& r, uint32_t x, uint32_t y) {
    const uint32_t bytes = r.bitcount / 8;
    const uint8_t* p = r.pp_line_addr[y] + x * bytes;
    // Byte 2 is red and byte 0 blue, so a 24-bit pixel stored as 30, 20, 10 reads as 0xFF0A141E.
    return (bytes == 4 ? uint32_t(p[3]) << 24 : 0xFF000000u) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

}  // namespace

TEST(KxGraphPic, ReadsRunLengthAndRawPacketsWithAlpha) {
    // Colour as pure run-length, alpha raw; 3 x 2.
    Bytes pic = PicHeader(3, 2, {{1, 8, 1, 0xE0}, {0, 8, 0, 0x10}});
    // A pure run is a count and then one byte per colour channel: 3 of (10, 20, 30) fill row 0,
    // and the raw alpha packet then gives 255, 128 and 0.
    pic.insert(pic.end(), {3, 10, 20, 30, /*alpha*/ 255, 128, 0});
    pic.insert(pic.end(), {1, 40, 50, 60, 2, 70, 80, 90, /*alpha*/ 255, 255, 255});
    Record r;
    // The alpha packet makes the record 32-bit; the single colour packet below gives 24 bits.
    ASSERT_EQ(Load(pics_load_image, pic, r, "runs.pic"), ER_SUCCESS);
    ASSERT_EQ(r->bitcount, 32u);
    EXPECT_EQ(Pixel(*r, 0, 0), 0xFF0A141Eu);
    EXPECT_EQ(Pixel(*r, 1, 0), 0x800A141Eu);
    EXPECT_EQ(Pixel(*r, 2, 0), 0x000A141Eu);
    EXPECT_EQ(Pixel(*r, 0, 1), 0xFF28323Cu);
    EXPECT_EQ(Pixel(*r, 2, 1), 0xFF46505Au);

    // Mixed run-length with the long run form (count 128, 16-bit length).
    Bytes wide = PicHeader(300, 1, {{0, 8, 2, 0xE0}});
    // Count byte 128 takes the long form: the next two big-endian bytes give a run length of 300,
    // filling the whole row with (1, 2, 3).
    wide.push_back(128);
    PutBE16(wide, 300);
    wide.insert(wide.end(), {1, 2, 3});
    ASSERT_EQ(Load(pics_load_image, wide, r, "long.pic"), ER_SUCCESS);
    EXPECT_EQ(r->bitcount, 24u);
    EXPECT_EQ(Pixel(*r, 299, 0), 0xFF010203u);
}

TEST(KxGraphPic, WrittenFilesReadBackPixelForPixel) {
    Record out(isirw_alloc_INFOSTR());
    std::vector<std::vector<uint8_t>> rows;
    for (uint32_t y = 0; y < 5; ++y) {
        std::vector<uint8_t> row;
        for (uint32_t x = 0; x < 300; ++x) {
            // Long runs, short runs and single pixels in one row.
            const uint8_t v = x < 200 ? 7 : x % 3 == 0 ? static_cast<uint8_t>(x) : 9;
            row.insert(row.end(), {v, static_cast<uint8_t>(y), static_cast<uint8_t>(v ^ y)});
        }
        rows.push_back(row);
    }
    SetPixels(*out, 300, 24, 0, rows);
    SetMasks(*out, 0xFF0000, 0xFF00, 0xFF);
    const std::string path = testpages::TempPath("round.pic");
    // The null third argument passes no save options.
    ASSERT_EQ(pics_save_image(path.c_str(), out.get(), nullptr), ER_SUCCESS);
    Record in(isirw_alloc_INFOSTR());
    ASSERT_EQ(pics_load_image(path.c_str(), in.get()), ER_SUCCESS);
    ASSERT_EQ(in->width, 300u);
    ASSERT_EQ(in->height, 5u);
    // ASSERT stops at the first mismatch and streams its x, y, so one bad pixel does not flood the
    // output with 1500 failures.
    for (uint32_t y = 0; y < 5; ++y)
        for (uint32_t x = 0; x < 300; ++x) ASSERT_EQ(Pixel(*in, x, y), Pixel(*out, x, y)) << x << "," << y;
}

TEST(KxGraphPic, BrokenFilesFailWithTheirCodes) {
    Bytes good = PicHeader(2, 1, {{0, 8, 0, 0xE0}});
    good.insert(good.end(), {1, 2, 3, 4, 5, 6});
    Record r;
    ASSERT_EQ(Load(pics_load_image, good, r, "good.pic"), ER_SUCCESS);

    Bytes cut(good.begin(), good.end() - 2);
    EXPECT_EQ(Load(pics_load_image, cut, r, "cut.pic"), ER_BADIMAGE);
    // Only a header follows, with no pixel data at all, so the refusal rests on the 20000 x 20000
    // size alone.
    Bytes huge = PicHeader(20000, 20000, {{0, 8, 0, 0xE0}});
    EXPECT_EQ(Load(pics_load_image, huge, r, "huge.pic"), ER_BADIMAGE);
    Bytes overrun = PicHeader(2, 1, {{0, 8, 2, 0xE0}});
    overrun.insert(overrun.end(), {200, 1, 2, 3});  // a run of 73 in a row of 2
    EXPECT_EQ(Load(pics_load_image, overrun, r, "overrun.pic"), ER_BADIMAGE);
    Bytes chained = PicHeader(2, 1, {});
    // Twenty packets, each chained to the next, with no pixel data after them.
    for (int i = 0; i < 20; ++i) chained.insert(chained.end(), {1, 8, 0, 0x80});
    EXPECT_EQ(Load(pics_load_image, chained, r, "chained.pic"), ER_BADIMAGE);
    Bytes notPic = good;
    // With its first byte changed the file is no PIC at all, which is reported apart from a
    // damaged PIC.
    notPic[0] = 0;
    EXPECT_EQ(Load(pics_load_image, notPic, r, "not.pic"), ER_NONIMAGE);
    // A path that cannot be opened gives the file error, not an image error.
    EXPECT_EQ(pics_load_image("/nonexistent/x.pic", r.get()), ER_FILERWERR);
}

TEST(KxGraphRla, ReadsWhatItWritesAndRejectsBrokenFiles) {
    Record out(isirw_alloc_INFOSTR());
    // Order 1 stores the rows bottom first; Pixel goes through pp_line_addr, which SetPixels keeps
    // top first, so both records are compared row for row.
    SetPixels(*out, 3, 24, 1, {{1, 2, 3, 1, 2, 3, 9, 9, 9}, {4, 5, 6, 7, 8, 9, 10, 11, 12}});
    SetMasks(*out, 0xFF0000, 0xFF00, 0xFF);
    const std::string path = testpages::TempPath("round.rla");
    ASSERT_EQ(rla_save_image(path.c_str(), out.get(), nullptr), ER_SUCCESS);
    Record in(isirw_alloc_INFOSTR());
    ASSERT_EQ(rla_load_image(path.c_str(), in.get()), ER_SUCCESS);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 3; ++x) EXPECT_EQ(Pixel(*in, x, y), Pixel(*out, x, y)) << x << "," << y;

    const Bytes file = tools::ReadFile(path);
    Record r;
    EXPECT_EQ(Load(rla_load_image, Bytes(file.begin(), file.end() - 3), r, "cut.rla"), ER_BADIMAGE);
    // Keeping only the first 100 bytes gives not-an-image, while losing just the last 3 bytes
    // above gives a bad image.
    EXPECT_EQ(Load(rla_load_image, Bytes(file.begin(), file.begin() + 100), r, "short.rla"), ER_NONIMAGE);
    Bytes wide = file;
    wide[10] = 0x7F;  // active window right edge far beyond the rows' data
    EXPECT_EQ(Load(rla_load_image, wide, r, "wide.rla"), ER_BADIMAGE);
}

TEST(KxGraphWriters, RefuseRecordsThatAreNotImages) {
    Record empty(isirw_alloc_INFOSTR());
    const std::string path = testpages::TempPath("nothing.out");
    // A fresh record with no pixels is refused by each of the five writers.
    for (IRWP_SAVE save : {pics_save_image, pix_save_image, rla_save_image, rle_save_image, png_save_image})
        EXPECT_EQ(save(path.c_str(), empty.get(), nullptr), ER_BADIMAGE);
    Record odd(isirw_alloc_INFOSTR());
    SetPixels(*odd, 2, 12, 0, {{0, 0, 0, 0}});
    // 12 bits is a depth the PNG writer refuses, even with pixels present.
    EXPECT_EQ(png_save_image(path.c_str(), odd.get(), nullptr), ER_BADIMAGE);
    // A null record is a system error rather than a bad image.
    EXPECT_EQ(png_save_image(path.c_str(), nullptr, nullptr), ER_SYSERR);
}

TEST(KxGraphLimits, ImagesBeyondTheSideLimitAreBadImages) {
    const std::string path = testpages::TempPath("wide.png");
    // A valid PNG just one column wider than 16384 must still be refused as a bad image.
    QImage wide(16385, 1, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(QString::fromStdString(path), "PNG"));
    Record rec(isirw_alloc_INFOSTR());
    EXPECT_EQ(png_load_image(path.c_str(), rec.get()), ER_BADIMAGE);
}

}  // namespace tavrin
