#include "plugins/FormatRegistry.h"

#include "PluginTestSupport.h"
#include "platform/Bitmap.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tavrin {

namespace fs = std::filesystem;

namespace {

// A registry over a folder that holds copies of test plug-ins under the
// given names.
struct Registry {
    TempFolder folder;
    FormatRegistry registry;

    explicit Registry(std::initializer_list<std::pair<const char*, const char*>> plugIns = {}) {
        for (const auto& [source, name] : plugIns) fs::copy_file(TestPlugin(source), folder.File(name));
        registry.Init(folder.Path(), "/etc/tavrin.ini");
    }
};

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
    const struct {
        const char* ext;
        const char* expected;
    } cases[] = {
        {"ico", "IconIcon.ipl:ICO"}, {".ICO", "IconIcon.ipl:ICO"}, {"ICO", "IconIcon.ipl:ICO"},
        {".cur", "IconIcon.ipl:ICO"}, {"dll", "IconICL.ipl:ICL"},  {"exe", "IconICL.ipl:ICL"},
        {"Icl", "IconICL.ipl:ICL"},   {"cpl", "IconApps.ipl:CPL"}, {".OCX", "IconApps.ipl:CPL"},
        {"", "none"},                 {".", "none"},               {"txt", "none"},
        {"..ico", "none"},
        // The other modules with resources are read as libraries too.
        {"mun", "IconICL.ipl:ICL"}, {".SCR", "IconICL.ipl:ICL"}, {"sys", "IconICL.ipl:ICL"},
        {"drv", "IconICL.ipl:ICL"}, {"ax", "IconICL.ipl:ICL"},   {"mui", "IconICL.ipl:ICL"},
        {"efi", "IconICL.ipl:ICL"}, {"acm", "IconICL.ipl:ICL"},  {"tsp", "IconICL.ipl:ICL"},
    };
    for (const auto& c : cases) EXPECT_EQ(ImporterFile(r.registry, c.ext), c.expected) << c.ext;
}

TEST(RegistryLookup, ExportersCompareOnlyTheirOwnExtension) {
    const Registry r;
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
    std::string all;
    if (importers)
        for (int i = 0; i < registry.ImporterCount(); ++i) all += registry.GetImporter(i)->GetExtension() + ",";
    else
        for (int i = 0; i < registry.ExporterCount(); ++i) all += registry.GetExporter(i)->GetExtension() + ",";
    return all;
}
}  // namespace

TEST(RegistryOrder, BuiltInsThenReservedGroupsThenPlugins) {
    TempFolder folder;
    fs::copy_file(TestPlugin("tp_items"), folder.File("items.ipl"));
    FormatRegistry registry;
    registry.AddRegistrationStep(RegistryGroup::ScreenCapture, [](FormatRegistry& into) {
        into.AddImporter(std::make_unique<Importer>(nullptr, 0));  // stands in for screen capture
    });
    registry.AddRegistrationStep(RegistryGroup::ImageFiles, [](FormatRegistry& into) {
        into.AddExporter(std::make_unique<Exporter>(nullptr, 0));
    });
    registry.Init(folder.Path(), "/etc/tavrin.ini");

    // The image-file group registers itself ahead of the steps added to it.
    FormatRegistry imageFiles;
    imageFiles.RegisterImageFiles();
    const std::string imageImporters = Extensions(imageFiles, true), imageExporters = Extensions(imageFiles, false);
    // Screen capture (no extension), then the step added to its group.
    EXPECT_EQ(Extensions(registry, true), "ICO,CPL,ICL," + imageImporters + ",,TPA,TPB,ICO,");
    EXPECT_EQ(Extensions(registry, false), "ICO,ICL,ICNS,ICONSET,THEME," + imageExporters + ",TPX,");
    ASSERT_EQ(registry.PluginCount(), 1);
    EXPECT_EQ(registry.GetPlugin(0)->ConfigFile, "/etc/tavrin.ini");

    // A plug-in's ICO importer never receives icon files: the built-in matches first.
    EXPECT_EQ(registry.FindImporter("ico"), registry.GetImporter(0));
    EXPECT_EQ(registry.FindImporter("tpb")->ItemIndex, 1);
    EXPECT_EQ(registry.FindImporter("tpb")->Plugin, registry.GetPlugin(0));

    // Init again starts over.
    registry.Init(folder.Path(), "/other.ini");
    EXPECT_EQ(registry.ImporterCount(), 8 + imageFiles.ImporterCount());
    EXPECT_EQ(registry.GetPlugin(0)->ConfigFile, "/other.ini");
}

