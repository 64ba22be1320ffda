// tavrin-cli as scripts use it: the program itself, its output and exit codes.

#include "cli/DisplayText.h"
#include "model/ImageFormat.h"
#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "platform/IcoDirectory.h"
#include "platform/ProgramFolders.h"
#include "plugins/FormatRegistry.h"
#include "plugins/ReadableFiles.h"

#include "support/IconBuilder.h"
#include "support/PageBuilder.h"
#include "support/SignedProgram.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <zlib.h>

namespace tavrin {

using testpages::Solid;

namespace {

// Runs the built program, whose path the build passes in as TAVRIN_CLI, as a process of its own,
// so each test sees the exit code and both streams as a script would.
tools::Result Cli(const std::vector<std::string>& args) { return tools::Run(TAVRIN_CLI, args); }

// r.out holds bytes and is copied into a string here; the tests use r.err directly with string
// searches and comparisons.
std::string Out(const tools::Result& r) { return std::string(r.out.begin(), r.out.end()); }

// A library of two icons: "Disk" (16 and 32 at 4 bits), then a blank name.
std::string SampleLibrary(const std::string& name) {
    // The output of the list test below is written for exactly this content. The second icon gets
    // no name, so listings call it "Icon 2" after its 1-based position, and file exports call it
    // "Icon2".
    IconList list;
    auto disk = std::make_unique<Icon>();
    disk->SetName("Disk");
    disk->AddImage(Solid(16, 16, 4));
    disk->AddImage(Solid(32, 32, 4));
    list.Add(std::move(disk));
    auto second = std::make_unique<Icon>();
    // This page is stored as PNG, so listings show it as 32 bpp PNG and give its size as the PNG's
    // own byte count.
    second->AddImage(testpages::Png(256, 256, 0xFF112233));
    list.Add(std::move(second));
    const std::string path = testpages::TempPath(name);
    IconLibraryFile icl;
    // Written by the program's own library writer, so these tests check the command line against
    // that writer rather than against an outside tool.
    icl.SaveToFile(path, list);
    return path;
}

// The icons of the library at path, read by our own reader.
void ReadLibrary(const std::string& path, IconList& list) {
    IconLibraryFile icl;
    // A list that fails to load here shows up as a fatal failure inside the helper, which the
    // callers catch with ASSERT_NO_FATAL_FAILURE.
    icl.LoadFromFile(path, list);
}

}  // namespace

// Help and version exit with 0, and every usage error exits with 2 and prints a usage text to
// standard error.
TEST(Cli, UsageHelpAndVersion) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // The usage errors are: no arguments, an unknown command, list without files, an unknown
    // option, pack without -o, -o without its value, -o without inputs, export without --format,
    // --format without its value, a format nothing writes, and a format without an input file.
    for (const Case& c :
         {Case{{"--help"}, 0}, Case{{"--version"}, 0}, Case{{}, 2}, Case{{"frobnicate"}, 2}, Case{{"list"}, 2},
          Case{{"list", "--bogus", "x"}, 2}, Case{{"pack", "a.icl"}, 2}, Case{{"pack", "-o"}, 2},
          Case{{"pack", "-o", "out.icl"}, 2}, Case{{"export", "x.ico"}, 2}, Case{{"export", "--format"}, 2},
          Case{{"export", "--format", "xyz", "x.ico"}, 2}, Case{{"export", "--format", "ico"}, 2}}) {
        const auto r = Cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << (c.args.empty() ? "(none)" : c.args[0]);
        // The usage text is only looked for on the failing cases; help and version print to
        // standard output.
        if (c.exitCode == 2) {
            EXPECT_NE(r.err.find("Usage:"), std::string::npos);
        }
    }
    // rfind(prefix, 0) == 0 is a starts-with test: the version line must begin with the program
    // name.
    EXPECT_EQ(Out(Cli({"--version"})).rfind("tavrin-cli ", 0), 0u);
    EXPECT_NE(Out(Cli({"--help"})).find("pack -o OUT.icl"), std::string::npos);
    EXPECT_NE(Out(Cli({"--help"})).find("export --format FORMAT"), std::string::npos);
    // When a format is unknown, the usage error also names the format that was asked for.
    EXPECT_NE(Cli({"export", "--format", "xyz", "x.ico"}).err.find("no exporter writes xyz"), std::string::npos);
}

TEST(Cli, ListsIconsAndPagesAsTextAndJson) {
    const std::string lib = SampleLibrary("Sample.icl");
    const auto text = Cli({"list", lib});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // Worked DIB sizes for 16x16 at 4 bpp: a 40-byte header, 16 colours × 4 = 64, pixels 16×16/2 =
    // 128, and an AND mask of 16 rows padded to 4 bytes = 64, giving 296. For 32x32 the same sum
    // is 40 + 64 + 512 + 128 = 744.
    EXPECT_EQ(Out(text), lib +
                             "\n"
                             "  1  Disk\n"
                             "      16x16  4 bpp  296 bytes  DIB\n"
                             "      32x32  4 bpp  744 bytes  DIB\n"
                             "  2  Icon 2\n"
                             "      256x256  32 bpp  " +
                             std::to_string(testpages::Png(256, 256, 0xFF112233).size()) + " bytes  PNG\n");

    const auto json = Cli({"list", "--json", lib});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // The JSON output is an array with one object per input file, even when there is only one
    // input.
    const QJsonArray files = QJsonDocument::fromJson(QByteArray(Out(json).c_str())).array();
    ASSERT_EQ(files.size(), 1);
    const QJsonArray icons = files[0]["icons"].toArray();
    ASSERT_EQ(icons.size(), 2);
    EXPECT_EQ(icons[0]["name"].toString(), "Disk");
    EXPECT_EQ(icons[0]["position"].toInt(), 1);
    // Pages keep the order in which they were added, so index 1 is the 32x32 page.
    const QJsonObject page = icons[0]["pages"].toArray()[1].toObject();
    EXPECT_EQ(page["width"].toInt(), 32);
    EXPECT_EQ(page["height"].toInt(), 32);
    EXPECT_EQ(page["bitsPerPixel"].toInt(), 4);
    EXPECT_EQ(page["bytes"].toInt(), 744);
    EXPECT_EQ(page["storage"].toString(), "DIB");
    EXPECT_EQ(icons[1]["pages"].toArray()[0].toObject()["storage"].toString(), "PNG");
}

TEST(Cli, FailedFileGoesToStandardErrorWithExitCodeOne) {
    const std::string lib = SampleLibrary("Good.icl");
    const std::string text = testpages::TempPath("notes.icl"), other = testpages::TempPath("notes.txt");
    tools::WriteFile(text, Bytes{'h', 'i', '\n'});
    tools::WriteFile(other, Bytes{'h', 'i', '\n'});
    // The good library comes last, so this checks that the two failures before it do not stop it
    // from being listed.
    const auto r = Cli({"list", text, other, lib});
    EXPECT_EQ(r.exitCode, 1);
    // Errors appear in input order, one line each. The .icl file reaches the library reader and
    // gets its message; the .txt file gets the generic one.
    EXPECT_EQ(r.err, text + ": This file is not icon library\n" + other + ": Not support this file.\n");
    EXPECT_NE(Out(r).find("Disk"), std::string::npos);  // the good file is still listed

    // pack writes nothing when an input fails.
    const std::string out = testpages::TempPath("never.icl");
    // One missing input must fail the whole pack, with exit 1 and its own message.
    const auto p = Cli({"pack", "-o", out, lib, "/no/such.icl"});
    EXPECT_EQ(p.exitCode, 1);
    EXPECT_EQ(p.err, "/no/such.icl: Cannot open file: /no/such.icl\n");
    // The output path is read back as empty, so pack wrote nothing even though the first input was
    // good.
    EXPECT_TRUE(tools::ReadFile(out).empty());
}

