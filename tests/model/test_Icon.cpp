/*
 * Tests the Icon model: which pages AddImage accepts and that it keeps its own copy, the page
 * limit, editing and the Modified flag, how pages are compared and how one is picked by size,
 * drawing with and without stretching, building a 16-colour page from a colour-and-mask picture,
 * page ids, and pages left in a file until first used. Pages come from the PageBuilder helpers.
 * WithHeader writes a header over a 1 x 1 page, so header checks can be probed without a page of
 * matching size. FakeFile holds pages laid end to end and counts its reads, so the tests can see
 * when stored bytes are fetched.
 */
#include "model/Icon.h"
#include "model/PageSource.h"

#include "platform/ColourAndMask.h"
#include "platform/IconImageDecoder.h"
#include "platform/IndexError.h"
#include "platform/Messages.h"

#include "support/PageBuilder.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace tavrin {

using testpages::Solid;

namespace {

// Overwrites the width, biHeight and bit count fields of a 1 x 1 24-bit page, so the header can
// claim a size its bytes do not hold. A negative int is stored as its 32-bit two's complement
// pattern.
Bytes WithHeader(int width, int biHeight, int bits) {
    Bytes page = Solid(1, 1, 24);
    PutU32At(&page[4], static_cast<uint32_t>(width));
    PutU32At(&page[8], static_cast<uint32_t>(biHeight));
    PutU16At(&page[14], static_cast<uint16_t>(bits));
    return page;
}

// Pages laid end to end as a file would hold them; counts the reads.
struct FakeFile : PageSource {
    Bytes bytes;
    // Mutable because Read is const. Every call is counted, even one the range check stops,
    // because the increment comes first.
    mutable int reads = 0;
    Bytes Read(uint64_t offset, uint64_t length) const override {
        ++reads;
        RequireRange(offset, length, bytes.size());
        return Bytes(bytes.begin() + static_cast<ptrdiff_t>(offset),
                     bytes.begin() + static_cast<ptrdiff_t>(offset + length));
    }
};

// EXPECT_TRUE rather than ASSERT_TRUE, because gtest's fatal assertions cannot be used in a
// function that returns a value. A refused page is reported, and the icon is returned without it.
std::unique_ptr<Icon> IconOf(const std::vector<Bytes>& pages) {
    auto icon = std::make_unique<Icon>();
    for (const auto& p : pages) EXPECT_TRUE(icon->AddImage(p));
    return icon;
}

}  // namespace