TEST(RegistryPluginScan, OnlyRegularIplFilesOfAnyCaseLoad) {
    TempFolder folder;
    fs::copy_file(TestPlugin("tp_items"), folder.File("Upper.IPL"));
    fs::copy_file(TestPlugin("tp_items"), folder.File("backup.ipl.bak"));
    fs::copy_file(TestPlugin("tp_version3"), folder.File("old.ipl"));
    fs::copy_file(TestPlugin("tp_noinfo"), folder.File("broken.ipl"));
    fs::create_directory(folder.File("folder.ipl"));
    std::ofstream(folder.File("text.ipl")) << "no library";
    fs::create_symlink(folder.File("Upper.IPL"), folder.File("link.ipl"));
    FormatRegistry registry;
    registry.Init(folder.Path() + "/", "");
    // Upper.IPL and the link to it; every other entry is skipped without a word.
    ASSERT_EQ(registry.PluginCount(), 2);
    EXPECT_EQ(registry.GetPlugin(0)->FileName, folder.File("Upper.IPL"));
    EXPECT_EQ(registry.GetPlugin(1)->FileName, folder.File("link.ipl"));
}

TEST(RegistryPluginScan, MissingOrEmptyFolderLeavesTheBuiltIns) {
    for (const char* folder : {"/nonexistent/folder", ""}) {
        FormatRegistry registry;
        registry.Init(folder, "");
        EXPECT_EQ(registry.PluginCount(), 0);
        FormatRegistry imageFiles;
        imageFiles.RegisterImageFiles();
        EXPECT_EQ(registry.ImporterCount(), 4 + imageFiles.ImporterCount());  // and screen capture
        EXPECT_EQ(registry.ExporterCount(), 5 + imageFiles.ExporterCount());
    }
}

TEST(RegistryOpen, IconFileOfEitherCase) {
    Registry r;
    for (const char* name : {"lower.ico", "UPPER.ICO"}) {
        IconList list;
        int count = -1;
        ASSERT_TRUE(r.registry.OpenFile(list, WriteIco(r.folder, name), count)) << r.registry.LastError;
        EXPECT_EQ(count, 1);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list[0].PageCount(), 2);
        EXPECT_EQ(list[0].Name(), IconNameFromFile(name));
    }
}

TEST(RegistryOpen, UnsupportedOrMissingExtension) {
    Registry r;
    for (const char* name : {"noextension", "file.txt", "dir.ico/plain"}) {
        IconList list;
        int count = -1;
        EXPECT_FALSE(r.registry.OpenFile(list, r.folder.File(name), count)) << name;
        EXPECT_EQ(r.registry.LastError, "Not support this file.");
        EXPECT_EQ(count, 0);
    }
}

TEST(RegistryOpen, ImporterFailureBecomesTheRegistrysMessage) {
    Registry r;
    const std::string path = r.folder.File("bad.ico");
    tools::WriteFile(path, Bytes{0, 0, 3, 0, 0, 0});
    IconList list;
    int count = 0;
    EXPECT_FALSE(r.registry.OpenFile(list, path, count));
    EXPECT_EQ(r.registry.LastError, "This file is not icon file.");
    EXPECT_EQ(list.Count(), 0);
}

