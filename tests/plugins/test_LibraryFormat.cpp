/*
 * Checks the built-in icon-library importer and exporter, the module importer for .cpl and .ocx
 * files, and `ModuleIcons`. Libraries are made with `IconLibraryFile`, or with the mingw windres
 * and ld tools, and are checked with wrestool. The module importer is compared against the library
 * importer on the same DLL bytes. Its results must match, both when reading succeeds and when it
 * fails.
 */
#include "plugins/ModuleImporter.h"
#include "plugins/LibraryFormat.h"

#include "PluginTestSupport.h"
#include "formats/ModuleIcons.h"
#include "formats/IconLibraryFile.h"
#include "support/ItemCalls.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tavrin {

namespace fs = std::filesystem;
using testpages::Solid;

namespace {

// A library of n (up to 5) icons, each with a 48 x 48 and a 16 x 16 page
// of its own colour.
std::string WriteLibrary(const TempFolder& folder, const std::string& name, int n) {
    // Each icon takes the colour at its own index, which is why at most five icons are allowed.
    const uint32_t colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FFFFu};
    IconList list;
    for (int i = 0; i < n; ++i)
        list.Add(IconWithPages("icon" + std::to_string(i),
                               {Solid(48, 48, 32, colours[i]), Solid(16, 16, 24, colours[i] & 0xFFFFFFu)}));
    IconLibraryFile writer;
    const std::string path = folder.File(name);
    writer.SaveToFile(path, list);
    return path;
}

}  // namespace

TEST(LibraryImport, ReadsEveryIconOfALibrary) {
    const TempFolder folder;
    const std::string path = WriteLibrary(folder, "Tools.icl", 3);
    LibraryImporter importer;
    IconList list;
    // Reading appends to the list, so the existing icon stays first. The count covers only the
    // three new icons.
    list.Add(IconWithPages("before", {Solid(16, 16, 4)}));
    const ItemCall call = ReadIconsWith(importer, path, list);
    ASSERT_TRUE(call.ok) << call.error;
    EXPECT_EQ(call.count, 3);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[1].Name(), "icon0");
    EXPECT_EQ(list[3].PageCount(), 2);
}

TEST(LibraryImport, FailureCarriesTheReadersMessage) {
    const TempFolder folder;
    const std::string path = folder.File("text.icl");
    std::ofstream(path) << "plain text, long enough to be looked at as a module header";
    LibraryImporter importer;
    IconList list;
    // The library reader's own message is passed through unchanged, and nothing is added to the
    // list.
    EXPECT_EQ(ReadIconsWith(importer, path, list).error, "This file is not icon library");
    EXPECT_EQ(list.Count(), 0);
}

TEST(LibraryExport, WritesCopiesOfTheSelectionInOrder) {
    const TempFolder folder;
    IconList list;
    list.Add(IconWithPages("a", {Solid(16, 16, 4)}));
    list.Add(IconWithPages("b", {Solid(32, 32, 8)}));
    LibraryExporter exporter;
    const std::string out = folder.File("out.icl");
    // A library holds the icons as they are: the page size asked for is not used.
    const ItemCall call = ExportWith(exporter, list, "/unused", out, {1, 0, 1}, QSize(1, 1));
    ASSERT_TRUE(call.ok) << call.error;
    EXPECT_EQ(call.count, 3);
    // Exporting leaves the source list as it was.
    EXPECT_EQ(list.Count(), 2);

    IconLibraryFile reader;
    IconList back;
    reader.LoadFromFile(out, back);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back[0].Name(), "b");
    EXPECT_EQ(back[1].Name(), "a");
    EXPECT_TRUE(back[2].SameAs(list[1]));
    // wrestool sees three icon groups.
    const tools::Result listed = tools::Run("wrestool", {"-l", "-t14", out});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // wrestool prints one line per resource of type 14, so three lines means three icon groups.
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 3);
}