// A file whose extension no importer claims is read as its first bytes
// show: a module without extension or named .mun lists as the library does.
TEST(Cli, FilesWithoutAClaimedExtensionAreReadByTheirContent) {
    const std::string lib = SampleLibrary("Content.icl");
    const std::string named = Out(Cli({"list", lib}));
    // The copies have no extension, the .mun extension, and an extension no importer claims. Each
    // must list exactly as the .icl original does.
    for (const std::string copy : {"Content", "Content.mun", "Content.download"}) {
        const std::string path = testpages::TempPath(copy);
        std::filesystem::copy_file(lib, path, std::filesystem::copy_options::overwrite_existing);
        const auto r = Cli({"list", path});
        ASSERT_EQ(r.exitCode, 0) << copy << ": " << r.err;
        // The listing begins with the path, which differs between copies, so only the text after
        // it is compared.
        EXPECT_EQ(Out(r).substr(path.size()), named.substr(lib.size())) << copy;
    }
    // NSIS's installer stubs are modules without extension: as many icons
    // as icoutils finds icon groups.
    for (const std::string stub : {"zlib-x86-unicode", "lzma-amd64-unicode"}) {
        const std::string path = "/usr/share/nsis/Stubs/" + stub;
        // wrestool lists resources of type 14 (icon groups), one line each, so its line count is
        // the number of icons expected.
        const auto groups = tools::Run("wrestool", {"-l", "--type=14", path});
        ASSERT_EQ(groups.exitCode, 0) << groups.err;
        const auto json = Cli({"list", "--json", path});
        ASSERT_EQ(json.exitCode, 0) << json.err;
        const QJsonArray files = QJsonDocument::fromJson(QByteArray(Out(json).c_str())).array();
        ASSERT_EQ(files.size(), 1);
        // One icon for each icon group that wrestool finds.
        EXPECT_EQ(files[0]["icons"].toArray().size(), std::count(groups.out.begin(), groups.out.end(), '\n')) << stub;
    }

    // info reads by content too: the copy without an extension gives the original's two icons.
    const auto info = Cli({"info", testpages::TempPath("Content")});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(Out(info).find("Icons total: 2"), std::string::npos);

    const std::string junk = testpages::TempPath("junk");
    // 512 bytes of 0xEE match no known file start, so the file gets the generic message and exit
    // 1.
    tools::WriteFile(junk, Bytes(512, 0xEE));
    const auto r = Cli({"list", junk});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, junk + ": Not support this file.\n");
}

TEST(Cli, PackJoinsFilesInOrder) {
    const std::string a = SampleLibrary("A.icl"), b = SampleLibrary("B.icl");
    const std::string out = testpages::TempPath("joined.icl");
    // Two copies of the two-icon library, joined into one file.
    const auto r = Cli({"pack", "-o", out, a, b});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    IconList list;
    ASSERT_NO_FATAL_FAILURE(ReadLibrary(out, list));
    // Four icons in input order: A's Disk, A's unnamed one, B's Disk, and B's unnamed one, whose
    // single page is the PNG.
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[0].Name(), "Disk");
    // The unnamed icon comes back named "Icon 2" after packing.
    EXPECT_EQ(list[1].Name(), "Icon 2");
    EXPECT_EQ(list[2].Name(), "Disk");
    EXPECT_EQ(list[3].PageCount(), 1);
}

