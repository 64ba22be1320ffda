/*
 * Checks the built-in ICO importer and exporter and the helpers that name exported files. Each
 * import test writes bytes from the `testpages` builders into a temporary folder and reads them
 * back through `Import`, which turns the `ItemCall` into a result that owns the filled `IconList`.
 * Export tests build icons with `IconWithPages` and read the written files back with
 * `ReadIcoStream`, or with icotool. The name tests call `MakeExportFileName` and `DepthLabel`
 * directly.
 */
#include "plugins/IcoFormat.h"
#include "model/IcoFile.h"
#include "platform/Messages.h"

#include "PluginTestSupport.h"
#include "support/ItemCalls.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace tavrin {

namespace fs = std::filesystem;
using testpages::Ico;
using testpages::Solid;

namespace {

// An ICO stream with the last entry's offset moved past the end.
Bytes WithLastEntryPastTheEnd(Bytes ico) {
    // The image count is the 16-bit word at byte 4 of the ICO header.
    const uint16_t count = ByteReader(ico).U16(4);
    // After the 6-byte header each directory entry is 16 bytes, and its image offset sits at byte
    // 12 of the entry. For two entries that is byte 6 + 16 + 12 = 34. Writing the stream's own
    // size there makes the last image start exactly at the end.
    PutU32At(ico.data() + 6 + 16 * (count - 1) + 12, static_cast<uint32_t>(ico.size()));
    return ico;
}

// Holds what one import reported, together with the list it filled, so that a test can check both
// the call and the list.
struct ImportResult {
    bool ok;
    int count;
    std::string error;
    std::unique_ptr<IconList> list;
};

// Saves the bytes as `name` in `folder` and then reads that file. The file name matters, because
// the icon is named after it without its extension.
ImportResult Import(const TempFolder& folder, const std::string& name, const Bytes& bytes) {
    const std::string path = folder.File(name);
    tools::WriteFile(path, bytes);
    IcoImporter importer;
    // The result starts as a failure with an empty list, and the reader fills that same list.
    ImportResult result{false, 0, "", std::make_unique<IconList>()};
    const ItemCall call = ReadIconsWith(importer, path, *result.list);
    result.ok = call.ok;
    result.count = call.count;
    result.error = call.error;
    return result;
}

}  // namespace

TEST(IconImport, IconsAndCursorsBecomeOneIcon) {
    const TempFolder folder;
    const Bytes p16 = Solid(16, 16, 4), p32 = Solid(32, 32, 8);
    // Both type words must give the same single icon with both pages in order.
    for (int type : {1, 2}) {
        const ImportResult r = Import(folder, "Arrow.cur", Ico({p16, p32}, type, 3, 5));
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.count, 1);
        ASSERT_EQ(r.list->Count(), 1);
        const Icon& icon = (*r.list)[0];
        // "Arrow.cur" gives the name "Arrow", so only the extension is dropped.
        EXPECT_EQ(icon.Name(), "Arrow");
        ASSERT_EQ(icon.PageCount(), 2);
        EXPECT_EQ(icon.Page(0), p16);
        EXPECT_EQ(icon.Page(1), p32);
    }
}

TEST(IconImport, NoEntriesAddNothingAndSucceed) {
    const TempFolder folder;
    // A header with no directory entries is still a valid file, and reading it succeeds with
    // nothing added.
    const ImportResult r = Import(folder, "empty.ico", Ico({}));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.list->Count(), 0);
}

TEST(IconImport, MalformedFilesFailWithTheirReasonAndAddNothing) {
    const TempFolder folder;
    const Bytes good = Ico({Solid(16, 16, 4), Solid(32, 32, 4)});
    // Each bad stream is a copy of a good one with one field broken.
    Bytes reserved = good, type3 = good, widthZero = Solid(16, 16, 4);
    // Byte 0 is the reserved word of the header, which must be zero.
    reserved[0] = 1;
    // The type word sits at byte 2. Types 1 and 2 are read, so 3 must be refused.
    type3[2] = 3;
    // Zeroes four bytes at offset 4 of a page. The last case expects the reader to refuse that
    // page as having an unusable size.
    PutU32At(widthZero.data() + 4, 0);
    const std::string notIcon = "This file is not icon file.";
    // The structural faults share one message. A stream that ends inside image data, and a page
    // that cannot be used, each have their own message.
    const std::pair<Bytes, std::string> cases[] = {
        {Bytes{}, notIcon},
        {Bytes(good.begin(), good.begin() + 5), notIcon},           // short header
        {Bytes(good.begin(), good.begin() + 6 + 16 + 8), notIcon},  // short directory entry
        {WithLastEntryPastTheEnd(good), notIcon},
        {reserved, notIcon},
        {type3, notIcon},
        {Bytes(good.begin(), good.end() - 1), "The icon image is truncated."},  // short image data
        {Ico({widthZero}), "The icon image has an unusable size."},             // its only page refused
    };
    int i = 0;
    for (const auto& [bytes, message] : cases) {
        const ImportResult r = Import(folder, "bad.ico", bytes);
        EXPECT_FALSE(r.ok) << "case " << i;
        EXPECT_EQ(r.error, message) << "case " << i;
        // Even when some data was read before the fault, the list must stay empty.
        EXPECT_EQ(r.list->Count(), 0) << "case " << i;
        ++i;
    }
}