TEST(LibraryExport, EmptyBaseNameWritesNothingAndCountsAll) {
    const TempFolder folder;
    IconList list;
    list.Add(IconWithPages("a", {Solid(16, 16, 4)}));
    LibraryExporter exporter;
    // With no base name, nothing is written, yet every position counts as exported.
    const ItemCall call = ExportWith(exporter, list, folder.Path(), "", {0, 0});
    EXPECT_TRUE(call.ok) << call.error;
    EXPECT_EQ(call.count, 2);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(LibraryExport, UnwritableTargetFails) {
    IconList list;
    list.Add(IconWithPages("a", {Solid(16, 16, 4)}));
    LibraryExporter exporter;
    const ItemCall call = ExportWith(exporter, list, "", "/nonexistent/dir/x.icl");
    EXPECT_FALSE(call.ok);
    // Opening the target fails before any icon is counted.
    EXPECT_EQ(call.count, 0);
    EXPECT_NE(call.error, "");
}

// Control-panel modules and ActiveX controls give every page of every icon
// group, as programs and DLLs do: the same icons, names and page bytes
// under .cpl, .ocx and .dll, and as many pages as wrestool finds icons.
TEST(ModuleImport, ReadsEveryPageAsTheLibraryImporterDoes) {
    const TempFolder folder;
    const std::vector<Bytes> first = {Solid(16, 16, 4), Solid(32, 32, 8), Solid(48, 48, 32, 0xFF00FF00u),
                                      testpages::Png(256, 256, 0xFF336699u)};
    const std::vector<Bytes> second = {Solid(16, 16, 4), Solid(16, 16, 32, 0xFFFF0000u)};
    tools::WriteFile(folder.File("a.ico"), testpages::Ico(first));
    tools::WriteFile(folder.File("b.ico"), testpages::Ico(second));
    std::ofstream(folder.File("m.rc")) << "1 ICON \"" << folder.File("a.ico") << "\"\n2 ICON \"" << folder.File("b.ico")
                                       << "\"\n";
    // Builds the same resources with the 32-bit and the 64-bit toolchain, so both kinds of module
    // are read.
    for (const std::string toolchain : {"i686-w64-mingw32-", "x86_64-w64-mingw32-"}) {
        const std::string object = folder.File(toolchain + "m.o"), dll = folder.File(toolchain + "Mod.dll");
        tools::Result r =
            tools::Run(toolchain + "windres", {"--preprocessor=cpp", "-i", folder.File("m.rc"), "-o", object});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        r = tools::Run(toolchain + "ld", {"--dll", "-e", "0", "-o", dll, object});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Type 3 lists the individual icon images, one per line. That gives the number of pages
        // the importers must find in total.
        r = tools::Run("wrestool", {"-l", "-t3", dll});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto resourcePages = std::count(r.out.begin(), r.out.end(), '\n');

        LibraryImporter library;
        IconList expected;
        const ItemCall read = ReadIconsWith(library, dll, expected);
        ASSERT_TRUE(read.ok) << read.error;
        ASSERT_EQ(expected.Count(), 2);
        EXPECT_EQ(expected[0].PageCount() + expected[1].PageCount(), resourcePages);
        for (const std::string ext : {".cpl", ".ocx"}) {
            SCOPED_TRACE(toolchain + ext);
            const std::string module = folder.File(toolchain + "Mod" + ext);
            // Copies the same DLL bytes under each extension, so any difference can only come from
            // the importer.
            fs::copy_file(dll, module, fs::copy_options::overwrite_existing);
            ModuleImporter apps;
            IconList list;
            const ItemCall call = ReadIconsWith(apps, module, list);
            ASSERT_TRUE(call.ok) << call.error;
            EXPECT_EQ(call.count, 2);
            ASSERT_EQ(list.Count(), expected.Count());
            for (int i = 0; i < list.Count(); ++i) {
                EXPECT_EQ(list[i].Name(), expected[i].Name());
                ASSERT_EQ(list[i].PageCount(), expected[i].PageCount());
                for (int k = 0; k < list[i].PageCount(); ++k)
                    EXPECT_EQ(list[i].Page(static_cast<uint16_t>(k)), expected[i].Page(static_cast<uint16_t>(k)));
            }
        }
    }
}

TEST(ModuleImport, FailsAsTheLibraryImporterFails) {
    const TempFolder folder;
    const std::string text = folder.File("text.ocx");
    std::ofstream(text) << "plain text, long enough to be looked at as a module header";
    // Covers both a file that is not a module and a file that does not exist.
    for (const std::string& path : {text, folder.File("missing.cpl")}) {
        LibraryImporter library;
        ModuleImporter apps;
        IconList list;
        const ItemCall byLibrary = ReadIconsWith(library, path, list);
        // The same list is reused for both calls, and the count checked below shows that neither
        // call added anything.
        const ItemCall byApps = ReadIconsWith(apps, path, list);
        EXPECT_FALSE(byLibrary.ok);
        EXPECT_FALSE(byApps.ok);
        EXPECT_EQ(byApps.error, byLibrary.error);
        EXPECT_NE(byApps.error, "");
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST(ModuleIcons, RenderTheNearestPageAtBothSizes) {
    const TempFolder folder;
    IconList list;
    // A red 48 x 48 page only: both sizes are scaled from it.
    list.Add(IconWithPages("red", {Solid(48, 48, 32, 0xFFFF0000u)}));
    IconLibraryFile writer;
    // A library with one icon, written under a .dll name so that `ModuleIcons` will load it.
    writer.SaveToFile(folder.File("m.dll"), list);
    ModuleIcons module;
    ASSERT_TRUE(module.Load(folder.File("m.dll")));
    ASSERT_EQ(module.Count(), 1);
    const ColourAndMask large = module.Large(0);
    // The large image is 32 x 32 and the small one is 16 x 16, and both are scaled from the one 48
    // x 48 page.
    EXPECT_EQ(large.colour.size(), QSize(32, 32));
    EXPECT_EQ(QColor(large.colour.pixel(10, 10)), QColor(255, 0, 0));
    EXPECT_EQ(module.Small(0).colour.size(), QSize(16, 16));
    // Index 1 is past the only icon, so it gives an empty image.
    EXPECT_TRUE(module.Large(1).Empty());
    EXPECT_FALSE(module.SmallIcon(0).Empty());
    EXPECT_FALSE(module.Load(folder.File("missing.dll")));
    // A failed load also leaves the count at zero.
    EXPECT_EQ(module.Count(), 0);
}

TEST(IclBuiltIns, AnswerTheContract) {
    LibraryImporter importer;
    EXPECT_EQ(importer.GetFileName(), "IconICL.ipl");
    EXPECT_EQ(importer.Extensions,
              (std::vector<std::string>{"DLL", "EXE", "MUN", "SCR", "SYS", "DRV", "AX", "MUI", "EFI", "ACM", "TSP"}));
    EXPECT_EQ(importer.GetDescription(), "Icon Library");
    EXPECT_TRUE(importer.Capabilities().libraries);
    LibraryExporter exporter;
    EXPECT_FALSE(exporter.Capabilities().eachIcon);
    EXPECT_TRUE(exporter.Capabilities().iconList);
    ModuleImporter apps;
    EXPECT_TRUE(apps.Capabilities().libraries);
    EXPECT_EQ(apps.GetFileName(), "IconApps.ipl");
    EXPECT_EQ(apps.GetExtension(), "CPL");
    EXPECT_EQ(apps.Extensions, std::vector<std::string>{"OCX"});
    EXPECT_EQ(apps.GetDescription(), "Application, Library");
}

}  // namespace tavrin
