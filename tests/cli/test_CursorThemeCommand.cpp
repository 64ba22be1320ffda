// cursor-theme: a scheme folder becomes a theme whose cursors keep the
// deepest page of each size and the hotspots of the .cur file; files the
// scheme names but lacks, and files that cannot be read, are told by role
// and file.

#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "formats/XcursorFile.h"
#include "plugins/FormatRegistry.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sstream>

namespace tavrin {

namespace {

struct Ran {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The command run in this process, as the program runs it.
Ran RunCursorTheme(const std::vector<std::string>& args) {
    const auto command = cli::MakeCursorThemeCommand();
    CLI::App app;
    command->Declare(app);
    bool verbose = false;
    cli::DeclareCommonOptions(app, verbose);
    std::ostringstream out, err;
    FormatRegistry registry;
    registry.Init("", "");
    Ran ran;
    try {
        cli::ParseCommandLine(app, command->Name(), args);
        ran.exitCode = command->Run({registry, out, err});
    } catch (const cli::UsageError& e) {
        err << e.what();
        ran.exitCode = cli::kBadUsage;
    }
    ran.out = out.str();
    ran.err = err.str();
    return ran;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(CursorThemeCommand, SchemeFolderBecomesThemeWithMissingAndDamagedFilesTold) {
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(name).toStdString(); };
    tools::WriteFile(path("scheme.inf"),
                     Text("[Scheme.Reg]\r\nHKCU,\"Control Panel\\Cursors\\Schemes\",\"Test\",,"
                          "\"%10%\\Cursors\\arrow.cur,%10%\\Cursors\\help.cur,,,,%10%\\Cursors\\beam.cur\"\r\n"));
    // Two 32-pixel pages (the 32-bit one is kept) and a 16-pixel one.
    tools::WriteFile(path("Arrow.cur"),
                     testpages::Ico({testpages::Solid(32, 32, 4, 1), testpages::Solid(32, 32, 32, 0xff102030),
                                     testpages::Solid(16, 16, 32, 0xff405060)},
                                    2, 3, 5));
    tools::WriteFile(path("beam.cur"), Text("not a cursor"));
    const std::string theme = path("out/Test");

    const Ran ran = RunCursorTheme({"-o", theme, dir.path().toStdString()});
    EXPECT_EQ(ran.exitCode, cli::kFileFailed);
    EXPECT_NE(ran.err.find("Help: help.cur is not in the scheme's folder"), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find(path("beam.cur") + ": "), std::string::npos) << ran.err;
    EXPECT_EQ(ran.out.rfind(theme + ": 1 cursors written; missing: Help AppStarting", 0), 0u) << ran.out;

    const XcursorData arrow = ReadXcursor(tools::ReadFile(theme + "/cursors/default"));
    ASSERT_EQ(arrow.images.size(), 2u);
    for (const XcursorImage& image : arrow.images) {
        EXPECT_EQ(image.nominalSize, image.width);
        EXPECT_EQ(std::make_pair(image.xhot, image.yhot), std::make_pair(3u, 5u));
        const uint32_t colour = image.width == 32 ? 0xff102030 : 0xff405060;
        EXPECT_EQ(image.argb, std::vector<uint32_t>(image.argb.size(), colour)) << image.width;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(theme + "/cursors/left_ptr"));
}

TEST(CursorThemeCommand, WrongUsageAndUnreadableSchemeTold) {
    EXPECT_EQ(RunCursorTheme({"somewhere"}).exitCode, cli::kBadUsage);
    QTemporaryDir dir;
    const Ran ran = RunCursorTheme({"-o", dir.filePath("t").toStdString(), dir.path().toStdString()});
    EXPECT_EQ(ran.exitCode, cli::kFileFailed);
    EXPECT_NE(ran.err.find("The folder holds no cursor scheme (.inf) file."), std::string::npos) << ran.err;
}

}  // namespace

}  // namespace tavrin
