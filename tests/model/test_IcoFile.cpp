#include "model/IcoFile.h"
#include "model/Icon.h"
#include "platform/IconImageDecoder.h"

#include "support/Failure.h"
#include "support/Faults.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

namespace tavrin {

using testpages::Solid;

namespace {

struct Entry {
    int width, height, colours, reserved, planes, bits;
    uint32_t size, offset;
};

Entry EntryAt(const Bytes& ico, int i) {
    const ByteReader r(ico);
    const uint64_t at = 6 + 16 * static_cast<uint64_t>(i);
    return {r.U8(at),      r.U8(at + 1),  r.U8(at + 2),  r.U8(at + 3),
            r.U16(at + 4), r.U16(at + 6), r.U32(at + 8), r.U32(at + 12)};
}

// ico with entry i's size field set to size.
Bytes WithEntrySize(Bytes ico, int i, uint32_t size) {
    PutU32At(&ico[6 + 16 * static_cast<size_t>(i) + 8], size);
    return ico;
}

}  // namespace

TEST(IcoFile, WritesHeaderDirectoryAndPagesBackToBack) {
    Icon icon;
    const Bytes p16 = Solid(16, 16, 4), p256 = Solid(256, 256, 32), png = testpages::Png(256, 256, 0xFF102030);
    for (const auto& p : {p16, p256, png}) ASSERT_TRUE(icon.AddImage(p));
    const Bytes ico = IcoStream(icon);
    const ByteReader r(ico);
    EXPECT_EQ(r.U16(0), 0);
    EXPECT_EQ(r.U16(2), 1);
    EXPECT_EQ(r.U16(4), 3);

    const Entry e0 = EntryAt(ico, 0), e1 = EntryAt(ico, 1), e2 = EntryAt(ico, 2);
    // A 16-colour page is written with colour count 0.
    EXPECT_EQ(e0.width, 16);
    EXPECT_EQ(e0.colours, 0);
    EXPECT_EQ(e0.bits, 4);
    EXPECT_EQ(e0.offset, 6u + 16u * 3u);
    // 256 x 256 becomes width and height bytes 0.
    EXPECT_EQ(e1.width, 0);
    EXPECT_EQ(e1.height, 0);
    EXPECT_EQ(e1.offset, e0.offset + p16.size());
    // A PNG page is described by its IHDR.
    EXPECT_EQ(e2.width, 0);
    EXPECT_EQ(e2.planes, 1);
    EXPECT_EQ(e2.bits, 32);
    EXPECT_EQ(e2.size, png.size());
    EXPECT_EQ(Bytes(ico.begin() + e2.offset, ico.end()), png);
    EXPECT_EQ(ico.size(), e2.offset + png.size());
}

TEST(IcoFile, CursorReadAndWrittenBackBecomesAnIcon) {
    const Bytes page = Solid(32, 32, 1);
    Icon icon;
    ReadIcoStream(testpages::Ico({page}, 2, 5, 7), icon);
    ASSERT_EQ(icon.PageCount(), 1);
    EXPECT_EQ(icon.Page(0), page);

    const Bytes ico = IcoStream(icon);
    EXPECT_EQ(ByteReader(ico).U16(2), 1);
    const Entry e = EntryAt(ico, 0);
    EXPECT_EQ(e.planes, 1);  // not the hotspot
    EXPECT_EQ(e.bits, 1);
}

TEST(IcoFile, ReadingUsesOnlySizeAndOffsetAndSkipsRefusedPages) {
    Bytes ico = testpages::Ico({Solid(16, 16, 4), Solid(0, 0, 4), Solid(32, 32, 8)});
    ico[6] = 99;  // a lying width byte plays no part
    Icon icon;
    ReadIcoStream(ico, icon);
    ASSERT_EQ(icon.PageCount(), 2);
    EXPECT_EQ(icon.PageFormat(1).biWidth, 32);
}

TEST(IcoFile, DamagedStreamsAreNotIconFiles) {
    const Bytes good = testpages::Ico({Solid(16, 16, 4)});
    Bytes badReserved = good, badType = good, pastEnd = good, hugeCount = good;
    badReserved[0] = 1;
    badType[2] = 3;
    PutU32At(&pastEnd[6 + 12], static_cast<uint32_t>(good.size()));  // image offset at the end
    PutU16At(&hugeCount[4], 0xFFFF);
    const Bytes truncated(good.begin(), good.begin() + 30);
    const Bytes tooShort = {0, 0};
    for (const Bytes* b :
         std::initializer_list<const Bytes*>{&badReserved, &badType, &pastEnd, &hugeCount, &truncated, &tooShort}) {
        Icon icon;
        EXPECT_EQ(FailureOf([&] { ReadIcoStream(*b, icon); }), "This file is not icon file.");
    }
}

// Writers get an entry's size wrong; the page says how long it is (header,
// colour table, colour rows, mask rows; a PNG's chunks through IEND), and
// the page is read in full wherever its bytes are in the file.
TEST(IcoFile, PageLongerThanItsEntryIsReadInFull) {
    const Bytes p744 = Solid(32, 32, 4), p32 = Solid(32, 32, 8), cursor = Solid(1, 4, 1);
    const Bytes png = testpages::Png(48, 48, 0xFF336699);
    ASSERT_EQ(p744.size(), 744u);
    ASSERT_EQ(cursor.size(), 80u);
    struct Case {
        const char* what;
        Bytes ico;
        std::vector<Bytes> pages;
    };
    const Case cases[] = {
        {"half size, another page after it", WithEntrySize(testpages::Ico({p744, p32}), 0, 372), {p744, p32}},
        {"half size, last in the file", WithEntrySize(testpages::Ico({p32, p744}), 1, 372), {p32, p744}},
        {"1 x 4 cursor whose entry says 8", WithEntrySize(testpages::Ico({cursor}, 2), 0, 8), {cursor}},
        {"entry size 0", WithEntrySize(testpages::Ico({cursor}), 0, 0), {cursor}},
        {"PNG whose entry stops before IEND", WithEntrySize(testpages::Ico({png}), 0, 40), {png}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Icon icon;
        ReadIcoStream(c.ico, icon);
        ASSERT_EQ(icon.PageCount(), static_cast<int>(c.pages.size()));
        for (size_t i = 0; i < c.pages.size(); ++i) EXPECT_EQ(icon.Page(static_cast<uint16_t>(i)), c.pages[i]);
    }
}

TEST(IcoFile, EntryLongerThanItsPageKeepsItsSizeWithinTheFile) {
    const Bytes page = Solid(16, 16, 4);
    Bytes slack = testpages::Ico({page});
    slack.insert(slack.end(), 10, 0xEE);
    Icon kept, cut;
    ReadIcoStream(WithEntrySize(slack, 0, static_cast<uint32_t>(page.size() + 10)), kept);
    ASSERT_EQ(kept.PageCount(), 1);
    EXPECT_EQ(kept.PageSize(0), static_cast<int>(page.size() + 10));
    // Only slack past the end of the file is missing: the page is all there.
    ReadIcoStream(WithEntrySize(testpages::Ico({page}), 0, static_cast<uint32_t>(page.size() + 100)), cut);
    ASSERT_EQ(cut.PageCount(), 1);
    EXPECT_EQ(cut.Page(0), page);
}

TEST(IcoFile, PageCutShortByTheEndOfTheFileKeepsTheOtherPages) {
    const Bytes small = Solid(16, 16, 4), page = Solid(32, 32, 4);
    const Bytes whole = testpages::Ico({small, page});
    const size_t end = whole.size();
    const Bytes noMask(whole.begin(), whole.end() - 128);
    const Bytes halfPixels(whole.begin(), whole.end() - 128 - 256);
    for (const Bytes* cutShort : {&noMask, &halfPixels}) {
        // The entry states what is there: the page is taken as it says, the
        // decoder judges it (drawn opaque without its mask, refused without
        // its colour rows), and the page before it is kept.
        const auto there = static_cast<uint32_t>(page.size() - (end - cutShort->size()));
        Icon icon;
        ReadIcoStream(WithEntrySize(*cutShort, 1, there), icon);
        ASSERT_EQ(icon.PageCount(), 2);
        EXPECT_EQ(icon.Page(0), small);
        EXPECT_EQ(icon.PageSize(1), static_cast<int>(there));
        EXPECT_EQ(DecodeIconImage(icon.Page(1)).isNull(), cutShort == &halfPixels);
    }
    // The entry states the whole page, which the file does not hold.
    for (const Bytes* cutShort : {&noMask, &halfPixels}) {
        Icon icon;
        EXPECT_EQ(
            FailureOf([&] { ReadIcoStream(WithEntrySize(*cutShort, 1, static_cast<uint32_t>(page.size())), icon); }),
            "The icon image is truncated.");
    }
}

// A directory that names pages and yields none says why.
TEST(IcoFile, FileWhosePagesAreAllRefusedSaysWhy) {
    const Bytes cursor = WithEntrySize(testpages::Ico({Solid(1, 4, 1)}, 2), 0, 8);
    const Bytes tinyFile(cursor.begin(), cursor.begin() + 6 + 16 + 8);  // the file ends where the entry does
    Icon none, noHeader, noSize;
    ReadIcoStream(testpages::Ico({}), none);
    EXPECT_EQ(none.PageCount(), 0);
    EXPECT_EQ(FailureOf([&] { ReadIcoStream(tinyFile, noHeader); }), "The icon image is too short to hold a header.");
    EXPECT_EQ(FailureOf([&] { ReadIcoStream(testpages::Ico({Solid(0, 0, 4)}), noSize); }),
              "The icon image has an unusable size.");
}

// Other readers take what we write of such a file as whole: icotool finds
// no fault in it and Pillow reads the pixels the page holds.
TEST(IcoFile, PageReadInFullIsWrittenWhole) {
    const Bytes page = testpages::Dib(2, 2, 24, {}, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF});
    Icon icon;
    ReadIcoStream(WithEntrySize(testpages::Ico({page}), 0, 40), icon);
    const std::string path = testpages::TempPath("short-entry-written.ico");
    icon.SaveToIcoFile(path);
    const auto listed = tools::Run("icotool", {"-l", path});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.err, "");
    const auto pixels =
        tools::Run("/usr/bin/python3", {"-c",
                                        "import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                                        "print(list(im.convert('RGB').getdata()))",
                                        path});
    ASSERT_EQ(pixels.exitCode, 0) << pixels.err;
    EXPECT_EQ(std::string(pixels.out.begin(), pixels.out.end()),
              "[(0, 0, 255), (0, 255, 0), (255, 0, 0), (255, 255, 255)]\n");
}

