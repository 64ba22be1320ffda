// tavrin-cli as scripts use it: the program itself, its output and exit codes.

#include "cli/DisplayText.h"
#include "formats/uICL.h"
#include "model/uIconList.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using testpages::Solid;

namespace {

tools::Result Cli(const std::vector<std::string>& args) { return tools::Run(TAVRIN_CLI, args); }

std::string Out(const tools::Result& r) { return std::string(r.out.begin(), r.out.end()); }

// A library of two icons: "Disk" (16 and 32 at 4 bits), then a blank name.
std::string SampleLibrary(const std::string& name) {
    TKxIconList list;
    auto disk = std::make_unique<TKxIcon>();
    disk->SetName("Disk");
    disk->AddImage(Solid(16, 16, 4));
    disk->AddImage(Solid(32, 32, 4));
    list.Add(std::move(disk));
    auto second = std::make_unique<TKxIcon>();
    second->AddImage(testpages::Png(256, 256, 0xFF112233));
    list.Add(std::move(second));
    const std::string path = testpages::TempPath(name);
    TKxIcl icl;
    EXPECT_TRUE(icl.SaveToFile(path, list)) << icl.LastError;
    return path;
}

}  // namespace

TEST(Cli, UsageHelpAndVersion) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    for (const Case& c : {Case{{"--help"}, 0}, Case{{"--version"}, 0}, Case{{}, 2}, Case{{"frobnicate"}, 2},
                          Case{{"list"}, 2}, Case{{"list", "--bogus", "x"}, 2}, Case{{"pack", "a.icl"}, 2},
                          Case{{"pack", "-o"}, 2}, Case{{"pack", "-o", "out.icl"}, 2}, Case{{"export", "x.ico"}, 2},
                          Case{{"export", "--format"}, 2}, Case{{"export", "--format", "xyz", "x.ico"}, 2},
                          Case{{"export", "--format", "ico"}, 2}}) {
        const auto r = Cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << (c.args.empty() ? "(none)" : c.args[0]);
        if (c.exitCode == 2) {
            EXPECT_NE(r.err.find("Usage:"), std::string::npos);
        }
    }
    EXPECT_EQ(Out(Cli({"--version"})).rfind("tavrin-cli ", 0), 0u);
    EXPECT_NE(Out(Cli({"--help"})).find("pack -o OUT.icl"), std::string::npos);
    EXPECT_NE(Out(Cli({"--help"})).find("export --format FORMAT"), std::string::npos);
    EXPECT_NE(Cli({"export", "--format", "xyz", "x.ico"}).err.find("no exporter writes xyz"), std::string::npos);
}

TEST(Cli, ListsIconsAndPagesAsTextAndJson) {
    const std::string lib = SampleLibrary("Sample.icl");
    const auto text = Cli({"list", lib});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(Out(text), lib + "\n"
                               "  1  Disk\n"
                               "      16x16  4 bpp  296 bytes\n"
                               "      32x32  4 bpp  744 bytes\n"
                               "  2  Icon 2\n"
                               "      256x256  32 bpp  " +
                               std::to_string(testpages::Png(256, 256, 0xFF112233).size()) + " bytes\n");

    const auto json = Cli({"list", "--json", lib});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonArray files = QJsonDocument::fromJson(QByteArray(Out(json).c_str())).array();
    ASSERT_EQ(files.size(), 1);
    const QJsonArray icons = files[0]["icons"].toArray();
    ASSERT_EQ(icons.size(), 2);
    EXPECT_EQ(icons[0]["name"].toString(), "Disk");
    EXPECT_EQ(icons[0]["position"].toInt(), 1);
    const QJsonObject page = icons[0]["pages"].toArray()[1].toObject();
    EXPECT_EQ(page["width"].toInt(), 32);
    EXPECT_EQ(page["height"].toInt(), 32);
    EXPECT_EQ(page["bitsPerPixel"].toInt(), 4);
    EXPECT_EQ(page["bytes"].toInt(), 744);
}

TEST(Cli, FailedFileGoesToStandardErrorWithExitCodeOne) {
    const std::string lib = SampleLibrary("Good.icl");
    const std::string text = testpages::TempPath("notes.icl"), other = testpages::TempPath("notes.txt");
    tools::WriteFile(text, Bytes{'h', 'i', '\n'});
    tools::WriteFile(other, Bytes{'h', 'i', '\n'});
    const auto r = Cli({"list", text, other, lib});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, text + ": This file is not icon library\n" + other + ": Not support this file.\n");
    EXPECT_NE(Out(r).find("Disk"), std::string::npos);  // the good file is still listed

    // pack writes nothing when an input fails.
    const std::string out = testpages::TempPath("never.icl");
    const auto p = Cli({"pack", "-o", out, lib, "/no/such.icl"});
    EXPECT_EQ(p.exitCode, 1);
    EXPECT_EQ(p.err, "/no/such.icl: Cannot open file: /no/such.icl\n");
    EXPECT_TRUE(tools::ReadFile(out).empty());
}

TEST(Cli, PackJoinsFilesInOrder) {
    const std::string a = SampleLibrary("A.icl"), b = SampleLibrary("B.icl");
    const std::string out = testpages::TempPath("joined.icl");
    const auto r = Cli({"pack", "-o", out, a, b});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    TKxIconList list;
    TKxIcl icl;
    int count = 0;
    ASSERT_TRUE(icl.LoadFromFile(out, list, count)) << icl.LastError;
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Items(0).Name(), "Disk");
    EXPECT_EQ(list.Items(1).Name(), "Icon 2");
    EXPECT_EQ(list.Items(2).Name(), "Disk");
    EXPECT_EQ(list.Items(3).PageCount(), 1);
}

