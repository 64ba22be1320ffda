// The example plug-in IconRes.ipl, built from the SDK alone, against .res
// files that mingw's windres writes and reads.

#include "plugins/sdk/res/ResFile.h"
#include "model/IcoFile.h"
#include "plugins/Exporter.h"
#include "plugins/Importer.h"
#include "plugins/PluginLibrary.h"
#include "plugins/PluginText.h"

#include "PluginTestSupport.h"
#include "support/Failure.h"
#include "support/ItemCalls.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace tavrin {

namespace fs = std::filesystem;
using testpages::Ico;
using testpages::Solid;

namespace {

const char* const kWindres = "x86_64-w64-mingw32-windres";
const char* const kNotRes = "This file is not a 32-bit resource file.";

void RunOk(const std::string& program, const std::vector<std::string>& arguments) {
    const tools::Result r = tools::Run(program, arguments);
    ASSERT_EQ(r.exitCode, 0) << program << ": " << r.err;
}

// windres compiles rc text naming the .ico files into a .res file.
std::string WindresRes(const TempFolder& folder, const std::map<std::string, Bytes>& icons) {
    std::ofstream rc(folder.File("icons.rc"));
    for (const auto& [name, ico] : icons) {
        tools::WriteFile(folder.File(name + ".ico"), ico);
        rc << name << " ICON \"" << folder.File(name + ".ico") << "\"\n";
    }
    rc.close();
    const std::string res = folder.File("icons.res");
    RunOk(kWindres, {"--preprocessor=cpp", "-i", folder.File("icons.rc"), "-o", res});
    return res;
}

struct Plugged {
    PluginLibrary plugIn;
    Plugged() {
        EXPECT_EQ(FailureOf([&] { plugIn.LoadFromFile(ICONRES_PLUGIN); }), "");
    }
};

std::vector<Bytes> PagesOf(const Icon& icon) {
    std::vector<Bytes> pages;
    for (int i = 0; i < icon.PageCount(); ++i) pages.push_back(icon.Page(static_cast<uint16_t>(i)));
    return pages;
}

const Icon* Named(const IconList& list, const std::string& name) {
    for (int i = 0; i < list.Count(); ++i)
        if (list[i].Name() == name) return &list[i];
    return nullptr;
}

}  // namespace

TEST(IconResPlugin, AnnouncesOneImporterAndOneExporter) {
    Plugged p;
    const PluginImporter import(p.plugIn, 0);
    const PluginExporter exporter(p.plugIn, 0);
    EXPECT_EQ(import.GetExtension(), "RES");
    EXPECT_EQ(import.GetDescription(), "Win32 Resource");
    EXPECT_TRUE(import.Capabilities().iconLists);
    EXPECT_FALSE(import.Capabilities().pictures);
    EXPECT_TRUE(exporter.Capabilities().iconList);
    EXPECT_FALSE(exporter.Capabilities().eachIcon);
}

TEST(IconResPlugin, ReadsEveryIconGroupThatWindresWrote) {
    const TempFolder folder;
    const std::vector<Bytes> first = {Solid(16, 16, 4), Solid(32, 32, 8)};
    const std::vector<Bytes> second = {Solid(48, 48, 32), testpages::Png(64, 64, 0xFF336699)};
    const std::string res = WindresRes(folder, {{"1", Ico(first)}, {"AppIcon", Ico(second)}});

    Plugged p;
    const PluginImporter import(p.plugIn, 0);
    IconList list;
    const ItemCall call = ReadIconsWith(import, res, list);
    ASSERT_TRUE(call.ok) << call.error;
    EXPECT_EQ(call.count, 2);
    // windres keeps names in upper case; a numbered group is named after the file.
    const Icon* numbered = Named(list, "icons 1");
    const Icon* named = Named(list, "APPICON");
    ASSERT_TRUE(numbered && named);
    EXPECT_EQ(PagesOf(*numbered), first);
    EXPECT_EQ(PagesOf(*named), second);
}