TEST(IconImport, UnreadableFileReportsThePlatformMessage) {
    IcoImporter importer;
    IconList list;
    const ItemCall call = ReadIconsWith(importer, "/nonexistent/x.ico", list);
    EXPECT_FALSE(call.ok);
    // The platform's message must name the path that could not be opened.
    EXPECT_NE(call.error.find("/nonexistent/x.ico"), std::string::npos);
}

TEST(IconBuiltIns, AnswerTheContract) {
    IcoImporter importer;
    EXPECT_EQ(importer.GetFileName(), "IconIcon.ipl");
    EXPECT_EQ(importer.GetAuthor(), "Orvane");
    EXPECT_EQ(importer.GetExtension(), "ICO");
    // Cursors and animated cursors are read as cursors, by this importer.
    EXPECT_EQ(importer.Extensions, (std::vector<std::string>{"CUR", "ANI"}));
    EXPECT_EQ(importer.GetDescription(), "Icon");
    EXPECT_FALSE(importer.HasOptions());
    EXPECT_TRUE(importer.Capabilities().iconLists);
    EXPECT_FALSE(importer.Capabilities().pictures);
    EXPECT_TRUE(importer.Capabilities().concurrent);
    // This importer offers no page count, and asking for one throws.
    EXPECT_THROW(importer.PageCount("x.ico", {}), Error);

    IcoExporter exporter;
    EXPECT_EQ(exporter.GetExtension(), "ICO");
    EXPECT_TRUE(exporter.Extensions.empty());
    EXPECT_FALSE(exporter.HasOptions());
    EXPECT_TRUE(exporter.Capabilities().eachIcon);
    EXPECT_TRUE(exporter.Capabilities().iconList);
    EXPECT_FALSE(exporter.Capabilities().quality);
}

TEST(IconExport, WritesOneFilePerIconInSelectionOrder) {
    const TempFolder folder;
    IconList list;
    list.Add(IconWithPages("alpha", {Solid(16, 16, 4), Solid(32, 32, 8)}));
    list.Add(IconWithPages("", {Solid(48, 48, 32)}));
    list.Add(IconWithPages("gamma", {Solid(16, 16, 1)}));
    // Selects the icons in reverse order, so the written files must follow the selection and not
    // the list.
    const std::vector<int> indices = {2, 1, 0};
    IcoExporter exporter;
    const ItemCall call = ExportWith(exporter, list, folder.Path(), "Icon", indices);
    ASSERT_TRUE(call.ok) << call.error;
    EXPECT_EQ(call.count, 3);
    // The unnamed icon is second in the selection.
    for (const auto& [name, index] : {std::pair{"gamma.ico", 0}, {"Icon2.ico", 1}, {"alpha.ico", 2}}) {
        Icon back;
        ASSERT_NO_THROW(ReadIcoStream(tools::ReadFile(folder.File(name)), back)) << name;
        EXPECT_TRUE(back.SameAs(list[indices[static_cast<size_t>(index)]])) << name;
    }
    // icotool reads what we wrote.
    const tools::Result listed = tools::Run("icotool", {"-l", folder.File("alpha.ico")});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // Checks that icotool lists the 32 x 32, 8-bit page of "alpha".
    EXPECT_NE(std::string(listed.out.begin(), listed.out.end()).find("--width=32 --height=32 --bit-depth=8"),
              std::string::npos);
}

TEST(IconExport, StopsAtTheFirstIconThatCannotBeWritten) {
    const TempFolder folder;
    IconList list;
    list.Add(IconWithPages("one", {Solid(16, 16, 4)}));
    // A name of 255 characters plus ".ico" is longer than the file system allows, so writing this
    // icon fails.
    list.Add(IconWithPages(std::string(255, 'n'), {Solid(16, 16, 4)}));  // name too long for the file system
    list.Add(IconWithPages("three", {Solid(16, 16, 4)}));
    IcoExporter exporter;
    const ItemCall call = ExportWith(exporter, list, folder.Path(), "Icon");
    EXPECT_FALSE(call.ok);
    // Only "one" was written before the failure. Nothing after the failing icon is tried, which is
    // why "three.ico" must be missing.
    EXPECT_EQ(call.count, 1);
    EXPECT_NE(call.error, "");
    EXPECT_TRUE(fs::exists(folder.File("one.ico")));
    EXPECT_FALSE(fs::exists(folder.File("three.ico")));
}