TEST(Cli, PackWithSizeAddsAConvertedPageWhereAnIconLacksIt) {
    const std::string out = testpages::TempPath("sized.icl");
    const auto r = Cli({"pack", "-o", out, "--size", "48x48", SampleLibrary("S.icl")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    TKxIconList list;
    TKxIcl icl;
    int count = 0;
    ASSERT_TRUE(icl.LoadFromFile(out, list, count)) << icl.LastError;
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0).PageCount(), 3);  // 16, 32 and the new 48
    EXPECT_TRUE(list.Items(0).HasSize(48, 48));
    EXPECT_TRUE(list.Items(1).HasSize(48, 48));

    // A size the icons already have adds nothing.
    const auto same = Cli({"pack", "-o", out, "--size", "32x32", SampleLibrary("T.icl")});
    ASSERT_EQ(same.exitCode, 0) << same.err;
    TKxIconList again;
    ASSERT_TRUE(icl.LoadFromFile(out, again, count));
    EXPECT_EQ(again.Items(0).PageCount(), 2);

    for (const char* bad : {"48", "0x48", "48x", "x48", "70000x1", "4a8x48"})
        EXPECT_EQ(Cli({"pack", "-o", out, "--size", bad, SampleLibrary("U.icl")}).exitCode, 2) << bad;
}

TEST(Cli, NamesShowAsUtf8OrWindows1252) {
    EXPECT_EQ(DisplayText("Caf\xC3\xA9"), QString::fromUtf8("Café"));
    EXPECT_EQ(DisplayText("\x93Quoted\x94 caf\xE9 \x80"), QString::fromUtf8("“Quoted” café €"));
}

// --- Through the registry: every importer, exporter and plug-in -----------------

namespace {

std::string SampleIcon(const std::string& name) {
    const std::string path = testpages::TempPath(name);
    tools::WriteFile(path, testpages::Ico({Solid(16, 16, 4), Solid(32, 32, 8)}));
    return path;
}

std::string FreshFolder(const std::string& name) {
    const std::string path = testpages::TempPath(name);
    std::filesystem::create_directory(path);
    return path;
}

}  // namespace

TEST(CliRegistry, ListsIconFilesAndPlugInTypes) {
    const std::string ico = SampleIcon("Arrow.ico");
    const auto r = Cli({"list", ico});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Out(r), ico + "\n  1  Arrow\n      16x16  4 bpp  296 bytes\n      32x32  8 bpp  2216 bytes\n");

    // IconRes.ipl lies beside tavrin-cli: .res files of windres are read through it.
    const std::string rc = testpages::TempPath("one.rc"), res = testpages::TempPath("one.res");
    tools::WriteFile(rc, Bytes());
    std::ofstream(rc) << "Main ICON \"" << ico << "\"\n";
    const auto windres = tools::Run("x86_64-w64-mingw32-windres", {"--preprocessor=cpp", "-i", rc, "-o", res});
    ASSERT_EQ(windres.exitCode, 0) << windres.err;
    const auto listed = Cli({"list", res});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(Out(listed), res + "\n  1  MAIN\n      16x16  4 bpp  296 bytes\n      32x32  8 bpp  2216 bytes\n");
}

TEST(CliRegistry, ExportsIconFilesIntoAFolder) {
    const std::string lib = SampleLibrary("ForIco.icl"), folder = FreshFolder("icons");
    const auto r = Cli({"export", "--format", "ICO", "--out", folder, lib});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Out(r), "2 icons exported\n");
    for (const char* name : {"Disk.ico", "Icon2.ico"}) {
        const auto listed = tools::Run("icotool", {"-l", folder + "/" + name});
        EXPECT_EQ(listed.exitCode, 0) << name << listed.err;
    }
    // A folder that does not exist fails with the file system's message.
    const auto missing = Cli({"export", "--format", "ico", "--out", folder + "/none", lib});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find(folder + "/none"), std::string::npos);
}

TEST(CliRegistry, ExportsALibraryOrAPlugInFile) {
    const std::string ico = SampleIcon("Single.ico"), lib = SampleLibrary("Two.icl");
    const std::string icl = testpages::TempPath("out.icl"), res = testpages::TempPath("out.res");
    const auto r = Cli({"export", "--format", ".icl", "--out", icl, ico, lib});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Out(r), "3 icons exported\n");
    TKxIconList list;
    TKxIcl reader;
    int count = 0;
    ASSERT_TRUE(reader.LoadFromFile(icl, list, count)) << reader.LastError;
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0).Name(), "Single");

    const auto p = Cli({"export", "--format", "res", "--out", res, icl});
    ASSERT_EQ(p.exitCode, 0) << p.err;
    const auto windres = tools::Run("x86_64-w64-mingw32-windres", {"-i", res, "-O", "rc", "-o", res + ".rc"});
    EXPECT_EQ(windres.exitCode, 0) << windres.err;
    const Bytes rcText = tools::ReadFile(res + ".rc");
    EXPECT_NE(std::string(rcText.begin(), rcText.end()).find("\"Single\" 14"), std::string::npos);

    // Nothing is written when an input fails.
    const std::string never = testpages::TempPath("never.res");
    EXPECT_EQ(Cli({"export", "--format", "res", "--out", never, ico, "/no/such.ico"}).exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(never));
}