// icotool, an independent reader, sees what we wrote.
TEST(IcoFile, SavedFileIsListedByIcotool) {
    Icon icon;
    for (const auto& p : {Solid(16, 16, 4), Solid(32, 32, 8), Solid(48, 48, 24), Solid(256, 256, 32)})
        ASSERT_TRUE(icon.AddImage(p));
    const std::string path = testpages::TempPath("icotool-check.ico");
    icon.SaveToIcoFile(path);
    const auto listed = tools::Run("icotool", {"-l", path});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    const std::string text(listed.out.begin(), listed.out.end());
    for (const char* expect : {"--width=16 --height=16 --bit-depth=4", "--width=32 --height=32 --bit-depth=8",
                               "--width=48 --height=48 --bit-depth=24", "--width=256 --height=256 --bit-depth=32"})
        EXPECT_NE(text.find(expect), std::string::npos) << expect << "\n" << text;
}

TEST(IcoFile, SaveFailureKeepsTheOldFile) {
    Icon icon;
    ASSERT_TRUE(icon.AddImage(Solid(128, 128, 32)));
    const std::string path = testpages::TempPath("keep-me.ico");
    const Bytes old = {1, 2, 3};
    tools::WriteFile(path, old);

    std::string error, file;
    {
        faults::FileSizeLimit limit(1024);
        try {
            icon.SaveToIcoFile(path);
        } catch (const FileError& e) {
            error = e.what();
            file = e.Context();
        }
    }

    EXPECT_EQ(error, "Write file failed: " + path + " (File too large)");
    EXPECT_EQ(file, path);
    EXPECT_EQ(tools::ReadFile(path), old);
}

}  // namespace tavrin