TEST(Cli, PackWithSizeAddsAConvertedPageWhereAnIconLacksIt) {
    const std::string out = testpages::TempPath("sized.icl");
    // Neither sample icon has a 48x48 page, so pack adds one to each icon.
    const auto r = Cli({"pack", "-o", out, "--size", "48x48", SampleLibrary("S.icl")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    IconList list;
    IconLibraryFile icl;
    icl.LoadFromFile(out, list);
    ASSERT_EQ(list.Count(), 2);
    // Disk grows from its 16 and 32 pages to three.
    EXPECT_EQ(list[0].PageCount(), 3);  // 16, 32 and the new 48
    EXPECT_TRUE(list[0].HasSize(48, 48));
    EXPECT_TRUE(list[1].HasSize(48, 48));

    // A size the icons already have adds nothing.
    const auto same = Cli({"pack", "-o", out, "--size", "32x32", SampleLibrary("T.icl")});
    ASSERT_EQ(same.exitCode, 0) << same.err;
    IconList again;
    icl.LoadFromFile(out, again);
    EXPECT_EQ(again[0].PageCount(), 2);

    // Each of these is a usage error with exit 2: a single number, a zero side, a missing side, an
    // out-of-range side, and a non-digit inside a number.
    for (const char* bad : {"48", "0x48", "48x", "x48", "70000x1", "4a8x48"})
        EXPECT_EQ(Cli({"pack", "-o", out, "--size", bad, SampleLibrary("U.icl")}).exitCode, 2) << bad;
}

TEST(Cli, NamesShowAsUtf8OrWindows1252) {
    // Bytes that form valid UTF-8 are shown as UTF-8.
    EXPECT_EQ(DisplayText("Caf\xC3\xA9"), QString::fromUtf8("Café"));
    // Bytes that are not valid UTF-8 are read as Windows-1252, where 0x93 and 0x94 are curly
    // quotes, 0xE9 is é and 0x80 is €.
    EXPECT_EQ(DisplayText("\x93Quoted\x94 caf\xE9 \x80"), QString::fromUtf8("“Quoted” café €"));
}

// --- Through the registry: every importer, exporter and plug-in -----------------

namespace {

std::string SampleIcon(const std::string& name) {
    const std::string path = testpages::TempPath(name);
    // Two DIB pages: 16x16 at 4 bpp and 32x32 at 8 bpp. Listings name the icon after the file's
    // stem.
    tools::WriteFile(path, testpages::Ico({Solid(16, 16, 4), Solid(32, 32, 8)}));
    return path;
}

std::string FreshFolder(const std::string& name) {
    const std::string path = testpages::TempPath(name);
    // If the folder already exists, create_directory leaves it and its files alone, so each caller
    // passes a name of its own.
    std::filesystem::create_directory(path);
    return path;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // directory_iterator yields entries in no fixed order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(CliRegistry, ListsIconFilesAndPluginTypes) {
    const std::string ico = SampleIcon("Arrow.ico");
    const auto r = Cli({"list", ico});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 2216 for 32x32 at 8 bpp: a 40-byte header, 256 colours × 4 = 1024, pixels 32×32 = 1024, and
    // a mask of 32 rows × 4 = 128.
    EXPECT_EQ(Out(r), ico + "\n  1  Arrow\n      16x16  4 bpp  296 bytes  DIB\n      32x32  8 bpp  2216 bytes  DIB\n");

    // IconRes.ipl lies beside tavrin-cli: .res files of windres are read through it.
    const std::string rc = testpages::TempPath("one.rc"), res = testpages::TempPath("one.res");
    tools::WriteFile(rc, Bytes());
    // The temporary ofstream truncates the file and writes a one-line script that names the .ico
    // as icon resource Main.
    std::ofstream(rc) << "Main ICON \"" << ico << "\"\n";
    // windres chooses its output format from the .res extension.
    const auto windres = tools::Run("x86_64-w64-mingw32-windres", {"--preprocessor=cpp", "-i", rc, "-o", res});
    ASSERT_EQ(windres.exitCode, 0) << windres.err;
    const auto listed = Cli({"list", res});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    // The resource appears as MAIN, although the script writes Main.
    EXPECT_EQ(Out(listed),
              res + "\n  1  MAIN\n      16x16  4 bpp  296 bytes  DIB\n      32x32  8 bpp  2216 bytes  DIB\n");
}

TEST(CliRegistry, ExportsIconFilesIntoAFolder) {
    const std::string lib = SampleLibrary("ForIco.icl"), folder = FreshFolder("icons");
    // The format is given in capitals here; "ico" below and ".icl" in another test show that case
    // and a leading dot are both accepted.
    const auto r = Cli({"export", "--format", "ICO", "--out", folder, lib});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Out(r), "2 icons exported\n");
    for (const char* name : {"Disk.ico", "Icon2.ico"}) {
        // icotool lists each file without an error, so each one is a readable .ico.
        const auto listed = tools::Run("icotool", {"-l", folder + "/" + name});
        EXPECT_EQ(listed.exitCode, 0) << name << listed.err;
    }
    // A folder that does not exist is made, with its parents.
    const auto missing = Cli({"export", "--format", "ico", "--out", folder + "/new/deeper", lib});
    ASSERT_EQ(missing.exitCode, 0) << missing.err;
    EXPECT_EQ(FilesIn(folder + "/new/deeper"), (std::vector<std::string>{"Disk.ico", "Icon2.ico"}));
}

TEST(CliRegistry, ExportsForOtherDesktops) {
    const std::string lib = SampleLibrary("ForDesktops.icl");
    // The help text names the desktop formats and says that icns and iconset write one file per
    // icon.
    EXPECT_NE(Out(Cli({"--help"})).find("icns and iconset (one per icon in DIR) or theme"), std::string::npos);
    struct Case {
        const char* format;
        std::vector<std::string> written;  // relative to DIR
    };
    // Paths that must exist afterwards: iconset folders hold a PNG for each size, and a theme has
    // an index.theme file and size folders for each icon.
    for (const Case& c : {Case{"icns", {"Disk.icns", "Icon2.icns"}},
                          Case{"iconset", {"Disk.iconset/icon_32x32.png", "Icon2.iconset/icon_256x256.png"}},
                          Case{"theme", {"index.theme", "16x16/apps/Disk.png", "256x256/apps/Icon2.png"}}}) {
        const std::string folder = FreshFolder(std::string("desktop-") + c.format);
        const auto r = Cli({"export", "--format", c.format, "--out", folder, lib});
        ASSERT_EQ(r.exitCode, 0) << c.format << r.err;
        EXPECT_EQ(Out(r), "2 icons exported\n");
        for (const std::string& name : c.written) EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
    }
}

TEST(CliRegistry, ExportsALibraryOrAPluginFile) {
    const std::string ico = SampleIcon("Single.ico"), lib = SampleLibrary("Two.icl");
    const std::string icl = testpages::TempPath("out.icl"), res = testpages::TempPath("out.res");
    // All icons from every input go into one library: 1 from the .ico and 2 from the library, 3 in
    // all.
    const auto r = Cli({"export", "--format", ".icl", "--out", icl, ico, lib});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Out(r), "3 icons exported\n");
    IconList list;
    IconLibraryFile reader;
    reader.LoadFromFile(icl, list);
    ASSERT_EQ(list.Count(), 3);
    // The .ico's only icon is named after its file stem.
    EXPECT_EQ(list[0].Name(), "Single");

    const auto p = Cli({"export", "--format", "res", "--out", res, icl});
    ASSERT_EQ(p.exitCode, 0) << p.err;
    // windres turns the .res back into script text, which shows how each resource was written.
    const auto windres = tools::Run("x86_64-w64-mingw32-windres", {"-i", res, "-O", "rc", "-o", res + ".rc"});
    EXPECT_EQ(windres.exitCode, 0) << windres.err;
    const Bytes rcText = tools::ReadFile(res + ".rc");
    // The icon group comes out under the name Single with type 14.
    EXPECT_NE(std::string(rcText.begin(), rcText.end()).find("\"Single\" 14"), std::string::npos);

    // Nothing is written when an input fails.
    const std::string never = testpages::TempPath("never.res");
    EXPECT_EQ(Cli({"export", "--format", "res", "--out", never, ico, "/no/such.ico"}).exitCode, 1);
    // A failed input leaves no output file at all, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(never));
}

// --- extract, dedupe, info, progress and help -----------------------------------

namespace {

// These paths need the NSIS package to be installed.
const std::string kNsisIcons = "/usr/share/nsis/Contrib/Graphics/Icons/";

// A DLL of the resources script names, built by windres and ld.
std::string ResourceDll(const std::string& name, const std::string& script) {
    const std::string rc = testpages::TempPath(name + ".rc"), res = testpages::TempPath(name + ".res"),
                      dll = testpages::TempPath(name + ".dll");
    std::ofstream(rc) << script;
    // windres writes a COFF object, and ld links it into a DLL. The -e 0 option sets the entry
    // point to 0, so the DLL holds nothing but resources.
    const auto windres = tools::Run("x86_64-w64-mingw32-windres", {"--preprocessor=cpp", rc, "-O", "coff", "-o", res});
    EXPECT_EQ(windres.exitCode, 0) << windres.err;
    const auto ld = tools::Run("x86_64-w64-mingw32-ld", {"--dll", "-e", "0", "-o", dll, res});
    EXPECT_EQ(ld.exitCode, 0) << ld.err;
    return dll;
}

// A DLL with two NSIS icons as groups 1 and 2.
std::string NsisDll() {
    // Numbered groups carry no names, so exports name them from the file stem plus a number.
    return ResourceDll(
        "extract", "1 ICON \"" + kNsisIcons + "modern-install.ico\"\n2 ICON \"" + kNsisIcons + "llama-grey.ico\"\n");
}

// icotool's "--width=W --height=H" lines of an .ico file, one per page.
std::vector<std::string> IcotoolSizes(const std::string& ico) {
    const auto listed = tools::Run("icotool", {"-l", ico});
    EXPECT_EQ(listed.exitCode, 0) << ico << listed.err;
    std::vector<std::string> sizes;
    std::istringstream lines(std::string(listed.out.begin(), listed.out.end()));
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("--width=");
        // Keeps, for example, "--width=16 --height=16" out of an icotool line: the text from
        // "--width=" up to " --bit-depth".
        if (at != std::string::npos) sizes.push_back(line.substr(at, line.find(" --bit-depth") - at));
    }
    return sizes;
}

}  // namespace

