/*
 * Exercises FormatRegistry through its public calls. It covers finding importers and exporters by
 * extension, the order in which built-ins, registration groups and plug-ins are added, and which
 * entries in the plug-in folder load. It also covers opening files with failures turned into the
 * registry's messages, numbered names for multi-image files, one item used from several threads,
 * and the open-dialog filter strings. Most tests use the Registry helper, which copies test
 * plug-ins into a temporary folder and calls Init on it; tests needing extra registration steps
 * add them with AddRegistrationStep before their own Init.
 */
#include "plugins/BuiltIn.h"
#include "plugins/FormatRegistry.h"

#include "PluginTestSupport.h"
#include "platform/Bitmap.h"
#include "support/Failure.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

namespace tavrin {

namespace fs = std::filesystem;

namespace {

// A registry over a folder that holds copies of test plug-ins under the
// given names.
struct Registry {
    // folder is declared first, so it is built before registry and destroyed after it.
    TempFolder folder;
    FormatRegistry registry;

    // Each pair copies the named test plug-in into the folder under the given file name; Init then
    // scans that folder with a fixed config path.
    explicit Registry(std::initializer_list<std::pair<const char*, const char*>> plugIns = {}) {
        for (const auto& [source, name] : plugIns) fs::copy_file(TestPlugin(source), folder.File(name));
        registry.Init(folder.Path(), "/etc/tavrin.ini");
    }
};

// "file:EXT" of the importer that claims ext, or "none" when none does.
std::string ImporterFile(const FormatRegistry& registry, const std::string& ext) {
    Importer* importer = registry.FindImporter(ext);
    return importer ? importer->GetFileName() + ":" + importer->GetExtension() : "none";
}

std::string WriteIco(const TempFolder& folder, const std::string& name) {
    const std::string path = folder.File(name);
    tools::WriteFile(path, testpages::Ico({testpages::Solid(16, 16, 4), testpages::Solid(32, 32, 8)}));
    return path;
}

}  // namespace

TEST(RegistryLookup, ImportersByExtension) {
    const Registry r;
    // Lookup ignores case and one optional leading dot; "", "." and "..ico" match nothing. .cur
    // goes to the ICO importer and every resource-module extension to the ICL one.
    const struct {
        const char* ext;
        const char* expected;
    } cases[] = {
        {"ico", "IconIcon.ipl:ICO"},
        {".ICO", "IconIcon.ipl:ICO"},
        {"ICO", "IconIcon.ipl:ICO"},
        {".cur", "IconIcon.ipl:ICO"},
        {"dll", "IconICL.ipl:ICL"},
        {"exe", "IconICL.ipl:ICL"},
        {"Icl", "IconICL.ipl:ICL"},
        {"cpl", "IconApps.ipl:CPL"},
        {".OCX", "IconApps.ipl:CPL"},
        {"", "none"},
        {".", "none"},
        {"txt", "none"},
        {"..ico", "none"},
        // The other modules with resources are read as libraries too.
        {"mun", "IconICL.ipl:ICL"},
        {".SCR", "IconICL.ipl:ICL"},
        {"sys", "IconICL.ipl:ICL"},
        {"drv", "IconICL.ipl:ICL"},
        {"ax", "IconICL.ipl:ICL"},
        {"mui", "IconICL.ipl:ICL"},
        {"efi", "IconICL.ipl:ICL"},
        {"acm", "IconICL.ipl:ICL"},
        {"tsp", "IconICL.ipl:ICL"},
    };
    for (const auto& c : cases) EXPECT_EQ(ImporterFile(r.registry, c.ext), c.expected) << c.ext;
}

TEST(RegistryLookup, ExportersCompareOnlyTheirOwnExtension) {
    const Registry r;
    // Exporters match only their own extension: cur and dll have importers but no exporter.
    ASSERT_NE(r.registry.FindExporter(".ico"), nullptr);
    ASSERT_NE(r.registry.FindExporter("icl"), nullptr);
    EXPECT_EQ(r.registry.FindExporter("ICO")->GetFileName(), "IconIcon.ipl");
    EXPECT_EQ(r.registry.FindExporter("icl")->GetFileName(), "IconICL.ipl");
    EXPECT_EQ(r.registry.FindExporter("cur"), nullptr);
    EXPECT_EQ(r.registry.FindExporter("dll"), nullptr);
    EXPECT_EQ(r.registry.FindExporter(""), nullptr);
}

namespace {
// The extensions of a registry's importers or exporters, each followed by ",".
std::string Extensions(const FormatRegistry& registry, bool importers) {
    // Every entry adds a comma, so an entry with no extension shows as a bare comma.
    std::string all;
    if (importers)
        for (int i = 0; i < registry.ImporterCount(); ++i) all += registry.GetImporter(i)->GetExtension() + ",";
    else
        for (int i = 0; i < registry.ExporterCount(); ++i) all += registry.GetExporter(i)->GetExtension() + ",";
    return all;
}

// An exporter without extension that writes nothing.
class BlankExporter : public BuiltInExporter {
public:
    // Its empty extension is the bare comma after imageExporters in the exporter list below.
    BlankExporter() : BuiltInExporter({.fileName = "", .extension = "", .description = ""}, {}) {}
    void Write(const ExportRequest&, ExportProgress&) const override {}
};
}  // namespace

TEST(RegistryOrder, BuiltInsThenReservedGroupsThenPlugins) {
    TempFolder folder;
    // One plug-in whose importers show as TPA, TPB and ICO and whose exporter shows as TPX in the
    // expected lists.
    fs::copy_file(TestPlugin("tp_items"), folder.File("items.ipl"));
    FormatRegistry registry;
    registry.AddRegistrationStep(RegistryGroup::ScreenCapture, [](FormatRegistry& into) {
        into.AddImporter(std::make_unique<BuiltInImporter>(BuiltInFacts{"", "", ""},
                                                           ImportCapabilities{}));  // stands in for screen capture
    });
    registry.AddRegistrationStep(RegistryGroup::ImageFiles,
                                 [](FormatRegistry& into) { into.AddExporter(std::make_unique<BlankExporter>()); });
    registry.Init(folder.Path(), "/etc/tavrin.ini");

    // The image-file group registers itself ahead of the steps added to it.
    FormatRegistry imageFiles;
    // A registry holding only the image-file group supplies those lists, so the expectations do
    // not fix how many image formats exist.
    imageFiles.RegisterImageFiles();
    const std::string imageImporters = Extensions(imageFiles, true), imageExporters = Extensions(imageFiles, false);
    // Screen capture (no extension), then the step added to its group.
    EXPECT_EQ(Extensions(registry, true), "ICO,CPL,ICL,ICNS,ICONSET,THEME,XCUR," + imageImporters + ",,TPA,TPB,ICO,");
    EXPECT_EQ(Extensions(registry, false), "ICO,ICL,ICNS,ICONSET,THEME,XCURSOR," + imageExporters + ",TPX,");
    ASSERT_EQ(registry.PluginCount(), 1);
    EXPECT_EQ(registry.GetPlugin(0)->ConfigFile, "/etc/tavrin.ini");

    // A plug-in's ICO importer never receives icon files: the built-in matches first.
    EXPECT_EQ(registry.FindImporter("ico"), registry.GetImporter(0));
    EXPECT_EQ(registry.FindImporter("tpb")->GetFileName(), registry.GetPlugin(0)->FileName);

    // Init again starts over.
    registry.Init(folder.Path(), "/other.ini");
    // 12 is the seven built-in importers with extensions, screen capture, the step's importer and
    // the plug-in's three. So registration steps survive a second Init, and the plug-in record
    // carries the new config path.
    EXPECT_EQ(registry.ImporterCount(), 12 + imageFiles.ImporterCount());
    EXPECT_EQ(registry.GetPlugin(0)->ConfigFile, "/other.ini");
}

TEST(RegistryPluginScan, OnlyRegularIplFilesOfAnyCaseLoad) {
    TempFolder folder;
    // Entries that differ by case, by suffix, by version, by missing info, by being a folder, not
    // a library, or a symbolic link.
    fs::copy_file(TestPlugin("tp_items"), folder.File("Upper.IPL"));
    fs::copy_file(TestPlugin("tp_items"), folder.File("backup.ipl.bak"));
    fs::copy_file(TestPlugin("tp_version3"), folder.File("old.ipl"));
    fs::copy_file(TestPlugin("tp_noinfo"), folder.File("broken.ipl"));
    fs::create_directory(folder.File("folder.ipl"));
    std::ofstream(folder.File("text.ipl")) << "no library";
    fs::create_symlink(folder.File("Upper.IPL"), folder.File("link.ipl"));
    FormatRegistry registry;
    // The folder is given with a trailing slash, yet the recorded FileName still equals
    // folder.File(...).
    registry.Init(folder.Path() + "/", "");
    // Upper.IPL and the link to it; every other entry is skipped without a word.
    ASSERT_EQ(registry.PluginCount(), 2);
    EXPECT_EQ(registry.GetPlugin(0)->FileName, folder.File("Upper.IPL"));
    EXPECT_EQ(registry.GetPlugin(1)->FileName, folder.File("link.ipl"));
}

TEST(RegistryPluginScan, MissingOrEmptyFolderLeavesTheBuiltIns) {
    // A folder that does not exist and an empty path both leave no plug-ins and raise nothing.
    for (const char* folder : {"/nonexistent/folder", ""}) {
        FormatRegistry registry;
        registry.Init(folder, "");
        EXPECT_EQ(registry.PluginCount(), 0);
        FormatRegistry imageFiles;
        imageFiles.RegisterImageFiles();
        // 8 is seven built-in extensions plus screen capture; the 6 exporters are ICO, ICL, ICNS,
        // ICONSET, THEME and XCURSOR.
        EXPECT_EQ(registry.ImporterCount(), 8 + imageFiles.ImporterCount());  // and screen capture
        EXPECT_EQ(registry.ExporterCount(), 6 + imageFiles.ExporterCount());
    }
}

TEST(RegistryOpen, IconFileOfEitherCase) {
    Registry r;
    for (const char* name : {"lower.ico", "UPPER.ICO"}) {
        IconList list;
        int count = -1;
        // FailureOf gives "" when nothing is raised; count starts at -1 so a call that never sets
        // it fails the next check.
        ASSERT_EQ(FailureOf([&] { count = r.registry.OpenFile(list, WriteIco(r.folder, name)); }), "");
        EXPECT_EQ(count, 1);
        ASSERT_EQ(list.Count(), 1);
        // The two solid pages WriteIco writes.
        EXPECT_EQ(list[0].PageCount(), 2);
        EXPECT_EQ(list[0].Name(), IconNameFromFile(name));
    }
}

TEST(RegistryOpen, UnsupportedOrMissingExtension) {
    Registry r;
    // In "dir.ico/plain" the .ico belongs to a folder; only the final name's extension counts.
    for (const char* name : {"noextension", "file.txt", "dir.ico/plain"}) {
        IconList list;
        EXPECT_EQ(FailureOf([&] { r.registry.OpenFile(list, r.folder.File(name)); }), "Not support this file.") << name;
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST(RegistryOpen, ImporterFailureBecomesTheRegistrysMessage) {
    Registry r;
    const std::string path = r.folder.File("bad.ico");
    // Six bytes the ICO importer rejects; its own message is replaced by the registry's.
    tools::WriteFile(path, Bytes{0, 0, 3, 0, 0, 0});
    IconList list;
    EXPECT_EQ(FailureOf([&] { r.registry.OpenFile(list, path); }), "This file is not icon file.");
    EXPECT_EQ(list.Count(), 0);
}

TEST(RegistryOpen, ManyFilesSkipTheOnesThatFail) {
    Registry r;
    IconList list;
    const std::vector<std::string> files = {r.folder.File("other.xyz"), WriteIco(r.folder, "good.ico")};
    // The .xyz file has no importer and is passed over; OpenFiles returns the number of icons
    // read.
    EXPECT_EQ(r.registry.OpenFiles(list, files), 1);
    EXPECT_EQ(list.Count(), 1);
}

TEST(RegistryOpen, ThroughAPluginItem) {
    Registry r({{"tp_items", "items.ipl"}});
    IconList list;
    // No file is created at this path; the plug-in item alone produces the two icons.
    EXPECT_EQ(r.registry.OpenFile(list, "/somewhere/file.TPA"), 2);
    EXPECT_EQ(list.Count(), 2);
    // The plug-in's failure text reaches the caller unchanged, and the list keeps its two icons.
    EXPECT_EQ(FailureOf([&] { r.registry.OpenFile(list, "/somewhere/fail.tpa"); }),
              "Item 0 cannot read /somewhere/fail.tpa");
    EXPECT_EQ(list.Count(), 2);
}

TEST(RegistryOpen, ImageByImageThroughAPluginItem) {
    Registry r({{"tp_items", "items.ipl"}});
    IconList list;
    // Two images, 1 x 1 and 2 x 1 red pixels; a plug-in item is never multi-image.
    EXPECT_EQ(r.registry.OpenFile(list, "/somewhere/Pic.tpb"), 2);
    ASSERT_EQ(list.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(list[i].Name(), "Pic");
        const PageHeader h = list[i].PageFormat(0);
        EXPECT_EQ(h.biWidth, i + 1);
        EXPECT_EQ(h.biHeight, 2);
        EXPECT_EQ(h.biBitCount, 24);
    }
}

namespace {

// An image format of three images, as the image-file importers report them.
class ThreeImages : public BuiltInImporter {
public:
    // numbered becomes multiImage; PageCount and ReadPage ignore the path and the size.
    explicit ThreeImages(bool numbered)
        : BuiltInImporter({.fileName = "", .extension = "TRI", .description = "Three"},
                          {.pictures = true, .multiImage = numbered}) {}
    int PageCount(const std::string&, QSize) const override { return 3; }
    Bitmap ReadPage(const std::string&, int index, QSize) const override {
        // A width of 8 + index tells which image became which icon.
        return Bitmap(8 + index, 8, BitDepth::Bits24);
    }
    // The registration lambda below captures nothing, so the loop's choice reaches it through this
    // static.
    static inline bool multi = true;
};

}  // namespace

TEST(RegistryOpen, MultiImageFilesGetNumberedNames) {
    for (bool multi : {true, false}) {
        ThreeImages::multi = multi;
        FormatRegistry registry;
        registry.AddRegistrationStep(RegistryGroup::ImageFiles, [](FormatRegistry& into) {
            into.AddImporter(std::make_unique<ThreeImages>(ThreeImages::multi));
        });
        // No plug-in folder: only the built-ins and the step are registered.
        registry.Init("/nonexistent", "");
        IconList list;
        ASSERT_EQ(registry.OpenFile(list, "/x/Sheet.tri"), 3);
        for (int i = 0; i < 3; ++i) {
            // With multiImage the images become Sheet_1 to Sheet_3; without it all three keep the
            // file's base name.
            EXPECT_EQ(list[i].Name(), multi ? "Sheet_" + std::to_string(i + 1) : "Sheet");
            EXPECT_EQ(list[i].PageFormat(0).biWidth, 8 + i);
        }
    }
}

// The registry's items are shared: several threads call one importer and
// one exporter at once, and each call gets what it would get alone. (An
// icon theme's export chooses its names per call: two copies of one icon
// are shared.png and shared_1.png in every folder, whatever other threads do.)
TEST(RegistryItems, OneItemServesSeveralThreadsAtOnce) {
    Registry r;
    const std::string ico = WriteIco(r.folder, "shared.ico");
    // References into one registry are used from every thread, so r must outlive the joins.
    const Importer& importer = *r.registry.FindImporter("ico");
    const Exporter& theme = *r.registry.FindExporter("theme");
    ASSERT_TRUE(importer.Capabilities().concurrent);
    constexpr int kThreads = 4;
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            failures[static_cast<size_t>(t)] = FailureOf([&] {
                for (int round = 0; round < 5; ++round) {
                    IconList list;
                    if (importer.ReadIcons(ico, list) != 1) throw Error("read no icon");
                    // Position 0 twice asks for the same icon to be written twice, which must
                    // count 2 and give shared.png and shared_1.png.
                    const ExportRequest request{.icons = list,
                                                .positions = {0, 0},
                                                .folder = r.folder.File("theme" + std::to_string(t)),
                                                .baseName = "x"};
                    if (theme.Export(request).written != 2) throw Error("wrote less than asked");
                }
            });
        });
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        // Failures come back as strings per thread and are checked only after every join.
        EXPECT_EQ(failures[static_cast<size_t>(t)], "") << t;
        for (const char* size : {"16x16", "32x32"}) {
            std::vector<std::string> names;
            for (const auto& entry :
                 fs::directory_iterator(r.folder.File("theme" + std::to_string(t)) + "/" + size + "/apps"))
                names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, (std::vector<std::string>{"shared.png", "shared_1.png"})) << t << " " << size;
        }
    }
}

