/*
 * Tests the plug-in host: the byte layout of the records it shares with plug-in libraries, how
 * libraries are loaded and checked by version and required exports, and the importer and exporter
 * wrappers that each address one item of a loaded library by index. Loaded() gives each test its
 * own library, and every wrapper built from it holds a reference to it, so the library must
 * outlive its wrappers; each test declares it first for that reason. The last tests cover kind
 * captions and icon names taken from file paths.
 */
#include "plugins/Exporter.h"
#include "plugins/Importer.h"
#include "plugins/PluginKind.h"
#include "plugins/PluginLibrary.h"
#include "plugins/PluginText.h"

#include "PluginTestSupport.h"
#include "platform/Bitmap.h"
#include "platform/Messages.h"
#include "support/Failure.h"
#include "support/ItemCalls.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavrin {

namespace {

// A load failure is caught by FailureOf and reported through EXPECT, so the caller still gets a
// library object. ConfigFile is set so that the export test can find this path echoed in the
// plug-in's report.
std::unique_ptr<PluginLibrary> Loaded(const std::string& name) {
    auto plugIn = std::make_unique<PluginLibrary>();
    EXPECT_EQ(FailureOf([&] { plugIn->LoadFromFile(TestPlugin(name)); }), "");
    plugIn->ConfigFile = "/etc/tavrin.ini";
    return plugIn;
}

}  // namespace

// These records cross into separately built libraries, so their sizes and offsets must not move.
// Flags at byte 57 of a 60-byte item leaves exactly the three flag bytes 57..59 that the item
// tests below read.
TEST(PluginRecords, KeepTheirByteLayout) {
    EXPECT_EQ(sizeof(TPlugInInfo), 36u);
    EXPECT_EQ(sizeof(TPlugInItem), 60u);
    EXPECT_EQ(offsetof(TPlugInItem, Flags), 57u);
}

// The first byte is a length prefix. 200 is more than the 5 characters that fit after it in a
// 6-byte field, so the result is cut to "ABCDE". A length of 0 gives an empty string, whatever
// bytes follow.
TEST(PluginRecords, ShortStringsAreCutToTheirField) {
    const uint8_t extension[6] = {200, 'A', 'B', 'C', 'D', 'E'};
    EXPECT_EQ(ShortStringField(extension, sizeof extension), "ABCDE");
    const uint8_t empty[6] = {0, 'A'};
    EXPECT_EQ(ShortStringField(empty, sizeof empty), "");
}

// The version is checked during LoadFromFile itself, which fails with this message before any item
// is read.
TEST(PluginLoading, VersionThreeIsRejectedAndFourAccepted) {
    PluginLibrary old;
    EXPECT_EQ(FailureOf([&] { old.LoadFromFile(TestPlugin("tp_version3")); }), "Incorrect version.");

    // Version 4 with no items needs neither item export.
    PluginLibrary current;
    ASSERT_EQ(FailureOf([&] { current.LoadFromFile(TestPlugin("tp_version4")); }), "");
    EXPECT_EQ(current.Version, 4u);
    EXPECT_EQ(current.Author, "Test Maker");
    EXPECT_EQ(current.ImportItemCount(), 0);
    EXPECT_EQ(current.ExportItemCount(), 0);
    EXPECT_TRUE(current.FileIcon.Empty());  // an ELF library carries no icon resource
}

// 127 is the Windows error code for a procedure that was not found. The host reports it in the
// loader's form even for a library that is not a Windows DLL.
TEST(PluginLoading, MissingInfoExportReportsProcNotFound) {
    PluginLibrary plugIn;
    EXPECT_EQ(FailureOf([&] { plugIn.LoadFromFile(TestPlugin("tp_noinfo")); }),
              "GetProcAddress failed. ErrorCode: 127");
}

// The message must name the file. FileName is kept even though loading failed.
TEST(PluginLoading, FileThatIsNoLibraryFailsWithTheLoadersMessage) {
    const TempFolder folder;
    const std::string path = folder.File("text.ipl");
    std::ofstream(path) << "not a library";
    PluginLibrary plugIn;
    EXPECT_NE(FailureOf([&] { plugIn.LoadFromFile(path); }).find("text.ipl"), std::string::npos);
    EXPECT_EQ(plugIn.FileName, path);
}

