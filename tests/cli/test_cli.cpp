// tavrin-cli as scripts use it: the program itself, its output and exit codes.

#include "cli/DisplayText.h"
#include "formats/uICL.h"
#include "model/uIconList.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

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
                          Case{{"pack", "-o"}, 2}, Case{{"pack", "-o", "out.icl"}, 2}}) {
        const auto r = Cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << (c.args.empty() ? "(none)" : c.args[0]);
        if (c.exitCode == 2) {
            EXPECT_NE(r.err.find("Usage:"), std::string::npos);
        }
    }
    EXPECT_EQ(Out(Cli({"--version"})).rfind("tavrin-cli ", 0), 0u);
    EXPECT_NE(Out(Cli({"--help"})).find("pack -o OUT.icl"), std::string::npos);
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
    const std::string text = testpages::TempPath("notes.txt");
    tools::WriteFile(text, Bytes{'h', 'i', '\n'});
    const auto r = Cli({"list", text, lib});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, text + ": This file is not icon library\n");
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

TEST(Cli, NamesShowAsUtf8OrWindows1252) {
    EXPECT_EQ(DisplayText("Caf\xC3\xA9"), QString::fromUtf8("Café"));
    EXPECT_EQ(DisplayText("\x93Quoted\x94 caf\xE9 \x80"), QString::fromUtf8("“Quoted” café €"));
}