TEST(RegistryFilter, Strings) {
    Registry r({{"tp_items", "items.ipl"}});
    // Importer 0 is the built-in ICO importer, so the filter is its single description and pattern
    // pair.
    std::string filter = r.registry.OpenFilter(ImporterChoice::All, r.registry.GetImporter(0));
    EXPECT_EQ(filter, "Icon (*.ICO,*.CUR,*.ANI)|*.ICO;*.CUR;*.ANI");

    // Image-by-image: the image-file importers, then the plug-in's.
    // Without one importer, any file may be picked as well: files without
    // extension are read by their content.
    filter = r.registry.OpenFilter(ImporterChoice::Pictures, nullptr);
    // rfind from position 0 checks only the start of the filter.
    EXPECT_EQ(filter.rfind("All support files|*.ANI;*.BMP;", 0), 0u) << filter;
    const std::string tail = "*.TPB|Animated Cursor (*.ANI)|*.ANI|";
    EXPECT_NE(filter.find(tail), std::string::npos) << filter;
    const std::string end = "|Test images (*.TPB)|*.TPB|All files (*)|*";
    // std::min keeps substr in range when the filter is shorter than the expected end.
    EXPECT_EQ(filter.substr(filter.size() - std::min(filter.size(), end.size())), end);

    filter = r.registry.OpenFilter(ImporterChoice::IconFiles, nullptr);
    const std::string modules = "*.ICL;*.DLL;*.EXE;*.MUN;*.SCR;*.SYS;*.DRV;*.AX;*.MUI;*.EFI;*.ACM;*.TSP";
    // The plug-in's TPA and ICO importers follow the built-ins, so *.ICO appears twice in the
    // combined list and the plug-in's pairs come last before All files.
    EXPECT_EQ(filter, "All support files|*.ICO;*.CUR;*.ANI;*.CPL;*.OCX;" + modules +
                          ";*.ICNS;*.ICONSET;*.THEME;*.XCUR;*.TPA;*.ICO|"
                          "Icon (*.ICO,*.CUR,*.ANI)|*.ICO;*.CUR;*.ANI|Application, Library (*.CPL,*.OCX)|*.CPL;*.OCX|"
                          "Icon Library (*.ICL,*.DLL,*.EXE,*.MUN,*.SCR,*.SYS,*.DRV,*.AX,*.MUI,*.EFI,*.ACM,*.TSP)|" +
                          modules +
                          "|Apple Icon (*.ICNS)|*.ICNS|Apple Iconset (*.ICONSET)|*.ICONSET|Icon Theme (*.THEME)|*.THEME"
                          "|Xcursor (*.XCUR)|*.XCUR|Test list (*.TPA)|*.TPA|Test icons (*.ICO)|*.ICO|All files (*)|*");

    // An importer asked for under the wrong kind leaves nothing.
    EXPECT_EQ(r.registry.OpenFilter(ImporterChoice::Pictures, r.registry.GetImporter(0)), "");
}

}  // namespace tavrin