TEST(CliExtract, EveryIconOfEveryFileAndTheRestAfterAFailure) {
    const std::string lib = SampleLibrary("Extract.icl"), dll = NsisDll(), folder = FreshFolder("extracted");
    // The missing file sits between two good ones, and the run must go on past it.
    const auto r = Cli({"extract", "-o", folder, lib, "/no/such.ico", dll});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("/no/such.ico: Cannot open file", 0), 0u) << r.err;
    // There is exactly one error line, for the missing file.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    // 2 icons from the library plus 2 groups from the DLL gives 4.
    EXPECT_EQ(Out(r), "4 icons extracted\n");
    // Named by the export rule: the icon's name, or prefix and number.
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Disk.ico", "Icon2.ico", "extract001.ico", "extract002.ico"}));
    EXPECT_EQ(IcotoolSizes(folder + "/Disk.ico"),
              (std::vector<std::string>{"--width=16 --height=16", "--width=32 --height=32"}));
    // The pages of each group are those wrestool finds in the module.
    for (const char* group : {"1", "2"}) {
        const std::string theirs = testpages::TempPath(std::string("wrestool-") + group + ".ico");
        // wrestool extracts group 1 or 2 as an .ico for comparison.
        const auto w = tools::Run("wrestool", {"-x", "-t14", "-n", group, "-o", theirs, dll});
        ASSERT_EQ(w.exitCode, 0) << w.err;
        EXPECT_EQ(IcotoolSizes(folder + "/extract00" + group + ".ico"), IcotoolSizes(theirs)) << group;
    }

    // --size keeps one page of that size per icon; a second run does not overwrite.
    const auto sized = Cli({"extract", "--size", "16x16", "-o", folder, lib});
    ASSERT_EQ(sized.exitCode, 0) << sized.err;
    EXPECT_EQ(IcotoolSizes(folder + "/Disk_1.ico"), (std::vector<std::string>{"--width=16 --height=16"}));

    // A format of many icons per file gets one file per input.
    const std::string libs = FreshFolder("extracted-icl");
    ASSERT_EQ(Cli({"extract", "--format", "icl", "-o", libs, lib, dll}).exitCode, 0);
    // One library per input, named after each input's stem. The two names differ only in case.
    EXPECT_EQ(FilesIn(libs), (std::vector<std::string>{"Extract.icl", "extract.icl"}));

    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"extract"}, {"extract", "--format", "nope", lib}, {"extract", "--size", "9", lib}})
        EXPECT_EQ(Cli(bad).exitCode, 2);
}

TEST(CliExtract, QualityOfJpegFilesIsTheOneAsked) {
    const std::string lib = SampleLibrary("Quality.icl");
    // ImageMagick estimates the quality from the file's quantization tables.
    const auto qualityOf = [](const std::string& file) {
        // ImageMagick's %Q prints the estimated JPEG quality as a plain number.
        const auto r = tools::Run("identify", {"-format", "%Q", file});
        return std::string(r.out.begin(), r.out.end());
    };
    for (const char* quality : {"20", "95"}) {
        SCOPED_TRACE(quality);
        const std::string pages = FreshFolder(std::string("quality-") + quality);
        const auto extracted = Cli({"extract", "--format", "jpg", "--quality", quality, "-o", pages, lib});
        ASSERT_EQ(extracted.exitCode, 0) << extracted.err;
        // extract and export name their JPEG files differently; each one is checked for the
        // quality that was asked.
        EXPECT_EQ(qualityOf(pages + "/Disk_16_16_16.JPG"), quality);
        const std::string icons = FreshFolder(std::string("quality-export-") + quality);
        const auto exported = Cli({"export", "--format", "jpg", "--quality", quality, "--out", icons, lib});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        EXPECT_EQ(qualityOf(icons + "/Disk_32_32_16.JPG"), quality);
    }
    for (const char* command : {"extract", "export"})
        for (const std::vector<std::string>& options : {std::vector<std::string>{"--format", "jpg", "--quality", "0"},
                                                        {"--format", "jpg", "--quality", "101"},
                                                        {"--format", "jpg", "--quality", "high"},
                                                        {"--format", "png", "--quality", "50"}}) {
            std::vector<std::string> args = {command};
            args.insert(args.end(), options.begin(), options.end());
            args.insert(args.end(), {"--out", FreshFolder("quality-bad"), lib});
            // args ends with "--out", folder, lib; extract takes -o instead, so the option at
            // size()-3 is swapped.
            if (std::string(command) == "extract") args[args.size() - 3] = "-o";
            const auto r = Cli(args);
            EXPECT_EQ(r.exitCode, 2) << command << " " << options.back();
            EXPECT_NE(r.err.find("--quality"), std::string::npos) << r.err;
        }
}

TEST(CliExtract, ProgressBarOnlyOnATerminal) {
    const std::string a = SampleLibrary("P1.icl"), b = SampleLibrary("P2.icl"), folder = FreshFolder("progress");
    const auto piped = Cli({"extract", "-o", folder, a, b});
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    // When standard error is a pipe, no progress bar is drawn and nothing at all is printed there.
    EXPECT_EQ(piped.err, "");
    // script(1) gives the program a terminal for its standard error.
    const std::string command = std::string(TAVRIN_CLI) + " extract -o " + folder + " " + a + " " + b;
    // script's -q keeps its own messages out, -e passes on the program's exit code, and -c runs
    // the command. Writing the typescript to /dev/null leaves only the terminal's output.
    const auto terminal = tools::Run("script", {"-qec", command, "/dev/null"});
    ASSERT_EQ(terminal.exitCode, 0) << terminal.err;
    const std::string shown(terminal.out.begin(), terminal.out.end());
    // A bar that has finished ends with "] 2/2" for the two inputs.
    EXPECT_NE(shown.find("] 2/2"), std::string::npos) << shown;
}

TEST(CliDedupe, RemovesDuplicatesAndReportsHowManyWent) {
    IconList list;
    // Icons 1, 3 and 4 share one page value: 2 of them are duplicates, and 2 distinct icons are
    // left.
    for (uint32_t value : {1u, 2u, 1u, 1u}) {
        auto icon = std::make_unique<Icon>();
        icon->AddImage(Solid(16, 16, 4, value));
        list.Add(std::move(icon));
    }
    const std::string lib = testpages::TempPath("Dupes.icl"), copy = testpages::TempPath("Deduped.icl");
    IconLibraryFile icl;
    icl.SaveToFile(lib, list);
    const Bytes original = tools::ReadFile(lib);

    const auto toCopy = Cli({"dedupe", "-o", copy, lib});
    ASSERT_EQ(toCopy.exitCode, 0) << toCopy.err;
    EXPECT_EQ(Out(toCopy), "2 duplicate icons removed, 2 icons left\n");
    // With -o the input library stays byte for byte as it was.
    EXPECT_EQ(tools::ReadFile(lib), original);
    IconList back;
    icl.LoadFromFile(copy, back);
    EXPECT_EQ(back.Count(), 2);

    // The in-place run removes the same 2 duplicates, so running again finds none.
    ASSERT_EQ(Cli({"dedupe", lib}).exitCode, 0);
    EXPECT_EQ(Out(Cli({"dedupe", lib})), "0 duplicate icons removed, 2 icons left\n");

    // Never rewrites a file that is not a library; a missing one fails.
    const std::string ico = SampleIcon("Keep.ico");
    // dedupe refuses an .ico with exit 2; it only rewrites libraries.
    EXPECT_EQ(Cli({"dedupe", ico}).exitCode, 2);
    EXPECT_EQ(Cli({"dedupe", "/no/such.icl"}).exitCode, 1);
    // Two inputs are a usage error.
    EXPECT_EQ(Cli({"dedupe", lib, copy}).exitCode, 2);
}