TEST(RegistryOpen, ManyFilesSkipTheOnesThatFail) {
    Registry r;
    IconList list;
    int total = -1;
    const std::vector<std::string> files = {WriteIco(r.folder, "good.ico"), r.folder.File("other.xyz")};
    EXPECT_TRUE(r.registry.OpenFiles(list, files, total));
    EXPECT_EQ(total, 1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(r.registry.LastError, "Not support this file.");
}

TEST(RegistryOpen, ThroughAPluginItem) {
    Registry r({{"tp_items", "items.ipl"}});
    IconList list;
    int count = 0;
    ASSERT_TRUE(r.registry.OpenFile(list, "/somewhere/file.TPA", count)) << r.registry.LastError;
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(r.registry.OpenFile(list, "/somewhere/fail.tpa", count));
    EXPECT_EQ(r.registry.LastError, "Item 0 cannot read /somewhere/fail.tpa");
    EXPECT_EQ(list.Count(), 2);
}

TEST(RegistryOpen, ImageByImageThroughAPluginItem) {
    Registry r({{"tp_items", "items.ipl"}});
    IconList list;
    int count = 0;
    // Two images, 1 x 1 and 2 x 1 red pixels; a plug-in item is never multi-image.
    ASSERT_TRUE(r.registry.OpenFile(list, "/somewhere/Pic.tpb", count)) << r.registry.LastError;
    EXPECT_EQ(count, 2);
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
class ThreeImages : public Importer {
public:
    ThreeImages() : Importer(nullptr, 0) {}
    std::string GetExtension() override { return "TRI"; }
    bool CanImportBitmap() override { return true; }
    bool IsMultiImage() override { return multi; }
    bool ImportBitmap(const std::string&, uint16_t& page, Bitmap* bitmap) override {
        if (bitmap == nullptr) page = 3;
        else *bitmap = Bitmap(8 + page, 8, BitDepth::Bits24);
        return true;
    }
    static inline bool multi = true;
};

}  // namespace

TEST(RegistryOpen, MultiImageFilesGetNumberedNames) {
    for (bool multi : {true, false}) {
        ThreeImages::multi = multi;
        FormatRegistry registry;
        registry.AddRegistrationStep(RegistryGroup::ImageFiles,
                               [](FormatRegistry& into) { into.AddImporter(std::make_unique<ThreeImages>()); });
        registry.Init("/nonexistent", "");
        IconList list;
        int count = 0;
        ASSERT_TRUE(registry.OpenFile(list, "/x/Sheet.tri", count)) << registry.LastError;
        ASSERT_EQ(count, 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(list[i].Name(), multi ? "Sheet_" + std::to_string(i + 1) : "Sheet");
            EXPECT_EQ(list[i].PageFormat(0).biWidth, 8 + i);
        }
    }
}

TEST(RegistryFilter, Strings) {
    Registry r({{"tp_items", "items.ipl"}});
    std::string filter;
    r.registry.GetOpenFilter(0, r.registry.GetImporter(0), filter);
    EXPECT_EQ(filter, "Icon (*.ICO,*.CUR)|*.ICO;*.CUR");

    // Image-by-image: the image-file importers, then the plug-in's.
    // Without one importer, any file may be picked as well: files without
    // extension are read by their content.
    r.registry.GetOpenFilter(1, nullptr, filter);
    EXPECT_EQ(filter.rfind("All support files|*.ANI;*.BMP;", 0), 0u) << filter;
    const std::string tail = "*.TPB|Animated Cursor (*.ANI)|*.ANI|";
    EXPECT_NE(filter.find(tail), std::string::npos) << filter;
    const std::string end = "|Test images (*.TPB)|*.TPB|All files (*)|*";
    EXPECT_EQ(filter.substr(filter.size() - std::min(filter.size(), end.size())), end);

    r.registry.GetOpenFilter(2, nullptr, filter);
    const std::string modules = "*.ICL;*.DLL;*.EXE;*.MUN;*.SCR;*.SYS;*.DRV;*.AX;*.MUI;*.EFI;*.ACM;*.TSP";
    EXPECT_EQ(filter,
              "All support files|*.ICO;*.CUR;*.CPL;*.OCX;" + modules + ";*.TPA;*.ICO|"
              "Icon (*.ICO,*.CUR)|*.ICO;*.CUR|Application, Library (*.CPL,*.OCX)|*.CPL;*.OCX|"
              "Icon Library (*.ICL,*.DLL,*.EXE,*.MUN,*.SCR,*.SYS,*.DRV,*.AX,*.MUI,*.EFI,*.ACM,*.TSP)|" + modules +
              "|Test list (*.TPA)|*.TPA|Test icons (*.ICO)|*.ICO|All files (*)|*");

    // An importer asked for under the wrong kind leaves nothing.
    r.registry.GetOpenFilter(1, r.registry.GetImporter(0), filter);
    EXPECT_EQ(filter, "");
}

}  // namespace tavrin