TEST(IconExport, PositionOutsideTheListFailsBeforeAnythingIsWritten) {
    const TempFolder folder;
    IconList list;
    list.Add(IconWithPages("one", {Solid(16, 16, 4)}));
    IcoExporter exporter;
    // Position 7 fails after a valid 0, and -1 fails on its own. The error names the bad position.
    for (const std::vector<int>& positions : {std::vector<int>{0, 7}, std::vector<int>{-1}}) {
        const ItemCall call = ExportWith(exporter, list, folder.Path(), "Icon", positions);
        EXPECT_FALSE(call.ok);
        EXPECT_EQ(call.count, 0);
        EXPECT_EQ(call.error, msg::IndexOutOfBounds(positions.back()));
    }
    // An empty folder shows that every position is checked before any file is written, including
    // the valid position 0.
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// --- Export file names ----------------------------------------------------------------

TEST(ExportFileName, CleanNameThenNumberedWhenTaken) {
    // The space and '?' are dropped from "Ab c?". Each call is followed by creating the file it
    // named, so the next call must add _1 and then _2.
    const TempFolder folder;
    const auto icon = IconWithPages("Ab c?", {Solid(16, 16, 4)});
    for (const char* expected : {"Abc.ico", "Abc_1.ico", "Abc_2.ico"}) {
        const std::string name = MakeExportFileName(*icon, folder.Path(), "Icon", "ico", 1, -1);
        EXPECT_EQ(name, folder.File(expected));
        std::ofstream(name) << "taken";
    }
}

TEST(ExportFileName, Table) {
    const TempFolder folder;
    const std::string dir = folder.Path();
    Bytes twoBits = Solid(16, 16, 4);
    // Writes 2 into the 16-bit field at byte 14 of this page. The table expects that page to be
    // labelled "Unknown", which matches `DepthLabel(2)`.
    PutU16At(twoBits.data() + 14, 2);
    // Four pages, so index 4 is one past the last page.
    const auto paged = IconWithPages("P", {Solid(32, 32, 8), Solid(48, 48, 32), Solid(16, 16, 1), twoBits});
    // The name has no characters that can be kept, so the file falls back to the prefix and the
    // number, "Pre7".
    const auto blank = IconWithPages(" ?* \t", {Solid(16, 16, 4)});
    // The non-ASCII bytes and the characters <, > and | are all dropped, so "Café <x>|y" becomes
    // "Cafxy".
    const auto foreign = IconWithPages("Caf\xc3\xa9 <x>|y", {});
    // Cases cover one page label for each depth, a page index out of range, a folder with a
    // trailing slash, an extension given with its own dot and in upper case, and names that need
    // cleaning.
    const struct {
        const Icon& icon;
        std::string folder, ext;
        int page;
        std::string expected;
    } cases[] = {
        {*paged, dir, "ico", 0, "/P_32_32_256.ico"},
        {*paged, dir, "ico", 1, "/P_48_48_XP.ico"},
        {*paged, dir, "ico", 2, "/P_16_16_Mono.ico"},
        {*paged, dir, "ico", 3, "/P_16_16_Unknown.ico"},
        {*paged, dir, "ico", 4, "/P.ico"},  // page index equal to the page count: no suffix
        {*paged, dir + "/", ".BMP", -1, "/P.BMP"},
        {*blank, dir, "png", -1, "/Pre7.png"},
        {*foreign, dir, "ico", -1, "/Cafxy.ico"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeExportFileName(c.icon, c.folder, "Pre", c.ext, 7, c.page), dir + c.expected) << c.expected;
}

// The program hands over the library's path as the prefix of unnamed icons.
TEST(ExportFileName, PrefixKeepsOnlyTheLibrarysName) {
    // Only the file stem of a path prefix is kept. An empty prefix leaves just the number.
    const TempFolder folder;
    const auto blank = IconWithPages("??", {Solid(16, 16, 4)});
    const std::pair<const char*, const char*> cases[] = {
        {"/home/someone/icons/Tools.icl", "/Tools3.ico"}, {"Icon", "/Icon3.ico"}, {"", "/3.ico"}};
    for (const auto& [prefix, expected] : cases)
        EXPECT_EQ(MakeExportFileName(*blank, folder.Path(), prefix, "ico", 3, -1), folder.Path() + expected) << prefix;
}

TEST(ExportFileName, DepthLabels) {
    const std::pair<int, const char*> labels[] = {{1, "Mono"}, {4, "16"},   {8, "256"}, {15, "15b"},
                                                  {16, "16b"}, {24, "24b"}, {32, "XP"}, {2, "Unknown"}};
    // 1, 4 and 8 bits name the colour count, 15, 16 and 24 bits add "b", and 32 bits is "XP". Any
    // other depth is "Unknown".
    for (const auto& [bits, label] : labels) EXPECT_EQ(DepthLabel(bits), label);
}

}  // namespace tavrin
