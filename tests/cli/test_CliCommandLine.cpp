// The command line of tavrin-cli: what each command declares, wrong usage
// told in the program's words, and the manual page kept in line with the
// declarations.

#include "InProcessCli.h"
#include "cli/CliCommands.h"
#include "cli/Command.h"
#include "cli/CommandLine.h"

#include "support/IconBuilder.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <CLI/CLI.hpp>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace tavrin {

namespace {

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The options of each command's synopsis in the manual page ("list" ->
// {"--json", "-r", ...}), from the lines between ".B tavrin\-cli NAME" and
// the next ".br".
std::map<std::string, std::set<std::string>> ManualSynopsis() {
    std::ifstream manual(TAVRIN_MANUAL);
    std::map<std::string, std::set<std::string>> synopsis;
    std::string command;
    // Qt's expressions: GCC 12 warns inside libstdc++'s <regex> under the
    // sanitizers, and the warnings are errors.
    const QRegularExpression start(R"(^\.B tavrin\\-cli ([a-z\\-]+)$)"), option(R"((\\-)+[a-z]+(\\-[a-z]+)*)");
    const auto unescaped = [](QString text) { return text.replace("\\-", "-").toStdString(); };
    for (std::string line; std::getline(manual, line);) {
        if (line.starts_with(".SH DESCRIPTION")) break;
        const QString text = QString::fromStdString(line);
        if (const QRegularExpressionMatch found = start.match(text); found.hasMatch()) {
            command = unescaped(found.captured(1));
            synopsis[command];
        } else if (line == ".br") {
            command.clear();
        } else if (!command.empty()) {
            for (QRegularExpressionMatchIterator it = option.globalMatch(text); it.hasNext();)
                synopsis[command].insert(unescaped(it.next().captured(0)));
        }
    }
    return synopsis;
}

}  // namespace

// Every command's options, as declared, are those its synopsis in the
// manual page names (the ones every command takes are described there
// once); and the overview names every command, as shell completion reads
// the commands from it.
TEST(CliCommandLine, ManualAndOverviewFollowTheDeclarations) {
    const auto synopsis = ManualSynopsis();
    const std::string overview = InProcess({"--help"}).out;
    for (const auto& command : cli::AllCommands()) {
        SCOPED_TRACE(command->Name());
        CLI::App app;
        command->Declare(app);
        std::set<std::string> inManual;
        for (const CLI::Option* opt : app.get_options()) {
            if (opt->get_positional() || opt == app.get_help_ptr()) continue;
            std::string named;
            for (const std::string& s : opt->get_snames())
                if (synopsis.at(command->Name()).count("-" + s) > 0) named = "-" + s;
            for (const std::string& l : opt->get_lnames())
                if (synopsis.at(command->Name()).count("--" + l) > 0) named = "--" + l;
            EXPECT_FALSE(named.empty()) << opt->get_name() << " is not in the manual's synopsis";
            inManual.insert(named);
        }
        for (const std::string& name : synopsis.at(command->Name()))
            EXPECT_EQ(inManual.count(name), 1u) << name << " is in the manual but not declared";
        EXPECT_NE(overview.find("\n  tavrin-cli " + std::string(command->Name()) + " "), std::string::npos);
        const Outcome help = InProcess({command->Name(), "--help"});
        EXPECT_EQ(help.exitCode, cli::kSuccess);
        EXPECT_EQ(help.out.rfind("Usage: tavrin-cli " + std::string(command->Name()), 0), 0u) << help.out;
    }
    EXPECT_EQ(synopsis.size(), cli::AllCommands().size());
}