TEST(CliInfo, LibraryStatisticsAsTextAndJson) {
    const std::string lib = SampleLibrary("Info.icl");
    const long long pngBytes = static_cast<long long>(testpages::Png(256, 256, 0xFF112233).size());
    const long long total = 4 + 6 + 296 + 744 + pngBytes;  // names "Disk" and "Icon 2", then the pages
    // The missing file fails with exit 1, but the library before it is still reported.
    const auto text = Cli({"info", lib, "/no/such.icl"});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.err, "/no/such.icl: Cannot open file: /no/such.icl\n");
    // The total is 4 + 6 + 296 + 744 = 1050 plus the PNG's size, shown with thousands separators.
    // The formats are listed in page order.
    EXPECT_EQ(Out(text), lib + "\n  Icons total: 2\n  Images total: 3\n  Icon size: " + FormatThousands(total) +
                             " bytes\n  Image formats (3)\n    16x16, 16 Color\n    32x32, 16 Color\n"
                             "    256x256, Windows XP\n");

    const auto json = Cli({"info", "--json", lib});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonObject stats = QJsonDocument::fromJson(QByteArray(Out(json).c_str())).array()[0].toObject();
    EXPECT_EQ(stats["icons"].toInt(), 2);
    EXPECT_EQ(stats["images"].toInt(), 3);
    // toInteger is used because the byte total is compared as a 64-bit number.
    EXPECT_EQ(stats["bytes"].toInteger(), total);
    ASSERT_EQ(stats["formats"].toArray().size(), 3);
    EXPECT_EQ(stats["formats"].toArray()[2].toObject()["width"].toInt(), 256);
}

// --- set-icon ---------------------------------------------------------------------

namespace {

// The pages of a program's icon group as wrestool extracts them.
std::vector<Bytes> WrestoolPages(const std::string& program, const std::string& group) {
    const std::string ico = testpages::TempPath("wrestool-group.ico");
    // The file is removed first so that a failed extraction cannot leave an older group's pages to
    // be read.
    std::filesystem::remove(ico);
    const auto w = tools::Run("wrestool", {"-x", "-t14", "-n", group, "-o", ico, program});
    EXPECT_EQ(w.exitCode, 0) << w.err;
    std::vector<Bytes> pages;
    const Bytes stream = tools::ReadFile(ico);
    // Splits the .ico stream into the bytes of each page, so pages are compared byte for byte.
    ForEachIcoImage(stream, [&](std::span<const uint8_t> page) { pages.emplace_back(page.begin(), page.end()); });
    return pages;
}

// The pages of the second icon of TwoIconLibrary, which none of the NSIS
// icons has.
std::vector<Bytes> SecondIcon() { return {Solid(16, 16, 8, 5), Solid(48, 48, 4, 9)}; }

std::string TwoIconLibrary() {
    IconList list;
    list.Add(testpages::MakeIcon("First", {Solid(32, 32, 4, 1)}));
    list.Add(testpages::MakeIcon("Second", SecondIcon()));
    const std::string path = testpages::TempPath("two-icons.icl");
    IconLibraryFile icl;
    icl.SaveToFile(path, list);
    return path;
}

std::string Copy(const std::string& from, const std::string& name, const Bytes& bytes = {}) {
    const std::string to = testpages::TempPath(name);
    // Empty bytes mean copy the file at from. That is why callers writing their own bytes pass ""
    // as from, and why this helper cannot write an empty file.
    tools::WriteFile(to, bytes.empty() ? tools::ReadFile(from) : bytes);
    return to;
}

}  // namespace

TEST(CliSetIcon, BadUsageExitsWithTwo) {
    const std::string dll = NsisDll(), ico = SampleIcon("Usage.ico");
    // These must all be usage errors: missing files, an extra file, --add together with --group,
    // group 0, group 70000, an empty group, icon 0, a word as the icon, an unknown signature mode,
    // an unknown option, and -o without its value.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {dll},
        {dll, ico, ico},
        {"--add", "--group", "1", dll, ico},
        {"--group", "0", dll, ico},
        {"--group", "70000", dll, ico},
        {"--group", "", dll, ico},
        {"--icon", "0", dll, ico},
        {"--icon", "two", dll, ico},
        {"--signature", "keep", dll, ico},
        {"--bogus", dll, ico},
        {dll, ico, "-o"},
    };
    const Bytes before = tools::ReadFile(dll);
    for (const auto& rest : cases) {
        std::vector<std::string> args{"set-icon"};
        args.insert(args.end(), rest.begin(), rest.end());
        const auto r = Cli(args);
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(rest);
        EXPECT_NE(r.err.find("Usage: tavrin-cli set-icon"), std::string::npos) << r.err;
    }
    // No usage error may touch the program.
    EXPECT_EQ(tools::ReadFile(dll), before);
}

