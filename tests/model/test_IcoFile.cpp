#include "model/IcoFile.h"
#include "model/Icon.h"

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
    return {r.U8(at), r.U8(at + 1), r.U8(at + 2), r.U8(at + 3), r.U16(at + 4), r.U16(at + 6), r.U32(at + 8),
            r.U32(at + 12)};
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
    for (const Bytes* b : std::initializer_list<const Bytes*>{&badReserved, &badType, &pastEnd, &hugeCount, &truncated, &tooShort}) {
        Icon icon;
        EXPECT_EQ(FailureOf([&] { ReadIcoStream(*b, icon); }), "This file is not icon file.");
    }
}

// icotool, an independent reader, sees what we wrote.
TEST(IcoFile, SavedFileIsListedByIcotool) {
    Icon icon;
    for (const auto& p : {Solid(16, 16, 4), Solid(32, 32, 8), Solid(48, 48, 24), Solid(256, 256, 32)})
        ASSERT_TRUE(icon.AddImage(p));
    const std::string path = testpages::TempPath("icotool-check.ico");
    ASSERT_TRUE(icon.SaveToIcoFile(path)) << icon.LastError;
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

    bool saved_ok = true;
    {
        faults::FileSizeLimit limit(1024);
        saved_ok = icon.SaveToIcoFile(path);
    }

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(icon.LastError, "Write file failed: " + path + " (File too large)");
    EXPECT_EQ(tools::ReadFile(path), old);
}

}  // namespace tavrin