// Extension and description are read from each item's record. Author and file name come from the
// one library both wrappers share.
TEST(PluginItems, TwoImportItemsShareOnePlugin) {
    const auto plugIn = Loaded("tp_items");
    const PluginImporter first(*plugIn, 0), second(*plugIn, 1);
    EXPECT_EQ(&first.Library(), &second.Library());
    EXPECT_EQ(first.GetExtension(), "TPA");
    EXPECT_EQ(second.GetExtension(), "TPB");
    EXPECT_EQ(first.GetDescription(), "Test list");
    EXPECT_EQ(second.GetAuthor(), "Test Maker");
    EXPECT_EQ(second.GetFileName(), TestPlugin("tp_items"));
    EXPECT_TRUE(first.Extensions.empty());
    EXPECT_FALSE(first.Capabilities().multiImage);
    // Plug-ins are called on the program's own thread only.
    EXPECT_FALSE(first.Capabilities().concurrent);
}

TEST(PluginItems, FlagBytesAreReadPerKind) {
    // Both items carry bytes 57..59 = 0, 7, x.
    const auto plugIn = Loaded("tp_items");
    const PluginImporter import(*plugIn, 0);
    EXPECT_FALSE(import.HasOptions());
    EXPECT_TRUE(import.Capabilities().iconLists);
    EXPECT_FALSE(import.Capabilities().pictures);
    // The same item index is read here as an exporter, and the same bytes give different answers.
    // Importers and exporters therefore interpret the flag bytes each in their own way.
    const PluginExporter exporter(*plugIn, 0);
    EXPECT_TRUE(exporter.HasOptions());
    EXPECT_FALSE(exporter.Capabilities().eachIcon);
    EXPECT_TRUE(exporter.Capabilities().iconList);

    const PluginImporter images(*plugIn, 1);  // bytes 1, 0, 1
    EXPECT_TRUE(images.HasOptions());
    EXPECT_FALSE(images.Capabilities().iconLists);
    EXPECT_TRUE(images.Capabilities().pictures);
}

// New icons are appended after those already in the list, in the plug-in's order. The returned
// count is only the 2 added, not the list's total of 3.
TEST(PluginImport, CopiesArriveInOrderAfterExistingIcons) {
    const auto plugIn = Loaded("tp_items");
    const PluginImporter import(*plugIn, 0);
    IconList list;
    list.Add(IconWithPages("mine", {testpages::Solid(16, 16, 4)}));
    const ItemCall call = ReadIconsWith(import, "/any/file.tpa", list);
    ASSERT_TRUE(call.ok) << call.error;
    EXPECT_EQ(call.count, 2);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0].Name(), "mine");
    EXPECT_EQ(list[1].Name(), "first");
    EXPECT_EQ(list[1].PageCount(), 1);
    EXPECT_EQ(list[2].Name(), "second");
    EXPECT_EQ(list[2].PageCount(), 2);
    EXPECT_FALSE(list[2].SameAs(list[1]));
}

// Nothing from a failed read reaches the list: it still holds only the icon added before the call.
TEST(PluginImport, FailureLeavesListUnchangedWithTheLibrarysMessage) {
    const auto plugIn = Loaded("tp_items");
    const PluginImporter import(*plugIn, 0);
    IconList list;
    list.Add(IconWithPages("mine", {testpages::Solid(16, 16, 4)}));
    // The library returns 0x100: only the lowest byte counts.
    const ItemCall call = ReadIconsWith(import, "/x/fail.tpa", list);
    EXPECT_FALSE(call.ok);
    EXPECT_EQ(call.error, "Item 0 cannot read /x/fail.tpa");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0].Name(), "mine");
}

// Page index 1 is the second of the two pages. It is a 2 x 1 bitmap whose pixel at (1, 0) is
// opaque red in ARGB.
TEST(PluginImport, BitmapsComeImageByImage) {
    const auto plugIn = Loaded("tp_items");
    const PluginImporter import(*plugIn, 1);
    EXPECT_EQ(import.PageCount("/any/file.tpb", {}), 2);

    const Bitmap bitmap = import.ReadPage("/any/file.tpb", 1, {});
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.Height(), 1);
    EXPECT_EQ(bitmap.Image().pixel(1, 0), 0xFFFF0000u);

    // An index the plug-in can carry but does not have is passed on, and the plug-in's own message
    // comes back. 0x10000 = 65536 is one more than 16 bits can hold, so the host refuses it
    // itself.
    EXPECT_EQ(FailureOf([&] { import.ReadPage("/any/file.tpb", 5, {}); }), "No image 5");
    // A page number the plug-in's 16 bits cannot carry is not passed on.
    EXPECT_EQ(FailureOf([&] { import.ReadPage("/any/file.tpb", 0x10000, {}); }), msg::IndexOutOfBounds(0x10000));
}