// An accepted page is stored whole, with PageSize equal to its byte count, and sets Modified. A
// refused one leaves the icon empty and unmodified. Width or biHeight of 0 or below, a bit count
// of 0, and 12 bytes (too few for a header) are refused; a PNG passes.
TEST(Icon, AddImageAppliesTheHeaderTestSilently) {
    struct Case {
        const char* name;
        Bytes page;
        bool accepted;
    } cases[] = {
        {"good", WithHeader(16, 32, 4), true},
        {"width 0", WithHeader(0, 32, 4), false},
        {"negative width", WithHeader(-16, 32, 4), false},
        {"height 0", WithHeader(16, 0, 4), false},
        {"negative height", WithHeader(16, -32, 4), false},
        {"bit count 0", WithHeader(16, 32, 0), false},
        {"too short for a header", Bytes(12, 1), false},
        {"png page", testpages::Png(256, 256, qRgba(1, 2, 3, 4)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Icon icon;
        EXPECT_EQ(icon.AddImage(c.page), c.accepted);
        EXPECT_EQ(icon.PageCount(), c.accepted ? 1 : 0);
        EXPECT_EQ(icon.Modified, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(icon.PageSize(0), static_cast<int>(c.page.size()));
        }
    }
}

TEST(Icon, AddImageKeepsAPrivateCopy) {
    Bytes page = Solid(2, 2, 24);
    Icon icon;
    ASSERT_TRUE(icon.AddImage(page));
    // Byte 40 is the first pixel byte, since a 24-bit page has a 40-byte header and no colour
    // table.
    page[40] = 0x55;
    EXPECT_NE(icon.Page(0)[40], 0x55);
}

TEST(Icon, FiftySecondPageIsRefused) {
    Icon icon;
    const Bytes page = Solid(1, 1, 1);
    // 51 pages fit, and Full turns true at that count. The 52nd AddImage returns false and adds
    // nothing.
    for (int i = 0; i < 51; ++i) ASSERT_TRUE(icon.AddImage(page));
    EXPECT_TRUE(icon.Full());
    EXPECT_FALSE(icon.AddImage(page));
    EXPECT_EQ(icon.PageCount(), 51);
}

TEST(Icon, DeletePageClearAndAssign) {
    auto icon = IconOf({Solid(16, 16, 4), Solid(32, 32, 8), Solid(48, 48, 24)});
    // Modified is cleared first, so the checks below show what DeletePage itself sets.
    icon->Modified = false;
    icon->DeletePage(3);  // out of range: nothing removed, still modified
    EXPECT_EQ(icon->PageCount(), 3);
    EXPECT_TRUE(icon->Modified);

    icon->DeletePage(1);
    ASSERT_EQ(icon->PageCount(), 2);
    EXPECT_EQ(icon->PageFormat(1).biWidth, 48);
    EXPECT_EQ(icon->PageSize(1), static_cast<int>(Solid(48, 48, 24).size()));
    // Deleting the middle page moves the 48 x 48 page to index 1, leaving index 2 past the end.
    EXPECT_THROW(icon->Page(2), IndexError);

    icon->SetName("Folder");
    Icon copy;
    copy.Assign(*icon);
    EXPECT_EQ(copy.Name(), "Folder");
    EXPECT_TRUE(copy.SameAs(*icon));
    // Different data pointers show that Assign gave the copy its own page storage.
    EXPECT_NE(copy.Page(0).data(), icon->Page(0).data());
    EXPECT_TRUE(copy.Modified);

    icon->Modified = false;
    icon->Clear();
    EXPECT_EQ(icon->PageCount(), 0);
    EXPECT_TRUE(icon->Modified);
}

TEST(Icon, NamesAreCutToPluginTextLength) {
    Icon icon;
    // 300 characters are cut to 255, and the rename counts as a change.
    icon.SetName(std::string(300, 'x'));
    EXPECT_EQ(icon.Name().size(), 255u);
    EXPECT_TRUE(icon.Modified);
}

TEST(Icon, SameAsComparesPagesInOrderNotNames) {
    // a and b differ only in Solid's last argument, so their sizes and depths agree but their
    // bytes do not.
    const Bytes a = Solid(16, 16, 4, 1), b = Solid(16, 16, 4, 2);
    auto first = IconOf({a, b});
    auto second = IconOf({a, b});
    auto reordered = IconOf({b, a});
    auto shorter = IconOf({a});
    first->SetName("one");
    second->SetName("two");
    // Different names still compare equal, but order and page count matter. Two empty icons are
    // the same.
    EXPECT_TRUE(first->SameAs(*second));
    EXPECT_FALSE(first->SameAs(*reordered));
    EXPECT_FALSE(first->SameAs(*shorter));
    EXPECT_TRUE(Icon().SameAs(Icon()));
}

// Cases trace differences of width * height. For 24 x 24 (576), 16 x 32 and 32 x 16 both differ by
// 64, and the earlier wins the tie. For 400 x 399 (159600), the 1 x 1 page is 159599 off, over
// 99999, so the 400 x 400 page, 400 off, is chosen. When every page is over 99999 away, as 1 x 1
// and 2 x 2 are from 160000, the result is 0, as with no pages. A biHeight of 65 does not count as
// an exact 32 x 32, so the page with 64 wins.
TEST(Icon, NearestPage) {
    struct Case {
        const char* name;
        std::vector<Bytes> pages;
        uint16_t width, height;
        int expected;
    } cases[] = {
        {"exact match wins", {Solid(16, 16, 4), Solid(48, 48, 4), Solid(32, 32, 4)}, 32, 32, 2},
        {"smaller area difference", {Solid(16, 16, 4), Solid(48, 48, 4)}, 32, 32, 0},  // 768 < 1280
        {"first exact match", {Solid(32, 32, 4), Solid(32, 32, 8)}, 32, 32, 0},
        {"tie keeps the earlier", {Solid(16, 32, 4), Solid(32, 16, 4)}, 24, 24, 0},
        {"a far first page is passed over", {Solid(1, 1, 4), Solid(400, 400, 24)}, 400, 399, 1},
        {"all beyond 99999", {Solid(1, 1, 4), Solid(2, 2, 4)}, 400, 400, 0},
        {"no pages", {}, 32, 32, 0},
        {"odd biHeight never exact", {WithHeader(32, 65, 4), WithHeader(32, 64, 4)}, 32, 32, 1},
        {"png page by its IHDR", {Solid(16, 16, 4), testpages::Png(256, 256, 0)}, 256, 256, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Icon icon;
        for (const auto& p : c.pages) ASSERT_TRUE(icon.AddImage(p));
        EXPECT_EQ(icon.NearestPage(c.width, c.height), c.expected);
    }
}

TEST(Icon, HasSizeAndHasBitCount) {
    // The PNG page counts as 32 bits, so among the depths 4, 8 and 32 only 24 is absent.
    auto icon = IconOf({Solid(16, 16, 4), WithHeader(48, 97, 8), testpages::Png(256, 256, 0)});
    EXPECT_TRUE(icon->HasSize(16, 16));
    EXPECT_TRUE(icon->HasSize(48, 48));  // 97 / 2 truncates
    EXPECT_TRUE(icon->HasSize(256, 256));
    EXPECT_FALSE(icon->HasSize(32, 32));
    EXPECT_TRUE(icon->HasBitCount(8));
    EXPECT_TRUE(icon->HasBitCount(32));
    EXPECT_FALSE(icon->HasBitCount(24));
}

// Each depth draws the same 2 x 2 picture into the middle of a 4 x 4 green target. The green shows
// outside the rectangle and at the one pixel marked transparent, by the mask or, at 32 bits, by
// alpha 0. Unstretched drawing reports the page's bit count and size through the reference
// arguments.
TEST(Icon, DrawAtNaturalSizeShowsTheTargetThroughTransparentPixels) {
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), back = qRgb(10, 200, 10);
    std::vector<QRgb> table16(16, 0);
    table16[9] = red;
    table16[12] = blue;
    std::vector<QRgb> table256(256, 0);
    table256[9] = red;
    table256[12] = blue;
    struct Case {
        const char* name;
        Bytes page;
    } cases[] = {
        {"1bit", testpages::Dib(2, 2, 1, {red, blue}, {0, 1, 1, 0}, {0, 0, 0, 1})},
        {"4bit", testpages::Dib(2, 2, 4, table16, {9, 12, 12, 9}, {0, 0, 0, 1})},
        {"8bit", testpages::Dib(2, 2, 8, table256, {9, 12, 12, 9}, {0, 0, 0, 1})},
        {"24bit", testpages::Dib(2, 2, 24, {}, {red, blue, blue, red}, {0, 0, 0, 1})},
        {"32bit", testpages::Dib(2, 2, 32, {}, {red, blue, blue, qRgba(0, 0, 0, 0)}, {})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto icon = IconOf({c.page});
        QImage out(4, 4, QImage::Format_ARGB32);
        out.fill(back);
        int bits = 0, width = 2, height = 2;
        {
            QPainter painter(&out);
            icon->Draw(painter, false, bits, width, height, QRect(1, 1, 2, 2));
        }
        EXPECT_EQ(bits, icon->PageFormat(0).biBitCount);
        EXPECT_EQ(width, 2);
        EXPECT_EQ(height, 2);
        EXPECT_EQ(out.pixel(0, 0), back);
        EXPECT_EQ(out.pixel(1, 1), red);
        EXPECT_EQ(out.pixel(2, 1), blue);
        EXPECT_EQ(out.pixel(1, 2), blue);
        EXPECT_EQ(out.pixel(2, 2), back);  // masked
    }
}

TEST(Icon, DrawStretchedShowsWhiteWhereThePageIsTransparent) {
    // A 2 x 1 page with its second pixel masked is stretched over a 4 x 2 black target. The left
    // half comes out red, and the masked right half comes out white instead of showing black.
    auto icon = IconOf({testpages::Dib(2, 1, 24, {}, {qRgb(255, 0, 0), 0}, {0, 1})});
    QImage target(4, 2, QImage::Format_ARGB32);
    target.fill(Qt::black);
    int bits = 0, width = 4, height = 2;
    {
        QPainter painter(&target);
        icon->Draw(painter, true, bits, width, height, QRect(0, 0, 4, 2));
    }
    EXPECT_EQ(width, 4);  // left as they were
    EXPECT_EQ(height, 2);
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(3, 0), qRgb(255, 255, 255));
}

TEST(Icon, DrawReportsTheDrawnSizeAndToleratesBadPages) {
    auto icon = IconOf({Solid(16, 16, 4), Solid(48, 48, 24)});
    QImage target(64, 64, QImage::Format_ARGB32);
    QPainter painter(&target);
    int bits = 0, width = 40, height = 40;
    // Unstretched, a 40 x 40 request draws the 48 x 48 page. Its area differs by 704, against 1344
    // for 16 x 16, and its size and depth are written back.
    icon->Draw(painter, false, bits, width, height, QRect(0, 0, 40, 40));
    EXPECT_EQ(width, 48);
    EXPECT_EQ(bits, 24);

    Bytes broken = Solid(8, 8, 8);
    broken.resize(60);  // passes the header test, cannot be decoded
    auto bad = IconOf({broken});
    width = height = 8;
    // An undecodable page is drawn as nothing, but its header's bit count is still reported.
    EXPECT_NO_THROW(bad->Draw(painter, false, bits, width, height, QRect(0, 0, 8, 8)));
    EXPECT_EQ(bits, 8);

    Icon empty;
    // With no pages there is nothing to pick, and Draw throws IndexError.
    EXPECT_THROW(empty.Draw(painter, false, bits, width, height, QRect(0, 0, 8, 8)), IndexError);
}

TEST(Icon, AddFromColourAndMaskCapturesASixteenColourPage) {
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(250, 5, 5, 255));  // nearest standard colour: red
    picture.setPixel(2, 1, qRgba(0, 0, 0, 0));
    picture.setPixel(0, 0, qRgba(0, 0, 120, 255));  // navy
    Icon icon;
    icon.AddFromColourAndMask(SplitAtHalfOpacity(picture));
    const PageHeader h = icon.PageFormat(0);
    // biHeight counts colour rows and mask rows, twice the picture's 2.
    EXPECT_EQ(h.biBitCount, 4);
    EXPECT_EQ(h.biHeight, 4);
    EXPECT_EQ(h.biClrUsed, 16u);
    // A 40-byte header and 16 four-byte table entries come first. Then two colour rows of three
    // 4-bit pixels and two mask rows of three bits, each row padded to 4 bytes.
    EXPECT_EQ(icon.PageSize(0), 40 + 64 + 4 * 2 + 4 * 2);

    const QImage back = DecodeIconImage(icon.Page(0)).convertToFormat(QImage::Format_ARGB32);
    // Colours come back as palette entries, and the transparent pixel comes back with alpha 0.
    EXPECT_EQ(back.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(back.pixel(0, 0), qRgb(0, 0, 128));
    EXPECT_EQ(qAlpha(back.pixel(2, 1)), 0);

    Icon none;
    // An empty ColourAndMask throws and adds no page.
    EXPECT_THROW(none.AddFromColourAndMask(ColourAndMask()), Error);
    EXPECT_EQ(none.PageCount(), 0);
}

// Caches key pictures by PageId: a page keeps its id while other pages come
// and go, and bytes that replace a page never reuse an old id.
TEST(Icon, PageIdsNameTheBytesForGood) {
    // Ids survive deletion of an earlier page, and Assign gives the copy fresh ids. After Clear, a
    // page with exactly the bytes of the old second page still gets a new id. An index past the
    // end throws.
    auto icon = IconOf({Solid(16, 16, 4), Solid(32, 32, 8), Solid(48, 48, 24)});
    const uint64_t second = icon->PageId(1);
    const uint64_t third = icon->PageId(2);
    EXPECT_NE(icon->PageId(0), second);
    icon->DeletePage(0);
    EXPECT_EQ(icon->PageId(0), second);
    EXPECT_EQ(icon->PageId(1), third);
    Icon copy;
    copy.Assign(*icon);
    EXPECT_NE(copy.PageId(0), second);
    icon->Clear();
    icon->AddImage(Solid(32, 32, 8));
    EXPECT_NE(icon->PageId(0), second);
    EXPECT_THROW(icon->PageId(1), IndexError);
}

}  // namespace tavrin

namespace tavrin {

// A stored page is the same page as one added with its bytes: size, header
// and id at once, the bytes read from the file once, on first use.
TEST(Icon, StoredPagesAreReadOnceWhenFirstNeeded) {
    // The file holds a 4-bit page followed by a PNG. Each AddStoredImage gets an offset, a length
    // and a header read from the same bytes, as a directory would give them.
    const Bytes small = Solid(16, 16, 4, 1), large = testpages::Png(48, 48, qRgba(1, 2, 3, 255));
    auto file = std::make_shared<FakeFile>();
    file->bytes = small;
    file->bytes.insert(file->bytes.end(), large.begin(), large.end());
    Icon stored;
    ASSERT_TRUE(stored.AddStoredImage(file, 0, small.size(), *ReadPageHeader(small)));
    ASSERT_TRUE(stored.AddStoredImage(file, small.size(), large.size(), *ReadPageHeader(large)));
    auto loaded = IconOf({small, large});

    EXPECT_EQ(stored.StoredPageCount(), 2);
    EXPECT_EQ(stored.PageSize(1), static_cast<int>(large.size()));
    EXPECT_TRUE(stored.PageFormat(1).isPng);
    EXPECT_EQ(stored.NearestPage(48, 48), 1);
    EXPECT_NE(stored.PageId(0), stored.PageId(1));
    // Size, format, nearest page and ids all come from what AddStoredImage was given, so nothing
    // has been read yet.
    EXPECT_EQ(file->reads, 0);

    EXPECT_EQ(stored.Page(1), large);
    EXPECT_EQ(stored.Page(1), large);
    // The second Page call is served from memory: one read so far, and one page still stored.
    EXPECT_EQ(file->reads, 1);
    EXPECT_EQ(stored.StoredPageCount(), 1);
    EXPECT_TRUE(stored.SameAs(*loaded));  // reads the other page
    EXPECT_EQ(stored.StoredPageCount(), 0);
    EXPECT_EQ(file->reads, 2);

    // The header test and the page limit are those of AddImage.
    PageHeader none;
    // A default PageHeader fails the header test, so nothing is added.
    EXPECT_FALSE(stored.AddStoredImage(file, 0, 10, none));
    EXPECT_EQ(stored.PageCount(), 2);
}

// Bytes that no longer carry the header read when the library was opened
// are not taken: the page stays unread and says why.
TEST(Icon, StoredPageWhoseFileChangedRaisesAndStaysUnread) {
    const Bytes page = Solid(32, 32, 8, 1);
    auto file = std::make_shared<FakeFile>();
    // The file starts with a 16 x 16 page padded to the 32 x 32 page's length. The read range is
    // valid, but the header found differs from the one given.
    file->bytes = Solid(16, 16, 8, 1);
    file->bytes.resize(page.size());
    Icon icon;
    ASSERT_TRUE(icon.AddStoredImage(file, 0, page.size(), *ReadPageHeader(page)));
    try {
        icon.Page(0);
        FAIL() << "other bytes were taken";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), msg::kFileChangedWhileOpen);
    }
    // The failed read leaves the page stored, and ReadStoredPages fails in the same way.
    EXPECT_EQ(icon.StoredPageCount(), 1);
    EXPECT_THROW(icon.ReadStoredPages(), Error);

    // Drawing shows nothing for it rather than failing.
    QImage target(32, 32, QImage::Format_ARGB32);
    QPainter painter(&target);
    int bits = 0, width = 32, height = 32;
    EXPECT_NO_THROW(icon.Draw(painter, false, bits, width, height, QRect(0, 0, 32, 32)));
}

}  // namespace tavrin