// Wrong usage: the first problem from the left, in the words the program
// has always used, then the usage (the whole overview for list, pack and
// export, the command's own help for the others), and exit code 2.
TEST(CliCommandLine, WrongUsageIsToldInTheProgramsWords) {
    const std::string ico = testpages::TempPath("usage.ico");
    tools::WriteFile(ico, testpages::Ico({testpages::Solid(16, 16, 4)}));
    const struct Case {
        std::vector<std::string> args;
        std::string problem;
        std::string usage;  // the first line of the usage that follows
    } cases[] = {
        {{}, "no command given", "Usage:"},
        {{"frobnicate"}, "unknown command frobnicate", "Usage:"},
        {{"list", "--bogus", ico, "-j"}, "unknown option --bogus", "Usage:"},
        {{"list", ico, "-j"}, "-j needs a value", "Usage:"},
        {{"list", "-j", "0", ico}, "-j needs a number of files at once from 1 to 256", "Usage:"},
        {{"list", "--", ico}, "unknown option --", "Usage:"},
        {{"list", "-5"}, "unknown option -5", "Usage:"},
        {{"info", "--json"},
         "info needs a file",
         "Usage: tavrin-cli info [--json] [-r] [--skip-bad] [--quiet] [-j N] FILE..."},
        {{"pack", "--bogus", ico}, "unknown option --bogus", "Usage:"},
        {{"pack", ico}, "pack needs -o OUT.icl", "Usage:"},
        {{"pack", "-o", "x.icl", "--size", "48", ico}, "--size needs WxH, e.g. 48x48", "Usage:"},
        {{"export", ico}, "export needs --format FORMAT", "Usage:"},
        {{"export", "--format", "png", "--quality", "50", ico}, "--quality is for --format jpg", "Usage:"},
        {{"extract", "--format", "xyz", ico},
         "no exporter writes xyz",
         "Usage: tavrin-cli extract [--format FORMAT] [--size WxH] [--quality N] [-o DIR] [-r]"},
        {{"dedupe", ico, ico},
         "dedupe needs exactly one library",
         "Usage: tavrin-cli dedupe [--similar N] [-o OUT.icl] LIB.icl"},
        {{"set-icon", "--add", "x.dll", "--group", "2", ico},
         "--group and --add cannot be used together",
         "Usage: tavrin-cli set-icon [--group ID | --add] [--icon N] [--signature refuse|strip]\n"},
        {{"set-icon", "--signature", "keep", "x.dll", ico},
         "--signature needs refuse or strip",
         "Usage: tavrin-cli set-icon"},
        {{"set-icon", "x.dll"}, "set-icon needs a program and an icon file", "Usage: tavrin-cli set-icon"},
        {{"formats", "extra"}, "formats takes no arguments", "Usage: tavrin-cli formats"},
        {{"formats", "--bogus"}, "formats takes no arguments", "Usage: tavrin-cli formats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Outcome run = InProcess(c.args);
        EXPECT_EQ(run.exitCode, cli::kBadUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("tavrin-cli: " + c.problem + "\n\n" + c.usage, 0), 0u) << run.err;
    }
}

// The forms a declared option takes besides "-j 2": "-j2", "--format=png",
// a flag among the files, --verbose after the command, and -h or --help
// anywhere, even where a value would go.
TEST(CliCommandLine, OptionsTakeTheirUsualForms) {
    const std::string ico = testpages::TempPath("forms.ico");
    tools::WriteFile(ico, testpages::Ico({testpages::Solid(16, 16, 4)}));
    const std::string listed = InProcess({"list", "-j", "1", "--json", ico}).out;
    ASSERT_NE(listed.find("\"width\": 16"), std::string::npos) << listed;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"list", "-j1", ico, "--json"},
                                                 {"list", "--json", ico, "-j", "1", "--verbose"},
                                                 {"list", ico, "--json", "--json"}}) {
        const Outcome run = InProcess(args);
        EXPECT_EQ(run.exitCode, cli::kSuccess) << run.err;
        EXPECT_EQ(run.out, listed) << testing::PrintToString(args);
    }
    const std::string folder = testpages::TempPath("forms-out");
    const Outcome extracted = InProcess({"extract", "--format=png", "-o", folder, ico});
    EXPECT_EQ(extracted.exitCode, cli::kSuccess) << extracted.err;
    EXPECT_EQ(extracted.out, "1 icon extracted\n");

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"pack", "-o", "--help"}, {"pack", "--bogus", "-h"}}) {
        const Outcome run = InProcess(args);
        EXPECT_EQ(run.exitCode, cli::kSuccess);
        EXPECT_EQ(FirstLine(run.out),
                  "Usage: tavrin-cli pack -o OUT.icl [--size WxH] [-r] [--skip-bad] [--quiet] [-j N]");
    }
}

}  // namespace tavrin