// The selection {1, 0} exports icon 1 before icon 0, so "one 2" precedes "zero 1". Each line after
// the first gives an icon's name and page count, in selection order. The first line echoes the
// config file, item index, single flag, size and folder.
TEST(PluginExport, ReceivesItsArgumentsAndTheListItself) {
    const auto plugIn = Loaded("tp_items");
    const PluginExporter exporter(*plugIn, 0);
    IconList list;
    list.Add(IconWithPages("zero", {testpages::Solid(16, 16, 4)}));
    list.Add(IconWithPages("one", {testpages::Solid(16, 16, 4), testpages::Solid(32, 32, 8)}));
    const TempFolder folder;
    const std::string out = folder.File("report.txt");
    // The plug-in reports nothing while it writes; its count arrives when it returns.
    const ItemCall call = ExportWith(exporter, list, "/out", out, {1, 0}, QSize(48, 24));
    ASSERT_TRUE(call.ok) << call.error;
    EXPECT_EQ(call.count, 2);
    const Bytes report = tools::ReadFile(out);
    EXPECT_EQ(std::string(report.begin(), report.end()),
              "config=/etc/tavrin.ini item=0 single=1 size=48x24 folder=/out\none 2\nzero 1\n");
}

TEST(PluginExport, FailuresCarryTheirMessage) {
    const auto plugIn = Loaded("tp_items");
    const PluginExporter exporter(*plugIn, 0);
    IconList list;
    list.Add(IconWithPages("zero", {testpages::Solid(16, 16, 4)}));
    // A selection of kMaxExportIcons + 1 entries is refused on its length alone; every entry here
    // is the same icon 0. The second check pins the constant to 16384.
    const ItemCall call = ExportWith(exporter, list, "/out", "/out/x", std::vector<int>(kMaxExportIcons + 1, 0));
    EXPECT_EQ(call.error, msg::TooManyToExport(kMaxExportIcons));
    EXPECT_EQ(call.error, "At most 16384 icons can be exported at once.");

    // The plug-in's own message comes back as it wrote it.
    const ItemCall refused = ExportWith(exporter, list, "/out", "/nonexistent/dir/x");
    EXPECT_EQ(refused.error, "Cannot write /nonexistent/dir/x");
    EXPECT_EQ(refused.count, 0);
}

// tp_version4 loads because LoadFromFile needs only the info export. The missing import function
// is looked up only when ImportIconList calls it.
TEST(PluginCalls, MissingWorkExportFailsWithProcNotFound) {
    // Version 4 exports no work functions at all.
    const auto plugIn = Loaded("tp_version4");
    IconList list;
    EXPECT_EQ(FailureOf([&] { plugIn->ImportIconList(0, list, "/x.tpa"); }), "GetProcAddress failed. ErrorCode: 127");
    plugIn->ShowAbout();  // ends without effect
}

TEST(PluginKind, Captions) {
    // The "&&" is Qt's escape for a literal ampersand in widget text; the about dialogs below show
    // it as a single "&".
    EXPECT_EQ(PluginKindCaption(PluginKind::Apps), "Application && Library");
    EXPECT_EQ(PluginKindCaption(PluginKind::Icl), "Windows Icon Library");
    EXPECT_EQ(PluginKindCaption(PluginKind::Icon), "Icon");
    EXPECT_EQ(PluginKindCaption(PluginKind::Graphics), "Graphics");
    EXPECT_EQ(PluginKindCaption(PluginKind::ScreenCapture), "Screen Capture");
    // The about form stores the kind as a number: others name nothing.
    EXPECT_EQ(PluginKindCaption(static_cast<PluginKind>(5)), "");
    EXPECT_EQ(PluginKindCaption(static_cast<PluginKind>(-1)), "");
}

// Only the last extension is removed, so "archive.tar.gz" gives "archive.tar", and a dot in a
// folder name does not count. A 300-character name is cut to 255 characters.
TEST(PluginFileNames, IconNameIsTheFileNameWithoutFolderAndExtension) {
    EXPECT_EQ(IconNameFromFile("/a/b.c/Tools.icl"), "Tools");
    EXPECT_EQ(IconNameFromFile("/a/b.c/archive.tar.gz"), "archive.tar");
    EXPECT_EQ(IconNameFromFile("plain"), "plain");
    EXPECT_EQ(IconNameFromFile("/x/" + std::string(300, 'n') + ".ico").size(), 255u);
}

}  // namespace tavrin
