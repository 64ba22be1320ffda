#include "plugins/Exporter.h"
#include "plugins/Importer.h"
#include "plugins/PluginKind.h"
#include "plugins/PluginLibrary.h"
#include "plugins/PluginText.h"

#include "PluginTestSupport.h"
#include "platform/Bitmap.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavrin {

namespace {

std::unique_ptr<PluginLibrary> Loaded(const std::string& name) {
    auto plugIn = std::make_unique<PluginLibrary>();
    EXPECT_TRUE(plugIn->LoadFromFile(TestPlugin(name))) << plugIn->LastError;
    plugIn->ConfigFile = "/etc/tavrin.ini";
    return plugIn;
}

}  // namespace

TEST(PluginRecords, KeepTheirByteLayout) {
    EXPECT_EQ(sizeof(TPlugInInfo), 36u);
    EXPECT_EQ(sizeof(TPlugInItem), 60u);
    EXPECT_EQ(offsetof(TPlugInItem, Flags), 57u);
}

TEST(PluginRecords, ShortStringsAreCutToTheirField) {
    const uint8_t extension[6] = {200, 'A', 'B', 'C', 'D', 'E'};
    EXPECT_EQ(ShortStringField(extension, sizeof extension), "ABCDE");
    const uint8_t empty[6] = {0, 'A'};
    EXPECT_EQ(ShortStringField(empty, sizeof empty), "");
}

TEST(PluginLoading, VersionThreeIsRejectedAndFourAccepted) {
    PluginLibrary old;
    EXPECT_FALSE(old.LoadFromFile(TestPlugin("tp_version3")));
    EXPECT_EQ(old.LastError, "Incorrect version.");

    // Version 4 with no items needs neither item export.
    PluginLibrary current;
    ASSERT_TRUE(current.LoadFromFile(TestPlugin("tp_version4"))) << current.LastError;
    EXPECT_EQ(current.Version, 4u);
    EXPECT_EQ(current.Author, "Test Maker");
    EXPECT_EQ(current.ImportItemCount(), 0);
    EXPECT_EQ(current.ExportItemCount(), 0);
    EXPECT_TRUE(current.FileIcon.Empty());  // an ELF library carries no icon resource
}

TEST(PluginLoading, MissingInfoExportReportsProcNotFound) {
    PluginLibrary plugIn;
    EXPECT_FALSE(plugIn.LoadFromFile(TestPlugin("tp_noinfo")));
    EXPECT_EQ(plugIn.LastError, "GetProcAddress failed. ErrorCode: 127");
}

TEST(PluginLoading, FileThatIsNoLibraryFailsWithoutMessage) {
    const TempFolder folder;
    const std::string path = folder.File("text.ipl");
    std::ofstream(path) << "not a library";
    PluginLibrary plugIn;
    EXPECT_FALSE(plugIn.LoadFromFile(path));
    EXPECT_EQ(plugIn.LastError, "");
    EXPECT_EQ(plugIn.FileName, path);
}

TEST(PluginItems, TwoImportItemsShareOnePlugin) {
    const auto plugIn = Loaded("tp_items");
    Importer first(plugIn.get(), 0), second(plugIn.get(), 1);
    EXPECT_EQ(first.Plugin, second.Plugin);
    EXPECT_EQ(first.GetExtension(), "TPA");
    EXPECT_EQ(second.GetExtension(), "TPB");
    EXPECT_EQ(first.GetDescription(), "Test list");
    EXPECT_EQ(second.GetAuthor(), "Test Maker");
    EXPECT_EQ(second.GetFileName(), TestPlugin("tp_items"));
    EXPECT_TRUE(first.Extensions.empty());
    EXPECT_FALSE(first.IsMultiImage());
}

TEST(PluginItems, FlagBytesAreReadPerKind) {
    // Both items carry bytes 57..59 = 0, 7, x.
    const auto plugIn = Loaded("tp_items");
    Importer import(plugIn.get(), 0);
    EXPECT_FALSE(import.HasOptions());
    EXPECT_TRUE(import.CanImportIconList());
    EXPECT_FALSE(import.CanImportBitmap());
    Exporter exporter(plugIn.get(), 0);
    EXPECT_TRUE(exporter.HasOptions());
    EXPECT_FALSE(exporter.CanExportIcon());
    EXPECT_TRUE(exporter.CanExportIconList());

    Importer images(plugIn.get(), 1);  // bytes 1, 0, 1
    EXPECT_TRUE(images.HasOptions());
    EXPECT_FALSE(images.CanImportIconList());
    EXPECT_TRUE(images.CanImportBitmap());
}