TEST(CliSetIcon, AFailedFileIsNamedAndNothingIsWritten) {
    const std::string dll = NsisDll(), ico = SampleIcon("Fail.ico");
    const std::string text = Copy(ico, "notes.exe", Bytes{'h', 'i', '\n'});
    const Bytes before = tools::ReadFile(dll);
    struct Case {
        std::vector<std::string> args;
        std::string namedFile;  // the line on standard error starts with it
    };
    // Each case fails with exit 1. The single error line starts with the file at fault: the icon
    // source, the program, or the -o target.
    const Case cases[] = {
        {{dll, "/no/such.ico"}, "/no/such.ico: Cannot open file"},
        {{"/no/such.exe", ico}, "/no/such.exe: "},
        {{"--icon", "3", dll, ico}, ico + ": there is no icon 3: the file holds 1 icon\n"},
        {{text, ico}, text + ": "},
        {{"--group", "7", dll, ico}, dll + ": "},
        {{"--group", "NOSUCH", dll, ico}, dll + ": "},
        {{"-o", "/no/such/folder/out.dll", dll, ico}, "/no/such/folder/out.dll: "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"set-icon"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = Cli(args);
        EXPECT_EQ(r.exitCode, 1) << testing::PrintToString(c.args);
        EXPECT_EQ(r.err.rfind(c.namedFile, 0), 0u) << r.err;
        // Exactly one line on standard error, and nothing on standard output.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(Out(r), "");
    }
    // The program and the text file named as a program are both unchanged.
    EXPECT_EQ(tools::ReadFile(dll), before);
    EXPECT_EQ(tools::ReadFile(text), (Bytes{'h', 'i', '\n'}));
}

TEST(CliSetIcon, ReplacesOrAddsAGroupThatWrestoolReadsBack) {
    const std::string dll = NsisDll(), icons = TwoIconLibrary();
    const std::vector<Bytes> firstGroup = WrestoolPages(dll, "1"), secondGroup = WrestoolPages(dll, "2");
    ASSERT_FALSE(firstGroup.empty());
    struct Case {
        std::vector<std::string> options;
        std::string said;     // after "<program>: "
        std::string written;  // the group wrestool then finds the icon in
        std::string kept;     // a group left as it was, and its pages
        std::vector<Bytes> keptPages;
    };
    // By default group 1 is replaced. --group 2 replaces the second group. --add writes 3, the
    // number after the two groups there.
    const Case cases[] = {
        {{}, "icon group 1 replaced", "1", "2", secondGroup},
        {{"--group", "2"}, "icon group 2 replaced", "2", "1", firstGroup},
        {{"--add"}, "icon added as group 3", "3", "2", secondGroup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        // Each case edits a fresh copy in place, because set-icon rewrites its program.
        const std::string program = Copy(dll, "set-icon.dll");
        // --icon 2 takes the library's second icon, whose pages are SecondIcon().
        std::vector<std::string> args{"set-icon", "--icon", "2"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {program, icons});
        const auto r = Cli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(Out(r), program + ": " + c.said + "\n");
        EXPECT_EQ(WrestoolPages(program, c.written), SecondIcon());
        // The group that was not touched keeps the pages wrestool found before the edit.
        EXPECT_EQ(WrestoolPages(program, c.kept), c.keptPages);
    }
}

TEST(CliSetIcon, OutputFileLeavesTheProgramAsItIs) {
    // An .icl is a PE file too, read back here by our own reader.
    const std::string lib = TwoIconLibrary(), ico = SampleIcon("Out.ico");
    const Bytes before = tools::ReadFile(lib);
    const std::string out = testpages::TempPath("two-icons-out.icl");
    // The library is edited as a program: group 2 is replaced by the .ico's pages and written to
    // out.
    const auto r = Cli({"set-icon", "--group", "2", "-o", out, lib, ico});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Out(r), out + ": icon group 2 replaced\n");
    EXPECT_EQ(tools::ReadFile(lib), before);
    IconList list;
    ASSERT_NO_FATAL_FAILURE(ReadLibrary(out, list));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0].Name(), "First");
    EXPECT_EQ(list[0].PageCount(), 1);
    // Only the pages change; the library's icon names stay as they were.
    EXPECT_EQ(list[1].Name(), "Second");  // the name table is kept
    ASSERT_EQ(list[1].PageCount(), 2);
    // These are the .ico's two pages, 16x16 at 4 bpp and 32x32 at 8 bpp, with SampleIcon's default
    // colour.
    EXPECT_EQ(list[1].Page(0), Solid(16, 16, 4));
    EXPECT_EQ(list[1].Page(1), Solid(32, 32, 8));
}

TEST(CliSetIcon, AGroupIsFoundByItsNameInAnyCase) {
    const std::string ico = SampleIcon("Named.ico");
    const std::string dll = ResourceDll("named", "Main ICON \"" + kNsisIcons + "llama-grey.ico\"\n");
    // The name is given in lower case, while the module stores MAIN.
    const auto r = Cli({"set-icon", "--group", "main", dll, ico});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The message reports the group under its stored name.
    EXPECT_EQ(Out(r), dll + ": icon group MAIN replaced\n");
    EXPECT_EQ(WrestoolPages(dll, "MAIN"), (std::vector<Bytes>{Solid(16, 16, 4), Solid(32, 32, 8)}));
}

// --- Pages whose header promises more than their bytes hold --------------------------

namespace {

// tavrin-cli with its address space capped, so that an allocation without
// bound fails at once instead of taking the machine's memory.
// AddressSanitizer reserves terabytes of address space: its build runs
// uncapped (the plain build keeps the guard).
tools::Result CappedCli(const std::vector<std::string>& args) {
#if defined(__SANITIZE_ADDRESS__)
    // Passed through with no cap, because AddressSanitizer's own reservation would not fit under
    // one.
    return Cli(args);
#else
    // prlimit runs the program with an address-space limit of 2 << 30 = 2147483648 bytes, 2 GiB.
    std::vector<std::string> capped{"--as=" + std::to_string(uint64_t(2) << 30), TAVRIN_CLI};
    capped.insert(capped.end(), args.begin(), args.end());
    return tools::Run("prlimit", capped);
#endif
}

// Page messages end with this text, and the cases below look for it after the page's description.
const char* const kSideTooLarge = " cannot be used: its width or height is not 1 to 16384 pixels.";

// The 198-byte file whose 1-bit page says 65535 x 32767, and a PNG page
// whose IHDR says 469762080 x 32 under a directory entry of 32 x 32.
std::string OversizedIco() {
    const Bytes ico = testpages::IcoSaying(testpages::OversizedDib(), 65535, 32767, 1);
    // The exact file size is asserted, so the size the header claims is far beyond the bytes that
    // are there.
    EXPECT_EQ(ico.size(), 198u);
    // Bytes are given, so Copy writes them and ignores the empty from.
    return Copy("", "bomb.ico", ico);
}
// The directory entry says 32x32, while the PNG's own header holds the large width.
std::string LyingPngIco() { return Copy("", "liar.ico", testpages::IcoSaying(testpages::LyingPng(), 32, 32, 32)); }

}  // namespace

TEST(CliPageSize, EveryPathRefusesThePageNamedWithoutAllocatingIt) {
    const std::string bomb = OversizedIco(), liar = LyingPngIco(), program = TwoIconLibrary();
    const Bytes programBefore = tools::ReadFile(program);
    const std::string out = testpages::TempPath("page-size-out");
    // The message gives the size from the page's own header and the icon's name, which is the file
    // stem.
    const std::string bombPage = "Image 1 (65535x32767, 1 bpp) of icon \"bomb\"" + std::string(kSideTooLarge);
    const std::string liarPage = "Image 1 (469762080x32, 32 bpp) of icon \"liar\"" + std::string(kSideTooLarge);
    const struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"extract", "--format", "png", "-o", out, bomb}, bombPage},
        {{"extract", "--format", "bmp", "-o", out, bomb}, bombPage},
        {{"extract", "--format", "jpg", "-o", out, bomb}, bombPage},
        {{"extract", "--size", "32x32", "-o", out, bomb}, bombPage},
        {{"extract", "--format", "png", "-o", out, liar}, liarPage},
        {{"set-icon", program, bomb}, bomb + ": " + bombPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2]);
        // The folder is removed before each case, so the emptiness check sees only what that case
        // wrote.
        std::filesystem::remove_all(out);
        const auto r = CappedCli(c.args);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Only the program's own message may appear; no Qt painting warning may show up.
        EXPECT_EQ(r.err.find("QPainter"), std::string::npos) << r.err;  // nothing but our own words
        EXPECT_TRUE(!std::filesystem::exists(out) || std::filesystem::is_empty(out));
    }
    // set-icon refused before writing, so the program is unchanged.
    EXPECT_EQ(tools::ReadFile(program), programBefore);
}

TEST(CliPageSize, ListAndInfoShowThePagesOwnHeader) {
    const std::string liar = LyingPngIco();
    const auto listed = Cli({"list", liar});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    // list reads the size from the PNG's own header, not from the directory entry's 32x32, and
    // does not decode the page.
    EXPECT_NE(Out(listed).find("469762080x32  32 bpp"), std::string::npos) << Out(listed);
    const auto info = Cli({"info", liar});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(Out(info).find("    469762080x32, Windows XP\n"), std::string::npos) << Out(info);
}

