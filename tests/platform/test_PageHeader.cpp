/*
 * Checks CheckPageSize, which judges from a page header and the page's byte length whether the
 * bytes can back the stated dimensions. It answers None, Side, RowsMissing or PngTooShort. Every
 * refused page must also make ReadIconImage fail, so the decoder and the rule agree.
 * RequireUsablePage's message names the icon and shows the page number counting from 1.
 */
#include "platform/PageHeader.h"

#include "platform/IconImageDecoder.h"

#include "support/Failure.h"
#include "support/PageBuilder.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace tavrin {

namespace {

void PutU32BigEndianAt(uint8_t* at, uint32_t value) {
    // Writes the most significant byte first, the order of PNG's IHDR fields.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A PNG of one colour at zlib's strongest setting: as near the deflate
// bound as a real picture comes (some 1028 : 1).
Bytes DensestPng(int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Quality 0 asks Qt's PNG writer for its strongest compression.
    image.save(&buffer, "PNG", 0);
    return Bytes(data.begin(), data.end());
}

// value() throws if the header cannot be read; every case here has a readable header.
PageSizeFault FaultOf(const Bytes& page) { return CheckPageSize(ReadPageHeader(page).value(), page.size()); }

}  // namespace

TEST(PageSizeRule, RefusesSizesTheBytesCannotBack) {
    Bytes noMask = testpages::Solid(4, 4, 24);
    // The mask rows are dropped, yet the rule still reports None: a missing mask is tolerated.
    noMask.resize(noMask.size() - 4 * 4);
    Bytes cutRows = testpages::Solid(16, 16, 8);
    cutRows.resize(40 + 1024 + 100);
    Bytes atLargestSide = testpages::OversizedDib();
    PutU32At(&atLargestSide[4], kMaxPageSide);
    // The height is twice the side because it counts colour and mask rows, so both sides are in
    // range and only the 176 bytes fall short.
    PutU32At(&atLargestSide[8], 2 * kMaxPageSide);
    Bytes pastLargestSide = testpages::Solid(1, 1, 1);
    // One pixel wider than kMaxPageSide is refused as Side, whatever the byte count.
    PutU32At(&pastLargestSide[4], kMaxPageSide + 1);
    Bytes hugeColourTable = testpages::Solid(2, 2, 8);
    // A colour table that runs past the end counts as missing rows.
    PutU32At(&hugeColourTable[32], 0xFFFFFFF0u);
    // BI_BITFIELDS after a 40-byte header: three masks before the rows.
    Bytes bitfieldsWithoutMasks = testpages::Solid(2, 2, 16);
    // biCompression 3 is BI_BITFIELDS; the page lacks the three 4-byte masks, so its rows fall
    // short.
    PutU32At(&bitfieldsWithoutMasks[16], 3);
    Bytes pngAtLargestSide = testpages::LyingPng();
    // IHDR width sits at offset 16 and height at 20, after the 8-byte signature and the chunk's
    // length and type.
    PutU32BigEndianAt(&pngAtLargestSide[16], kMaxPageSide);
    PutU32BigEndianAt(&pngAtLargestSide[20], kMaxPageSide);

    struct Case {
        const char* name;
        Bytes page;
        PageSizeFault fault;
    } cases[] = {
        {"whole DIB", testpages::Solid(32, 32, 4), PageSizeFault::None},
        {"DIB without its mask", noMask, PageSizeFault::None},
        {"DIB cut in its colour rows", cutRows, PageSizeFault::RowsMissing},
        {"1-bit 65535 x 32767 in 176 bytes", testpages::OversizedDib(), PageSizeFault::Side},
        {"1-bit at the largest side in 176 bytes", atLargestSide, PageSizeFault::RowsMissing},
        {"one pixel past the largest side", pastLargestSide, PageSizeFault::Side},
        {"colour table past the end", hugeColourTable, PageSizeFault::RowsMissing},
        {"BI_BITFIELDS without its masks", bitfieldsWithoutMasks, PageSizeFault::RowsMissing},
        {"whole PNG", testpages::Png(64, 64, qRgba(1, 2, 3, 4)), PageSizeFault::None},
        {"densest PNG", DensestPng(1024), PageSizeFault::None},
        {"PNG whose IHDR says 469762080 wide", testpages::LyingPng(), PageSizeFault::Side},
        {"PNG at the largest side in a few hundred bytes", pngAtLargestSide, PageSizeFault::PngTooShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FaultOf(c.page), c.fault);
        // The decoder applies the same rule: what it refuses, it refuses.
        if (c.fault != PageSizeFault::None) {
            EXPECT_NE(FailureOf([&] { ReadIconImage(c.page); }), "");
        }
    }
    // The densest PNG passes the rule and decodes at full size, so the PNG byte bound must allow
    // compression as strong as zlib's best.
    EXPECT_EQ(ReadIconImage(DensestPng(1024)).size(), QSize(1024, 1024));
}

TEST(PageSizeRule, RefusalNamesTheIconAndThePage) {
    const Bytes page = testpages::OversizedDib();
    const PageHeader h = ReadPageHeader(page).value();
    // Page index 2 appears as "Image 3": the argument counts from 0, the message from 1.
    EXPECT_EQ(FailureOf([&] { RequireUsablePage(h, page.size(), "Bomb", 2); }),
              "Image 3 (65535x32767, 1 bpp) of icon \"Bomb\" cannot be used: "
              "its width or height is not 1 to 16384 pixels.");
    // An empty name is shown as "an unnamed icon".
    EXPECT_EQ(FailureOf([&] { RequireUsablePage(h, page.size(), "", 0); }),
              "Image 1 (65535x32767, 1 bpp) of an unnamed icon cannot be used: "
              "its width or height is not 1 to 16384 pixels.");
    const Bytes good = testpages::Solid(16, 16, 4);
    // A usable page passes without any reason given.
    EXPECT_EQ(FailureOf([&] { RequireUsablePage(ReadPageHeader(good).value(), good.size(), "Fine", 0); }), "");
}

}  // namespace tavrin
