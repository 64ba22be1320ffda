/*
 * Reads one tavrin-cli command line and returns its exit code. Leading --verbose words are
 * stripped first, then --help and --version are answered at the top level. Otherwise the first
 * word picks a command from AllCommands, whose options, plus the common ones, are declared on a
 * fresh CLI::App, parsed, and handed to its Run. The FormatRegistry is built lazily through
 * makeRegistry, so --version and usage errors never load plug-ins, and it is built only after
 * RouteLibraryWarnings has chosen where library warnings go. UsageError from parsing or from Run
 * is printed with either the whole usage text or the command's generated help.
 */
#include "CliCommands.h"

#include "Command.h"
#include "CommandLine.h"

#include "platform/LibraryWarnings.h"
#include "platform/ProgramFolders.h"
#include "plugins/FormatRegistry.h"
#include "plugins/ReadableFiles.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace tavrin {

namespace cli {

namespace {

// Printed for top-level --help, after "no command given" or an unknown command, and for any usage
// error of a command whose UsageIsOverview is true.
const char* const kUsage =
    "Usage:\n"
    "  tavrin-cli list [--json] [-r] [-j N] FILE...\n"
    "                                       list the icons and pages of each file\n"
    "  tavrin-cli pack -o OUT.icl [--size WxH] [-r] [-j N] FILE...\n"
    "                                       put the icons of all files into one icon library;\n"
    "                                       --size adds to each icon a page of that size,\n"
    "                                       converted from its nearest page where it has none\n"
    "  tavrin-cli export --format FORMAT [--out DIR|FILE] [-r] [-j N] FILE...\n"
    "                                       write the icons of all files as FORMAT: ico (one file\n"
    "                                       per icon in DIR, default the current folder), icl, or\n"
    "                                       the extension of a plug-in's exporter (into FILE)\n"
    "                                       icns and iconset (one per icon in DIR) or theme (DIR\n"
    "                                       becomes a freedesktop icon theme) for other desktops;\n"
    "                                       export --help lists every format\n"
    "  tavrin-cli extract [--format FORMAT] [--size WxH] [-o DIR] [-r] [-j N] FILE...\n"
    "                                       write every icon of every file into DIR, one file\n"
    "                                       per icon (default format ico; cursors as .cur,\n"
    "                                       animated cursors as .ani)\n"
    "  tavrin-cli dedupe [--similar N] [-o OUT.icl] LIB.icl\n"
    "                                       remove duplicate icons, reporting how many went;\n"
    "                                       --similar N removes similar icons instead\n"
    "  tavrin-cli similar [--threshold N] [--json] [-r] [-j N] FILE...\n"
    "                                       groups of similar icons across the files\n"
    "  tavrin-cli diff [--threshold N] [--json] OLD NEW\n"
    "                                       icons added, removed, renamed, changed or moved\n"
    "                                       (exit 0 same, 1 different, 2 trouble)\n"
    "  tavrin-cli info [--json] [-r] [-j N] FILE...\n"
    "                                       icons, images, total size and image formats\n"
    "  tavrin-cli set-icon [--group ID | --add] [--icon N] [--signature refuse|strip]\n"
    "                      [-o OUT] PROGRAM ICONFILE\n"
    "                                       put an icon of ICONFILE into a Windows program\n"
    "                                       as one of its icon groups\n"
    "  tavrin-cli app-icon [--name NAME] -o DIR SOURCE\n"
    "                                       write an application's icons for Windows, macOS\n"
    "                                       and Linux desktops from one SVG or picture\n"
    "  tavrin-cli formats                   the formats export and extract write, one a line\n"
    "  tavrin-cli make-cursor [--hotspot X,Y] [--icon N] -o OUT.cur FILE\n"
    "                                       write an icon of FILE as a cursor (hotspot 0,0\n"
    "                                       unless given)\n"
    "  tavrin-cli make-icon [--icon N] -o OUT.ico FILE\n"
    "                                       write an icon or cursor of FILE as an icon\n"
    "  tavrin-cli cursor-theme [--name NAME] [--inherits THEME] -o DIR SOURCE\n"
    "                                       write a Windows cursor scheme (its folder or .inf\n"
    "                                       file) or a module's system cursors as a Linux\n"
    "                                       cursor theme in DIR\n"
    "  tavrin-cli COMMAND --help            the help of one command\n"
    "  tavrin-cli --help                    show this text\n"
    "  tavrin-cli --version                 show the version\n"
    "  --verbose                            before or after any COMMAND: show the warnings of\n"
    "                                       the picture libraries (Qt, libpng, ImageMagick)\n"
    "                                       on standard error; without it they are dropped\n"
    "\n"
    "FILE is any file an importer reads: an icon, cursor, library or module, a picture, or\n"
    "a plug-in's file type (--help lists them by extension). A file whose extension no\n"
    "importer claims (or that has none) is read as what its first bytes show: a module, an\n"
    "icon, a cursor or a picture. A file that holds no icons (a module without resources,\n"
    "an icon file without images) is no failure: list and info show it without icons.\n"
    "-j N reads N files at once (1 to 256; default: one per core); the output is the\n"
    "same as with -j 1.\n"
    "list, info, extract, pack, export and similar also take:\n"
    "  -r, --recursive  search each FOLDER among the FILEs as the program's folder search\n"
    "                   does: every icon file, library and module in it and its sub-folders,\n"
    "                   in the order of their paths (pictures, other files and files without\n"
    "                   icons are passed over)\n"
    "  --skip-bad       a file that cannot be read is reported but does not fail the run;\n"
    "                   pack and export write the icons of the others\n"
    "  --quiet          no progress line (shown on a terminal for runs of several files)\n"
    "Output folders (-o DIR, --out DIR) are made when missing.\n"
    "pack, export, extract and set-icon also take --sizes LIST: exactly one page of each\n"
    "size for every icon, LIST numbers (16,24,32,48,256) or windows, macos or linux.\n"
    "\n"
    "Example: all icons of a Wine prefix as PNG\n"
    "  tavrin-cli extract -r --format png -o icons ~/.wine/drive_c\n"
    "\n"
    "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n";

// Extensions after indent, as many to a line as fit in 88 columns.
void PrintWrapped(std::ostream& out, const std::vector<std::string>& extensions, const std::string& indent) {
    std::string line = indent;
    for (const std::string& ext : extensions) {
        // The first extension on a line is never wrapped, even if it alone passes 88 columns. With
        // a 4-column indent, a line at 85 columns and a 4-character extension gives 85+1+4=90, so
        // the line is printed and a new one starts.
        if (line.size() > indent.size() && line.size() + 1 + ext.size() > 88) {
            out << line << "\n";
            line = indent;
        }
        // A blank goes only between extensions, never straight after the indent.
        line += (line.size() > indent.size() ? " " : "") + ext;
    }
    // An empty list prints nothing, not even a blank line.
    if (line.size() > indent.size()) out << line << "\n";
}

// The files the registry's importers read, the plug-ins' included, below
// the help (the manual page lists the built-ins' the same way).
void PrintReadableFiles(const FormatRegistry& registry, std::ostream& out) {
    // Built from the registry, so the extensions of loaded plug-ins are listed next to the
    // built-ins.
    const ReadableFiles files = ReadableFilesOf(registry);
    out << "\nFiles read, by extension:\n"
           "  icons, cursors, libraries and modules (searched for with -r too):\n";
    PrintWrapped(out, files.iconFiles, "    ");
    out << "  pictures, each image becoming an icon of one page:\n";
    PrintWrapped(out, files.pictures, "    ");
}

bool Contains(const std::vector<std::string>& args, const std::string& word) {
    // Exact words only: "--help=x" or a bundle such as "-hv" does not match.
    return std::find(args.begin(), args.end(), word) != args.end();
}

// The help of one command: made from its declarations, and what it adds.
int PrintCommandHelp(const Command& command, const CLI::App& app, const std::function<FormatRegistry&()>& registry,
                     std::ostream& out) {
    out << HelpText(app, command.Name(), command.Help());
    // MoreHelp gets the factory rather than a registry, so only a command that needs formats
    // causes plug-ins to load.
    command.MoreHelp(registry, out);
    return kSuccess;
}

}  // namespace

// A new set of commands on each call, so the members that a command's options are bound to start
// fresh; Run takes the first whose Name equals the command word.
std::vector<std::unique_ptr<Command>> AllCommands() {
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(MakeListCommand());
    commands.push_back(MakePackCommand());
    commands.push_back(MakeExportCommand());
    commands.push_back(MakeExtractCommand());
    commands.push_back(MakeDedupeCommand());
    commands.push_back(MakeSimilarCommand());
    commands.push_back(MakeDiffCommand());
    commands.push_back(MakeInfoCommand());
    commands.push_back(MakeSetIconCommand());
    commands.push_back(MakeAppIconCommand());
    commands.push_back(MakeFormatsCommand());
    commands.push_back(MakeMakeCursorCommand());
    commands.push_back(MakeMakeIconCommand());
    commands.push_back(MakeCursorThemeCommand());
    return commands;
}

int Run(std::vector<std::string> args, std::ostream& out, std::ostream& err, const std::string& version,
        const std::string& programFolder, bool errIsTerminal) {
    // --verbose before the command; each command declares it too.
    bool verbose = false;
    // Only leading --verbose words are removed here; one after the command word is parsed as the
    // flag from DeclareCommonOptions, which writes into this same variable.
    while (!args.empty() && args.front() == "--verbose") {
        verbose = true;
        args.erase(args.begin());
    }
    const ProgramFolders folders = ProgramFolders::Of(programFolder);
    // An installed program reads the user's configuration, otherwise tavrin.ini beside the
    // program.
    std::string configFile = folders.Installed ? UserConfigFile() : programFolder + "/tavrin.ini";
    // Without this, an empty programFolder would give "/tavrin.ini" at the filesystem root; the
    // registry gets an empty path instead.
    if (programFolder.empty()) configFile.clear();
    // Every importer and exporter, the program's plug-ins included; their
    // options come from the configuration the program uses. Made once the
    // libraries' warnings go where --verbose says (worker processes, forked
    // later, inherit the choice).
    std::unique_ptr<FormatRegistry> registry;
    // Creates and initialises the registry at most once per Run; every caller gets the same
    // object, which lives until Run returns.
    const auto makeRegistry = [&]() -> FormatRegistry& {
        if (!registry) {
            registry = std::make_unique<FormatRegistry>();
            registry->Init(folders.Plugins, configFile);
        }
        return *registry;
    };
    // Empty args fail with the overview usage.
    if (args.empty()) return BadUsage(err, "no command given", kUsage);
    const std::string word = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (word == "--help" || word == "-h") {
        // The help is printed before parsing, so a --verbose after --help ("--help --verbose") is
        // found by looking through rest.
        RouteLibraryWarnings("tavrin-cli", verbose || Contains(rest, "--verbose"));
        out << kUsage;
        PrintReadableFiles(makeRegistry(), out);
        return kSuccess;
    }
    // Neither routes warnings nor builds the registry.
    if (word == "--version") {
        out << "tavrin-cli " << version << "\n";
        return kSuccess;
    }
    const auto commands = AllCommands();
    // Any other top-level option falls through here, so "-r FILE" reports "unknown command -r".
    const auto named = std::find_if(commands.begin(), commands.end(), [&](const auto& c) { return word == c->Name(); });
    if (named == commands.end()) return BadUsage(err, "unknown command " + word, kUsage);
    Command& command = **named;

    // A fresh App per run; the command declares its options before the common ones so its help
    // lists them first.
    CLI::App app;
    command.Declare(app);
    DeclareCommonOptions(app, verbose);
    // Shared by parse failures and failures thrown from the command's Run, so both print alike.
    const auto badUsage = [&](const UsageError& e) {
        return BadUsage(err, e.what(),
                        command.UsageIsOverview() ? std::string(kUsage) : HelpText(app, word, command.Help()));
    };
    // -h or --help anywhere asks for the help, whatever else is given.
    if (Contains(rest, "--help") || Contains(rest, "-h")) {
        RouteLibraryWarnings("tavrin-cli", verbose || Contains(rest, "--verbose"));
        return PrintCommandHelp(command, app, makeRegistry, out);
    }
    try {
        // Throws UsageError with the first problem found.
        ParseCommandLine(app, word, rest);
    } catch (const UsageError& e) {
        return badUsage(e);
    }
    // After parsing, verbose is true whether --verbose came before or after the command word.
    RouteLibraryWarnings("tavrin-cli", verbose);
    // The context holds a reference to the registry, which outlives command.Run because both live
    // in this call.
    const CommandContext context{makeRegistry(), out, err, errIsTerminal};
    try {
        // Only UsageError is turned into an exit code here; any other exception leaves Run.
        return command.Run(context);
    } catch (const UsageError& e) {
        return badUsage(e);
    }
}

}  // namespace cli

}  // namespace tavrin