TEST(CliSetIcon, ASignedProgramIsRefusedUnlessTheSignatureMayGo) {
    const std::string ico = SampleIcon("Signed.ico");
    // The NSIS DLL with a certificate table added, which set-icon treats as signed.
    const Bytes signedDll = testpages::WithCertificateTable(tools::ReadFile(NsisDll()));
    const std::string program = Copy(ico, "signed.dll", signedDll);
    const auto refused = Cli({"set-icon", program, ico});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err.rfind(program + ": ", 0), 0u) << refused.err;
    // A refused signed program is left byte for byte as it was.
    EXPECT_EQ(tools::ReadFile(program), signedDll);
    // "refuse" behaves the same as leaving --signature out.
    EXPECT_EQ(Cli({"set-icon", "--signature", "refuse", program, ico}).exitCode, 1);

    const auto stripped = Cli({"set-icon", "--signature", "strip", program, ico});
    ASSERT_EQ(stripped.exitCode, 0) << stripped.err;
    EXPECT_EQ(Out(stripped), program +
                                 ": icon group 1 replaced; its signature was removed, so the program must be "
                                 "signed again\n");
    // With "strip" the certificate table is removed, and the message says the program must be
    // signed again.
    EXPECT_EQ(testpages::CertificateTableSize(tools::ReadFile(program)), 0u);
    // Group 1 now holds Signed.ico's two pages.
    EXPECT_EQ(WrestoolPages(program, "1"), (std::vector<Bytes>{Solid(16, 16, 4), Solid(32, 32, 8)}));
}

TEST(Cli, EveryCommandHasItsHelp) {
    for (const char* command : {"list", "pack", "export", "extract", "dedupe", "info", "set-icon", "formats"}) {
        // Each command's help exits with 0 and begins with its own usage line on standard output.
        const auto r = Cli({command, "--help"});
        EXPECT_EQ(r.exitCode, 0) << command;
        EXPECT_EQ(Out(r).rfind(std::string("Usage: tavrin-cli ") + command, 0), 0u) << Out(r);
    }
    // The general help names these commands as well.
    for (const char* command : {"extract", "dedupe", "info", "set-icon", "formats"})
        EXPECT_NE(Out(Cli({"--help"})).find(std::string("tavrin-cli ") + command), std::string::npos) << command;
}

