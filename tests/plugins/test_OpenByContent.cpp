// Files whose extension no importer claims, or that have none, opened
// through the registry by what their first bytes show; mislabelled files
// keep the message of the format their extension names.

#include "plugins/FormatRegistry.h"
#include "plugins/LibraryFormat.h"

#include "PluginTestSupport.h"
#include "formats/ModuleBuilder.h"
#include "imaging/ImageFixtures.h"
#include "platform/Messages.h"
#include "support/Tools.h"

#include "support/Failure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tavrin {

namespace fs = std::filesystem;
using testpages::Solid;

namespace {

// A resource-only DLL with two icon groups, linked by windres and the mingw linker.
Bytes MingwModule(const TempFolder& folder) {
    // The resource script below names these two files by absolute path, so both must be written
    // before windres runs.
    tools::WriteFile(folder.File("a.ico"), testpages::Ico({Solid(16, 16, 4, 1), Solid(32, 32, 8, 2)}));
    tools::WriteFile(folder.File("b.ico"), testpages::Ico({Solid(48, 48, 32, 0xFF00FF00u)}));
    std::ofstream(folder.File("m.rc")) << "1 ICON \"" << folder.File("a.ico") << "\"\n2 ICON \"" << folder.File("b.ico")
                                       << "\"\n";
    const std::string object = folder.File("m.o"), module = folder.File("m.dll");
    // windres compiles the script into an object with cpp as its preprocessor, and ld links that
    // object alone into a DLL with entry point 0. Failures only EXPECT, so the module is still
    // read and the test goes on with whatever bytes exist.
    tools::Result r =
        tools::Run("x86_64-w64-mingw32-windres", {"--preprocessor=cpp", "-i", folder.File("m.rc"), "-o", object});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r = tools::Run("x86_64-w64-mingw32-ld", {"--dll", "-e", "0", "-o", module, object});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return tools::ReadFile(module);
}

// A 16-bit library of one icon with two pages.
Bytes NeLibrary() {
    // The group lists the large image (id 2) before the small one (id 1). Each entry's size is
    // taken from that page's own bytes.
    const Bytes small = Solid(16, 16, 4, 3), large = Solid(32, 32, 4, 4);
    return modules::Ne({{1, small}, {2, large}},
                       {{1, modules::Group({{2, uint32_t(large.size())}, {1, uint32_t(small.size())}})}});
}

// The "FORMAT:" prefix picks the encoder, so "BMP3" and "JPEG" write files named picture.BMP3 and
// picture.JPEG.
Bytes Picture(const TempFolder& folder, const std::string& format) {
    const std::string path = folder.File("picture." + format);
    std::string error;
    EXPECT_TRUE(fixtures::Convert(fixtures::Pattern(13, 7), {}, format + ":", path, error)) << error;
    return tools::ReadFile(path);
}

// Every page of every icon the registry reads from path.
struct Opened {
    bool ok = false;
    std::string error;
    int count = 0;
    std::vector<Bytes> pages;
};

// Exceptions from OpenFile become FailureOf's message, and ok is true exactly when that message is
// empty. count stays 0 on failure because the assignment never runs. Pages are collected icon by
// icon, then page by page, so two opens compare equal only if the same pages come in the same
// order.
Opened Open(FormatRegistry& registry, const std::string& path) {
    IconList list;
    Opened opened;
    opened.error = FailureOf([&] { opened.count = registry.OpenFile(list, path); });
    opened.ok = opened.error.empty();
    for (int i = 0; i < list.Count(); ++i)
        for (int j = 0; j < list[i].PageCount(); ++j) opened.pages.push_back(list[i].Page(static_cast<uint16_t>(j)));
    return opened;
}

}  // namespace