TEST(IconResPlugin, WindresReadsWhatWeWrite) {
    const TempFolder folder;
    IconList list;
    list.Add(IconWithPages("Tools", {Solid(16, 16, 4), Solid(32, 32, 32)}));
    list.Add(IconWithPages("", {Solid(48, 48, 8)}));
    list.Add(IconWithPages("tools", {testpages::Png(32, 32, 0xFF00FF00)}));  // same name: numbered

    Plugged p;
    const PluginExporter exporter(p.plugIn, 0);
    const std::string res = folder.File("out.res");
    const ItemCall call = ExportWith(exporter, list, folder.Path(), res);
    ASSERT_TRUE(call.ok) << call.error;
    EXPECT_EQ(call.count, 3);
    // A new file gets the usual permissions, not those of a private temporary file.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(res).permissions(), fs::perms(0666 & ~mask));

    // windres turns it into an object file; linked into a DLL, icoutils takes the icons out.
    RunOk(kWindres, {"-i", res, "-o", folder.File("out.o")});
    RunOk("x86_64-w64-mingw32-ld", {"--dll", "-e", "0", "-o", folder.File("out.dll"), folder.File("out.o")});
    fs::create_directory(folder.File("x"));
    RunOk("wrestool", {"-x", "-t14", "-o", folder.File("x"), folder.File("out.dll")});
    const std::map<std::string, int> expected = {
        {"out.dll_14_Tools_0.ico", 0}, {"out.dll_14_2_0.ico", 1}, {"out.dll_14_3_0.ico", 2}};
    for (const auto& [file, index] : expected) {
        Icon back;
        ASSERT_NO_THROW(ReadIcoStream(tools::ReadFile(folder.File("x/" + file)), back)) << file;
        EXPECT_TRUE(back.SameAs(list[index])) << file;
    }

    // And windres writes it back as a .res that we read as we wrote it.
    RunOk(kWindres, {"-i", res, "-O", "res", "-o", folder.File("again.res")});
    const std::vector<ResIcon> again = ReadResIcons(tools::ReadFile(folder.File("again.res")), "out");
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].name, "Tools");
    EXPECT_EQ(again[1].name, "out 2");
    EXPECT_EQ(again[2].pages, PagesOf(list[2]));
}

TEST(IconResReader, GroupsKeepOnlyTheImagesThatExist) {
    ResIcon whole{"Whole", {Solid(16, 16, 4), Solid(32, 32, 4)}};
    Bytes res = WriteResIcons({whole});
    // Point the second group entry at image 9, which does not exist.
    const std::vector<ResIcon> icons = ReadResIcons(res, "x");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].pages, whole.pages);
    const size_t group = res.size() - 2 - (6 + 2 * 14);  // the group, then 2 bytes of padding
    ASSERT_EQ(ByteReader(res).U16(group + 6 + 14 + 12), 2);
    PutU16At(res.data() + group + 6 + 14 + 12, 9);
    EXPECT_EQ(ReadResIcons(res, "x")[0].pages, std::vector<Bytes>{whole.pages[0]});
    PutU16At(res.data() + group + 6 + 12, 9);
    EXPECT_TRUE(ReadResIcons(res, "x").empty());
}

TEST(IconResReader, MalformedFilesFailWithAMessage) {
    const Bytes good = WriteResIcons({ResIcon{"A", {Solid(16, 16, 4)}}});
    auto patched = [&](size_t at, uint32_t value) {
        Bytes b = good;
        PutU32At(b.data() + at, value);
        return b;
    };
    const Bytes cases[] = {
        Bytes{},
        Bytes(good.begin(), good.begin() + 20),
        Bytes(good.begin() + 32, good.end()),  // no leading empty entry
        Bytes(good.begin(), good.end() - 4),   // group data cut short
        patched(32, 0xFFFFFFF0u),              // first data size past the end
        patched(36, 8),                        // header too small to hold anything
        patched(36, 0xFFFFFFFFu),
        patched(0, 4),  // the leading entry carries data
    };
    int i = 0;
    for (const Bytes& bytes : cases) {
        try {
            ReadResIcons(bytes, "x");
            ADD_FAILURE() << "case " << i << " was read";
        } catch (const ResFormatError& e) {
            EXPECT_STREQ(e.what(), kNotRes) << "case " << i;
        }
        ++i;
    }
}

TEST(IconResPlugin, MalformedFileAddsNothing) {
    const TempFolder folder;
    const std::string path = folder.File("bad.res");
    tools::WriteFile(path, Bytes(40, 0xAB));
    Plugged p;
    const PluginImporter import(p.plugIn, 0);
    IconList list;
    EXPECT_EQ(ReadIconsWith(import, path, list).error, kNotRes);
    EXPECT_EQ(list.Count(), 0);
}

TEST(IconResPlugin, FailedExportLeavesTheOldFile) {
    const TempFolder folder;
    const std::string target = folder.File("keep.res");
    std::ofstream(target) << "old";
    IconList list;
    list.Add(IconWithPages("A", {Solid(16, 16, 4)}));
    Plugged p;
    // Straight to the plug-in, which finds the second position outside the list.
    const ExportRequest request{.icons = list, .positions = {0, 5}, .folder = folder.Path(), .baseName = target};
    const std::function<void()> none;
    ExportProgress progress(none);
    EXPECT_NE(FailureOf([&] { p.plugIn.ExportIconList(0, request, progress); }), "");
    EXPECT_EQ(progress.Written(), 0);
    EXPECT_EQ(tools::ReadFile(target), (Bytes{'o', 'l', 'd'}));
}

}  // namespace tavrin