// What --format takes, for shell completion: every exporter once, the
// plug-in beside the program (IconRes.ipl) included; each one is accepted.
TEST(Cli, FormatsListsEveryExporterOnce) {
    const auto r = Cli({"formats"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> formats;
    std::istringstream lines(Out(r));
    // formats prints one format on each line.
    for (std::string line; std::getline(lines, line);) formats.push_back(line);
    for (const char* expected : {"ico", "icl", "icns", "iconset", "theme", "bmp", "png", "res"})
        EXPECT_NE(std::find(formats.begin(), formats.end(), expected), formats.end()) << expected << "\n" << Out(r);
    std::vector<std::string> sorted = formats;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, equal neighbours would mean a format listed twice.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << Out(r);
    for (const std::string& format : formats) {
        // The file is missing, so nothing is written; the format is known.
        const auto known = Cli({"export", "--format", format, "--out", testpages::TempPath("never"), "/no/such.ico"});
        EXPECT_EQ(known.exitCode, 1) << format << ": " << known.err;
    }
    // formats takes no arguments.
    EXPECT_EQ(Cli({"formats", "extra"}).exitCode, 2);
}

// A control-panel module and an ActiveX control list every page of every
// icon group, as the same file named .dll does and as wrestool finds them.
TEST(CliRegistry, ModulesOfEveryExtensionListEveryPage) {
    const std::string folder = testpages::TempPath("depths");
    std::filesystem::create_directories(folder);
    const std::string a = folder + "/a.ico", b = folder + "/b.ico", rc = folder + "/m.rc", object = folder + "/m.o";
    // The first group has four pages (DIB at 4, 8 and 32 bpp, and a PNG), the second has two, six
    // in all.
    tools::WriteFile(a, testpages::Ico({Solid(16, 16, 4), Solid(32, 32, 8), Solid(48, 48, 32, 0xFF00FF00u),
                                        testpages::Png(256, 256, 0xFF336699u)}));
    tools::WriteFile(b, testpages::Ico({Solid(16, 16, 8), Solid(32, 32, 32, 0xFFFF0000u)}));
    std::ofstream(rc) << "1 ICON \"" << a << "\"\n2 ICON \"" << b << "\"\n";
    ASSERT_EQ(tools::Run("x86_64-w64-mingw32-windres", {"--preprocessor=cpp", rc, "-O", "coff", "-o", object}).exitCode,
              0);
    const std::string dll = folder + "/panel.dll";
    ASSERT_EQ(tools::Run("x86_64-w64-mingw32-ld", {"--dll", "-e", "0", "-o", dll, object}).exitCode, 0);
    // wrestool lists resources of type 3 (single icon images), one line for each page of every
    // group.
    const auto resources = tools::Run("wrestool", {"-l", "-t3", dll});
    ASSERT_EQ(resources.exitCode, 0) << resources.err;
    const auto icons = [](const std::string& file) {
        const auto r = Cli({"list", "--json", file});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return QJsonDocument::fromJson(QByteArray::fromStdString(Out(r))).array()[0].toObject()["icons"].toArray();
    };
    const QJsonArray expected = icons(dll);
    ASSERT_EQ(expected.size(), 2);
    // The pages of both listed icons together must equal wrestool's line count.
    EXPECT_EQ(expected[0].toObject()["pages"].toArray().size() + expected[1].toObject()["pages"].toArray().size(),
              std::count(resources.out.begin(), resources.out.end(), '\n'));
    // The upper-case .CPL checks that the extension is matched regardless of case.
    for (const char* ext : {".cpl", ".ocx", ".CPL"}) {
        const std::string module = folder + "/panel" + ext;
        std::filesystem::copy_file(dll, module, std::filesystem::copy_options::overwrite_existing);
        // Each copy must give the same JSON icons as the .dll, page for page.
        EXPECT_EQ(icons(module), expected) << ext;
    }
}

namespace {

// A PNG whose iCCP chunk holds a profile libpng finds fault with (too
// short to be one): it warns and reads the picture all the same.
Bytes PngWithBadProfile() {
    Bytes png = testpages::Png(16, 16, 0xFF336699u);
    // Ten zero bytes are too short to be a valid profile, yet the chunk itself stays well formed,
    // so libpng only warns.
    const Bytes profile(10, 0);
    Bytes packed(compressBound(profile.size()));
    uLongf packedSize = packed.size();
    EXPECT_EQ(compress(packed.data(), &packedSize, profile.data(), profile.size()), Z_OK);
    packed.resize(packedSize);
    // Chunk layout: 4 length bytes, filled in below, then the type iCCP, the profile name "bad"
    // with its NUL, and compression method 0, followed by the zlib data.
    Bytes chunk = {0, 0, 0, 0, 'i', 'C', 'C', 'P', 'b', 'a', 'd', 0, 0};
    chunk.insert(chunk.end(), packed.begin(), packed.end());
    // The length counts only the data, so the 4 length bytes and 4 type bytes are left out.
    const uint32_t length = static_cast<uint32_t>(chunk.size() - 8);
    // The CRC covers the type and data, from byte 4 on, and must be taken before the CRC bytes are
    // appended.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4)));
    for (int i = 0; i < 4; ++i) {
        // Length and CRC are both written big-endian, most significant byte first.
        chunk[static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (24 - 8 * i));
        chunk.push_back(static_cast<uint8_t>(crc >> (24 - 8 * i)));
    }
    // 33 = the 8-byte signature plus IHDR's 25 bytes (4 length, 4 type, 13 data, 4 CRC), so the
    // chunk goes right after IHDR.
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());  // after the signature and IHDR
    return png;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

}  // namespace

// libpng's warnings, whether Qt reads the PNG (a page of an icon) or
// ImageMagick does (a picture), never reach standard error raw: they are
// dropped, or with --verbose shown once each in our words.
TEST(Cli, LibraryWarningsShowOnlyWithVerbose) {
    const std::string folder = testpages::TempPath("warnings");
    std::filesystem::create_directories(folder);
    const Bytes png = PngWithBadProfile();
    const std::string picture = folder + "/picture.png", icon = folder + "/page.ico";
    tools::WriteFile(picture, png);
    tools::WriteFile(icon, testpages::Ico({png}));
    struct Case {
        std::vector<std::string> args;
        size_t warnings;
    };
    const std::vector<Case> runs = {
        {{"extract", "--format", "bmp", "-o", folder + "/out", icon}, 1},  // Qt decodes the page
        {{"list", picture}, 1},                                            // ImageMagick reads the picture
        {{"extract", "-j", "2", "--format", "png", "-o", folder + "/out", picture, icon}, 2},  // both, in workers
    };
    // Taken by copy, so that --verbose can be added without touching the const list.
    for (Case run : runs) {
        SCOPED_TRACE(run.args[0] + " " + run.args.back());
        const auto quiet = Cli(run.args);
        EXPECT_EQ(quiet.exitCode, 0);
        // Without --verbose, standard error stays empty even though libpng warned.
        EXPECT_EQ(quiet.err, "");
        run.args.insert(run.args.begin(), "--verbose");
        const auto verbose = Cli(run.args);
        EXPECT_EQ(verbose.exitCode, 0);
        // --verbose only adds to standard error; the output stays the same.
        EXPECT_EQ(Out(verbose), Out(quiet));
        const std::vector<std::string> lines = Lines(verbose.err);
        EXPECT_EQ(lines.size(), run.warnings) << verbose.err;
        for (const std::string& line : lines) {
            // Each warning is on its own line, prefixed with the program and the library that gave
            // it.
            EXPECT_TRUE(line.starts_with("tavrin-cli: warning: libpng: iCCP") ||
                        line.starts_with("tavrin-cli: warning: ImageMagick: iCCP"))
                << line;
        }
    }
}

// A page left out of an icon that gives others is named with its reason,
// on standard error, verbose or not; the pages read are listed as ever.
TEST(Cli, APageLeftOutIsNamedWithItsReason) {
    const std::string file = testpages::TempPath("one-bad-page.ico");
    tools::WriteFile(
        file, testpages::Ico({testpages::Solid(16, 16, 4), testpages::Solid(0, 0, 4), testpages::Solid(32, 32, 4)}));
    const auto run = Cli({"list", file});
    // A skipped page is only a warning, so the exit code stays 0.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(Out(run).find("16x16"), std::string::npos) << Out(run);
    EXPECT_NE(Out(run).find("32x32"), std::string::npos) << Out(run);
    // Pages are counted from 1, so the middle one is page 2. The warning shows even without
    // --verbose.
    EXPECT_EQ(run.err, "tavrin-cli: warning: " + file + ": page 2 skipped: The icon image has an unusable size.\n");
}

// A module one of whose icon group directories claims more images than its
// resource holds (here a second table of groups): the listing names each
// group left out, and why, and goes on.
TEST(Cli, AnIconGroupLeftOutIsNamedWithItsReason) {
    // This file comes from the fuzzing corpus kept beside the sources.
    const std::string file =
        std::string(TAVRIN_TEST_SOURCE_DIR) + "/../../fuzz/corpus/fuzz_set_icon/seed-icon-groups-listed-twice.exe";
    const auto run = Cli({"list", file});
    EXPECT_EQ(run.exitCode, 0);
    const std::string why = " skipped: its directory lists 104 images, more than its 34 bytes hold\n";
    const std::string warning = "tavrin-cli: warning: " + file + ": icon group ";
    // Group 248 and then group 2 are reported, in the order the module lists them.
    EXPECT_EQ(run.err, warning + "248" + why + warning + "2" + why);
}

// One list of what is read: --help gives the registry's, plug-ins
// included; the manual page gives the built-ins' the same way.
TEST(Cli, HelpAndManualListWhatTheRegistryReads) {
    // Returns the extensions listed under a heading: each following line that starts with four
    // spaces and a dot, as in the help, or with \& and a dot, as in the manual page, whose \& is
    // stripped.
    const auto listed = [](const std::vector<std::string>& lines, const std::string& heading) {
        std::vector<std::string> extensions;
        auto line =
            std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(heading); });
        EXPECT_NE(line, lines.end()) << heading;
        // Collection stops at the first line of any other form, which ends the list.
        for (++line; line < lines.end() && (line->starts_with("    .") || line->starts_with("\\&.")); ++line) {
            std::istringstream words(line->starts_with("\\&") ? line->substr(2) : *line);
            for (std::string word; words >> word;) extensions.push_back(word);
        }
        return extensions;
    };
    FormatRegistry everything;
    // Loads the plug-ins from the program's folders, as the built program does, so that plug-in
    // extensions such as .res are included.
    everything.Init(ProgramFolders::Of(std::filesystem::path(TAVRIN_CLI).parent_path().string()).Plugins, "");
    const ReadableFiles read = ReadableFilesOf(everything);
    const auto help = Lines(Out(Cli({"--help"})));
    EXPECT_EQ(listed(help, "  icons, cursors, libraries and modules"), read.iconFiles);
    EXPECT_EQ(listed(help, "  pictures"), read.pictures);
    // Animated cursors are read as cursors, not as pictures.
    for (const char* ext : {".ico", ".cur", ".ani", ".icl", ".dll", ".cpl", ".res"})
        EXPECT_NE(std::find(read.iconFiles.begin(), read.iconFiles.end(), ext), read.iconFiles.end()) << ext;
    EXPECT_EQ(std::find(read.pictures.begin(), read.pictures.end(), ".ani"), read.pictures.end());

    FormatRegistry builtIns;
    // Built-ins only, because the manual lists only what the program reads without plug-ins.
    builtIns.Init("", "");
    const ReadableFiles builtIn = ReadableFilesOf(builtIns);
    std::ifstream manual(TAVRIN_MANUAL);
    std::ostringstream text;
    text << manual.rdbuf();
    const auto page = Lines(text.str());
    EXPECT_EQ(listed(page, "icons, cursors, libraries and modules"), builtIn.iconFiles);
    EXPECT_EQ(listed(page, "pictures"), builtIn.pictures);
}

}  // namespace tavrin