// Each case first writes and opens the file under its proper name as the reference. It then writes
// identical bytes under every copy name and expects the same importer, icon count and page bytes.
TEST(OpenByContent, CopiesUnderOtherNamesReadAsTheNamedFile) {
    const TempFolder folder;
    FormatRegistry registry;
    registry.Init("", "");
    const struct {
        std::string named;
        Bytes bytes;
        std::vector<std::string> copies;
        const char* content;  // what the first bytes show
    } cases[] = {
        {"tools.dll", MingwModule(folder), {"tools", "tools.mun", "tools.scr", "tools.dat"}, "EXE"},
        {"old.icl", NeLibrary(), {"old", "old.backup"}, "EXE"},
        {"disk.ico", testpages::Ico({Solid(16, 16, 4), Solid(32, 32, 32, 0xFF123456u)}), {"disk", "disk.dat"}, "ICO"},
        {"arrow.cur", testpages::Ico({Solid(32, 32, 32, 0xFF0000FFu)}, 2, 3, 4), {"arrow"}, "CUR"},
        {"busy.ani",
         fixtures::Ani({testpages::Ico({Solid(32, 32, 32, 0xFF778899u)}, 2)}, {}, {}),
         {"busy", "busy.dat"},
         "ANI"},
        {"photo.png", Picture(folder, "PNG"), {"photo", "photo.dat"}, "PNG"},
        {"photo.bmp", Picture(folder, "BMP3"), {"photo-bmp", "photo-bmp.dat"}, "BMP"},
        {"photo.gif", Picture(folder, "GIF"), {"photo-gif", "photo-gif.dat"}, "GIF"},
        {"photo.jpg", Picture(folder, "JPEG"), {"photo-jpg", "photo-jpg.dat"}, "JPG"},
    };
    for (const auto& c : cases) {
        tools::WriteFile(folder.File(c.named), c.bytes);
        const Opened named = Open(registry, folder.File(c.named));
        ASSERT_TRUE(named.ok) << c.named << ": " << named.error;
        ASSERT_GT(named.count, 0) << c.named;
        for (const std::string& copy : c.copies) {
            SCOPED_TRACE(copy);
            tools::WriteFile(folder.File(copy), c.bytes);
            // Copies with no extension or an unclaimed one must resolve to the importer the
            // properly named file gets, so the choice must come from the content.
            EXPECT_EQ(registry.ImporterFor(folder.File(copy)), registry.ImporterFor(folder.File(c.named)));
            const Opened opened = Open(registry, folder.File(copy));
            ASSERT_TRUE(opened.ok) << opened.error;
            EXPECT_EQ(opened.count, named.count);
            EXPECT_EQ(opened.pages, named.pages);
        }
        // Only the first copy is checked. For "old.icl" the content shows EXE although the named
        // extension is ICL.
        EXPECT_EQ(registry.ImportExtension(folder.File(c.copies.front())), c.content);
    }

    // The DLL's icon groups as icoutils counts them.
    const auto groups = tools::Run("wrestool", {"-l", "--type=14", folder.File("tools.dll")});
    ASSERT_EQ(groups.exitCode, 0) << groups.err;
    EXPECT_EQ(std::count(groups.out.begin(), groups.out.end(), '\n'), Open(registry, folder.File("tools")).count);
}

// Unclaimed or missing extensions with unrecognised content fail with kNotSupportFile. A claimed
// extension sends the file to that importer, which fails with its own message even when the
// content is of a known other format.
TEST(OpenByContent, WhatNoImporterReadsAndMislabelledFiles) {
    const TempFolder folder;
    FormatRegistry registry;
    registry.Init("", "");
    // A valid module with one icon image (type 3) and one group (type 14) pointing to it; named
    // .png, it must still fail as not an image.
    const Bytes module =
        modules::Pe({{3, {modules::One(1, Solid(16, 16, 4))}},
                     {14, {modules::One(1, modules::Group({{1, uint32_t(Solid(16, 16, 4).size())}}))}}});
    const struct {
        std::string name;
        Bytes bytes;
        std::string error;
    } cases[] = {
        {"junk", Bytes(300, 0x5A), msg::kNotSupportFile},
        {"junk.dat", Bytes{'h', 'e', 'l', 'l', 'o'}, msg::kNotSupportFile},
        {"empty", Bytes(), msg::kNotSupportFile},
        // An extension that an importer claims is believed: today's messages.
        {"picture.ico", testpages::Png(16, 16, 0xFF00FF00u), msg::kNotIconFile},
        {"module.png", module, "The file is not image file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tools::WriteFile(folder.File(c.name), c.bytes);
        const Opened opened = Open(registry, folder.File(c.name));
        EXPECT_FALSE(opened.ok);
        EXPECT_EQ(opened.error, c.error);
        EXPECT_EQ(opened.count, 0);
    }
    // A folder and a path that does not exist both end in the same message as unrecognised
    // content.
    fs::create_directory(folder.File("a folder"));
    EXPECT_EQ(Open(registry, folder.File("a folder")).error, msg::kNotSupportFile);
    EXPECT_EQ(Open(registry, folder.File("missing")).error, msg::kNotSupportFile);
}

}  // namespace tavrin