TEST(PluginImport, CopiesArriveInOrderAfterExistingIcons) {
    const auto plugIn = Loaded("tp_items");
    Importer import(plugIn.get(), 0);
    IconList list;
    list.Add(IconWithPages("mine", {testpages::Solid(16, 16, 4)}));
    int count = 0;
    ASSERT_TRUE(import.ImportIconList(list, "/any/file.tpa", count)) << import.LastError;
    EXPECT_EQ(count, 2);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0].Name(), "mine");
    EXPECT_EQ(list[1].Name(), "first");
    EXPECT_EQ(list[1].PageCount(), 1);
    EXPECT_EQ(list[2].Name(), "second");
    EXPECT_EQ(list[2].PageCount(), 2);
    EXPECT_FALSE(list[2].SameAs(list[1]));
}

TEST(PluginImport, FailureLeavesListUnchangedWithTheLibrarysMessage) {
    const auto plugIn = Loaded("tp_items");
    Importer import(plugIn.get(), 0);
    IconList list;
    list.Add(IconWithPages("mine", {testpages::Solid(16, 16, 4)}));
    int count = 0;
    // The library returns 0x100: only the lowest byte counts.
    EXPECT_FALSE(import.ImportIconList(list, "/x/fail.tpa", count));
    EXPECT_EQ(import.LastError, "Item 0 cannot read /x/fail.tpa");
    EXPECT_EQ(count, 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0].Name(), "mine");
}

TEST(PluginImport, BitmapsComeImageByImage) {
    const auto plugIn = Loaded("tp_items");
    Importer import(plugIn.get(), 1);
    uint16_t page = 0;
    ASSERT_TRUE(import.ImportBitmap("/any/file.tpb", page, nullptr));
    EXPECT_EQ(page, 2);

    Bitmap bitmap;
    page = 1;
    ASSERT_TRUE(import.ImportBitmap("/any/file.tpb", page, &bitmap)) << import.LastError;
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.Height(), 1);
    EXPECT_EQ(bitmap.Image().pixel(1, 0), 0xFFFF0000u);

    page = 5;
    EXPECT_FALSE(import.ImportBitmap("/any/file.tpb", page, &bitmap));
    EXPECT_EQ(import.LastError, "No image 5");
}

TEST(PluginExport, ReceivesItsArgumentsAndTheListItself) {
    const auto plugIn = Loaded("tp_items");
    Exporter exporter(plugIn.get(), 0);
    IconList list;
    list.Add(IconWithPages("zero", {testpages::Solid(16, 16, 4)}));
    list.Add(IconWithPages("one", {testpages::Solid(16, 16, 4), testpages::Solid(32, 32, 8)}));
    IndexBlock indices{};
    indices[0] = 1;
    indices[1] = 0;
    const TempFolder folder;
    const std::string out = folder.File("report.txt");
    int exported = 0;
    ASSERT_TRUE(exporter.ExportIconList(list, 2, indices, true, 48, 24, "/out", out, exported));
    EXPECT_EQ(exported, 2);
    const Bytes report = tools::ReadFile(out);
    EXPECT_EQ(std::string(report.begin(), report.end()),
              "config=/etc/tavrin.ini item=0 single=1 size=48x24 folder=/out\none 2\nzero 1\n");
}

TEST(PluginExport, CountBeyondTheIndexBlockIsRefused) {
    const auto plugIn = Loaded("tp_items");
    Exporter exporter(plugIn.get(), 0);
    IconList list;
    IndexBlock indices{};
    int exported = 0;
    EXPECT_FALSE(exporter.ExportIconList(list, kIndexBlockSize + 1, indices, false, 0, 0, "/out", "/out/x", exported));
    EXPECT_NE(exporter.LastError, "");
}

TEST(PluginCalls, MissingWorkExportFailsWithProcNotFound) {
    // Version 4 exports no work functions at all.
    const auto plugIn = Loaded("tp_version4");
    IconList list;
    int count = 0;
    EXPECT_FALSE(plugIn->ImportIconList(0, list, "/x.tpa", count));
    EXPECT_EQ(plugIn->LastError, "GetProcAddress failed. ErrorCode: 127");
    plugIn->ShowAbout();  // ends without effect
}

TEST(PluginKind, Captions) {
    EXPECT_EQ(PluginKindCaption(0), "Application && Library");
    EXPECT_EQ(PluginKindCaption(1), "Windows Icon Library");
    EXPECT_EQ(PluginKindCaption(2), "Icon");
    EXPECT_EQ(PluginKindCaption(3), "Graphics");
    EXPECT_EQ(PluginKindCaption(4), "Screen Capture");
    EXPECT_EQ(PluginKindCaption(5), "");
    EXPECT_EQ(PluginKindCaption(-1), "");
}

TEST(PluginFileNames, IconNameIsTheFileNameWithoutFolderAndExtension) {
    EXPECT_EQ(IconNameFromFile("/a/b.c/Tools.icl"), "Tools");
    EXPECT_EQ(IconNameFromFile("/a/b.c/archive.tar.gz"), "archive.tar");
    EXPECT_EQ(IconNameFromFile("plain"), "plain");
    EXPECT_EQ(IconNameFromFile("/x/" + std::string(300, 'n') + ".ico").size(), 255u);
}

}  // namespace tavrin
