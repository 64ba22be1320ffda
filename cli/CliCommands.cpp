#include "CliCommands.h"
#include "imaging/BitmapPages.h"

#include "Commands.h"
#include "DisplayText.h"
#include "FileWorkers.h"
#include "ReportCommand.h"
#include "formats/IconOutline.h"
#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "platform/PageHeader.h"
#include "platform/ErrorAdapter.h"
#include "platform/AsciiText.h"
#include "platform/LibraryWarnings.h"
#include "platform/ProgramFolders.h"
#include "plugins/FormatRegistry.h"
#include "plugins/LibraryFormat.h"
#include "plugins/ReadableFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

namespace tavrin {

namespace cli {

namespace {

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
    "                                       per icon (default format ico)\n"
    "  tavrin-cli dedupe [-o OUT.icl] LIB.icl\n"
    "                                       remove duplicate icons, reporting how many went\n"
    "  tavrin-cli info [--json] [-r] [-j N] FILE...\n"
    "                                       icons, images, total size and image formats\n"
    "  tavrin-cli set-icon [--group ID | --add] [--icon N] [--signature refuse|strip]\n"
    "                      [-o OUT] PROGRAM ICONFILE\n"
    "                                       put an icon of ICONFILE into a Windows program\n"
    "                                       as one of its icon groups\n"
    "  tavrin-cli formats                   the formats export and extract write, one a line\n"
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
    "list, info, extract, pack and export also take:\n"
    "  -r, --recursive  search each FOLDER among the FILEs as the program's folder search\n"
    "                   does: every icon file, library and module in it and its sub-folders,\n"
    "                   in the order of their paths (pictures, other files and files without\n"
    "                   icons are passed over)\n"
    "  --skip-bad       a file that cannot be read is reported but does not fail the run;\n"
    "                   pack and export write the icons of the others\n"
    "  --quiet          no progress line (shown on a terminal for runs of several files)\n"
    "Output folders (-o DIR, --out DIR) are made when missing.\n"
    "\n"
    "Example: all icons of a Wine prefix as PNG\n"
    "  tavrin-cli extract -r --format png -o icons ~/.wine/drive_c\n"
    "\n"
    "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n";

const char* const kListUsage =
    "Usage: tavrin-cli list [--json] [-r] [--skip-bad] [--quiet] [-j N] FILE...\n"
    "\n"
    "Lists the icons of each FILE with their names and pages: width x height, bits per\n"
    "pixel, bytes, and whether the page is stored as a bitmap (DIB) or a PNG stream.\n"
    "  --json  the same as a JSON array of {file, icons: [{position, name, pages: [{width,\n"
    "          height, bitsPerPixel, bytes, storage}]}]}\n"
    "  -j N    read N files at once (1 to 256; default: one per core); the listing is the\n"
    "          same, in the order of the FILEs\n" TAVRIN_INPUT_OPTIONS_HELP
    "A file that fails is reported and skipped. Exit codes: 0 success, 1 a file failed,\n"
    "2 bad usage.\n";

const char* const kPackUsage =
    "Usage: tavrin-cli pack -o OUT.icl [--size WxH] [-r] [--skip-bad] [--quiet] [-j N] FILE...\n"
    "\n"
    "Puts the icons of all FILEs (icons, cursors, libraries, modules, images) into one icon\n"
    "library. --size adds to each icon a page of that size, converted from its nearest page\n"
    "where it has none. When any file fails nothing is written (with --skip-bad, the icons\n"
    "of the others are). The folder of OUT.icl is made when missing.\n"
    "  -j N  read N files at once (1 to 256; default: one per core); the icons keep the\n"
    "        order of the FILEs\n" TAVRIN_INPUT_OPTIONS_HELP
    "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n";

const char* const kExportUsage =
    "Usage: tavrin-cli export --format FORMAT [--out DIR|FILE] [--quality N] [-r] [--skip-bad]\n"
    "                         [--quiet] [-j N] FILE...\n"
    "\n"
    "Writes the icons of all FILEs as FORMAT: ico (one file per icon in DIR, default the\n"
    "current folder), icl, or the extension of a plug-in's exporter (into FILE). When any\n"
    "file fails nothing is written (with --skip-bad, the icons of the others are).\n"
    "For other desktops: icns (an Apple icon file per icon in DIR), iconset (a folder\n"
    "NAME.iconset per icon in DIR) or theme (DIR becomes a freedesktop icon theme; an\n"
    "existing theme keeps its other icons and gains the new sizes).\n"
    "--out is a folder for a format written a file per icon or picture, a file for one\n"
    "that holds many icons, as listed below; a folder is made when missing.\n"
    "  --quality N  JPEG quality from 1 to 100 (default: the program's setting, 75)\n"
    "  -j N  read N files at once (1 to 256; default: one per core); the icons keep the\n"
    "        order of the FILEs and are written as with -j 1\n" TAVRIN_INPUT_OPTIONS_HELP
    "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n";

const char* const kFormatsUsage =
    "Usage: tavrin-cli formats\n"
    "\n"
    "Lists the formats export and extract write, one a line: the extension of every\n"
    "exporter, the plug-ins' included, as --format takes it.\n"
    "Exit codes: 0 success, 2 bad usage.\n";

int BadUsage(std::ostream& err, const std::string& why) { return cli::BadUsage(err, why, kUsage); }

// "PNG" for a page stored as a PNG stream, "DIB" for a bitmap.
QString PageKind(const PageOutline& page) { return page.header.isPng ? "PNG" : "DIB"; }

QJsonObject IconJson(const IconOutline& icon, int position) {
    QJsonArray pages;
    for (const PageOutline& page : icon.pages) {
        pages.append(QJsonObject{{"width", page.header.biWidth},
                                 {"height", page.header.ImageHeight()},
                                 {"bitsPerPixel", page.header.biBitCount},
                                 {"bytes", static_cast<qint64>(page.size)},
                                 {"storage", PageKind(page)}});
    }
    return QJsonObject{{"position", position}, {"name", DisplayText(icon.name)}, {"pages", pages}};
}

void PrintIcon(std::ostream& out, const IconOutline& icon, int position) {
    out << "  " << position << "  " << DisplayText(icon.name).toStdString() << "\n";
    for (const PageOutline& page : icon.pages) {
        out << "      " << page.header.biWidth << "x" << page.header.ImageHeight() << "  " << page.header.biBitCount
            << " bpp  " << page.size << " bytes  " << PageKind(page).toStdString() << "\n";
    }
}

// The icons of a file as a listing shows them. Libraries and modules are
// read only as far as that needs (their directories and page headers);
// every other file is read whole through its importer.
bool Outline(FormatRegistry& registry, const Input& input, std::vector<IconOutline>& icons, std::ostream& messages) {
    if (RefuseFolder(input.path, messages)) return false;
    if (dynamic_cast<LibraryImporter*>(registry.ImporterFor(input.path)) != nullptr) {
        IconLibraryFile reader;
        if (reader.OutlineFromFile(input.path, icons) || HoldsNoResources(input.path)) return true;
        messages << input.path << ": " << reader.LastError << "\n";
        return false;
    }
    IconList list;
    if (!LoadInput(registry, input, list, messages)) return false;
    icons = OutlineOf(list);
    return true;
}

// One file of a listing, made by a worker; a file found by -r that holds
// no icons gives no entry.
FileReport ListFile(FormatRegistry& registry, const Input& input, bool json) {
    FileReport listed;
    std::vector<IconOutline> icons;
    std::ostringstream messages;
    listed.done = Outline(registry, input, icons, messages);
    listed.messages = messages.str();
    if (!listed.done || (input.searched && icons.empty())) return listed;
    const std::string& file = input.path;
    if (json) {
        QJsonArray entries;
        for (size_t i = 0; i < icons.size(); ++i) entries.append(IconJson(icons[i], static_cast<int>(i + 1)));
        const QJsonObject entry{{"file", QString::fromStdString(file)}, {"icons", entries}};
        listed.entry = QJsonDocument(entry).toJson(QJsonDocument::Compact).toStdString();
    } else {
        std::ostringstream text;
        text << file << "\n";
        if (icons.empty()) text << "  no icons\n";
        for (size_t i = 0; i < icons.size(); ++i) PrintIcon(text, icons[i], static_cast<int>(i + 1));
        listed.entry = text.str();
    }
    return listed;
}

int List(const CommandContext& context, const std::vector<std::string>& args) {
    return RunReportCommand(context, args, {kUsage, "list needs at least one file", ListFile});
}

// An icon that could not be given its sized page: its position in the list
// (from 0), its name and why.
struct SizingFailure {
    int position = 0;
    std::string name;
    std::string error;
};

// Gives every icon from first on a page of exactly width x height,
// converted from its nearest page where it has none; stops at the first
// icon that fails.
std::optional<SizingFailure> AddSizedPages(IconList& list, int first, int width, int height) {
    for (int i = first; i < list.Count(); ++i) {
        Icon& icon = list[i];
        Bytes page;
        if (icon.HasSize(static_cast<uint16_t>(width), height)) continue;
        if (!PageOfSize(icon, width, height, page) || !icon.AddImage(page))
            return SizingFailure{i, DisplayText(icon.Name()).toStdString(), icon.LastError};
    }
    return std::nullopt;
}

// One input of pack, read by a worker and, with --size, given its sized
// pages (there, or here for a file read here).
struct PackedFile {
    LoadedFile file;
    std::optional<SizingFailure> sizing;

    void Write(MessageWriter& message) const {
        file.Write(message);
        message.Flag(sizing.has_value());
        if (!sizing) return;
        message.Number(static_cast<uint64_t>(sizing->position));
        message.Text(sizing->name);
        message.Text(sizing->error);
    }
    static PackedFile Read(MessageReader& message) {
        PackedFile packed{LoadedFile::Read(message), std::nullopt};
        if (!message.Flag()) return packed;
        packed.sizing.emplace();
        packed.sizing->position = static_cast<int>(message.Number());
        packed.sizing->name = message.Text();
        packed.sizing->error = message.Text();
        return packed;
    }
};

int Pack(const CommandContext& context, const std::vector<std::string>& args) {
    std::ostream& err = context.err;
    InputOptions inputs;
    std::string output, size, jobs = DefaultWorkers(), problem;
    std::vector<std::string> arguments;
    std::vector<Input> files;
    if (!ParseOptions(args, {{"-o", &output}, {"--size", &size}, {"-j", &jobs}}, arguments, problem,
                      InputFlags(inputs)))
        return BadUsage(err, problem);
    if (output.empty()) return BadUsage(err, "pack needs -o OUT.icl");
    if (arguments.empty()) return BadUsage(err, "pack needs at least one file");
    int width = 0, height = 0, workers = 1;
    if (!size.empty() && !ParseSize(size, width, height)) return BadUsage(err, "--size needs WxH, e.g. 48x48");
    if (!ParseWorkers(jobs, workers)) return BadUsage(err, WorkersProblem());
    if (!FitsOutput(output, false)) return BadUsage(err, "-o " + output + " must be a file: pack writes one icon library");
    if (!ExpandInputs(context.registry, arguments, inputs.recursive, files, context.out, err,
                      context.errIsTerminal && !inputs.quiet) && !inputs.skipBad)
        return kFileFailed;  // nothing is written

    // The workers convert each file's icons as they read it. As with one
    // worker, a file that fails to read is reported in place of any icon
    // that failed to convert, and only the first such icon of the library.
    IconList list;
    bool loaded = true;
    std::optional<SizingFailure> firstSizing;
    {
        ProgressBar bar(context.out, err, static_cast<int>(files.size()), context.errIsTerminal && !inputs.quiet,
                        true);
        FileWorkers<PackedFile>(workers).Run(
            files.size(),
            [&](size_t i) {
                PackedFile packed{LoadFileToJoin(context.registry, files[i]), std::nullopt};
                if (packed.file.icons && width > 0) packed.sizing = AddSizedPages(*packed.file.icons, 0, width, height);
                return packed;
            },
            [&](size_t i, PackedFile& packed) {
                const int first = list.Count();
                std::string failure;
                if (!Join(context.registry, files[i], packed.file, list, failure)) {
                    bar.Messages() << failure;
                    bar.Step();
                    if (inputs.skipBad) return true;
                    loaded = false;
                    return false;  // nothing is written
                }
                if (packed.sizing && !firstSizing) {
                    firstSizing = packed.sizing;
                    firstSizing->position += first;
                } else if (packed.file.readHere && width > 0 && !firstSizing) {
                    firstSizing = AddSizedPages(list, first, width, height);
                }
                bar.IconsWritten(list.Count() - first);
                bar.Step();
                return true;
            });
    }
    if (!loaded) return kFileFailed;
    if (firstSizing) {
        err << "icon " << firstSizing->position + 1 << " (" << firstSizing->name << "): " << firstSizing->error << "\n";
        return kFileFailed;
    }
    if (!MakeFolderOf(output, err)) return kFileFailed;
    IconLibraryFile writer;
    if (!writer.SaveToFile(output, list)) {
        err << output << ": " << writer.LastError << "\n";
        return kFileFailed;
    }
    return kSuccess;
}

// What bad usage says when --out is not what exporter writes into.
std::string OutputKindProblem(const std::string& output, bool intoFolder, Exporter& exporter) {
    const std::string format = LowerCaseAscii(exporter.GetExtension());
    return intoFolder ? "--out " + output + " must be a folder: " + format + " writes a file per icon or picture"
                      : "--out " + output + " must be a file: " + format + " writes all icons into one file";
}

int Export(const CommandContext& context, const std::vector<std::string>& args) {
    std::ostream& err = context.err;
    InputOptions inputs;
    std::string format, output, jobs = DefaultWorkers(), quality, problem;
    std::vector<std::string> arguments;
    std::vector<Input> files;
    if (!ParseOptions(args, {{"--format", &format}, {"--out", &output}, {"-j", &jobs}, {"--quality", &quality}}, arguments, problem,
                      InputFlags(inputs)))
        return BadUsage(err, problem);
    if (format.empty()) return BadUsage(err, "export needs --format FORMAT");
    if (arguments.empty()) return BadUsage(err, "export needs at least one file");
    int workers = 1;
    if (!ParseWorkers(jobs, workers)) return BadUsage(err, WorkersProblem());
    Exporter* exporter = context.registry.FindExporter(format);
    if (exporter == nullptr) return BadUsage(err, "no exporter writes " + format);
    if (!ApplyQuality(*exporter, quality, problem)) return BadUsage(err, problem);
    const bool intoFolder = WritesIntoFolder(*exporter);
    if (!output.empty() && !FitsOutput(output, intoFolder, exporter))
        return BadUsage(err, OutputKindProblem(output, intoFolder, *exporter));
    if (!ExpandInputs(context.registry, arguments, inputs.recursive, files, context.out, err,
                      context.errIsTerminal && !inputs.quiet) && !inputs.skipBad)
        return kFileFailed;  // nothing is written

    // The files are read by the workers; the exporter writes them all in one
    // call here, as it numbers its files by the icons' positions.
    IconList list;
    bool loaded = true;
    ProgressBar bar(context.out, err, static_cast<int>(files.size()), context.errIsTerminal && !inputs.quiet, true);
    FileWorkers<LoadedFile>(workers).Run(
        files.size(), [&](size_t i) { return LoadFileToJoin(context.registry, files[i]); },
        [&](size_t i, LoadedFile& file) {
            std::string failure;
            const bool joined = Join(context.registry, files[i], file, list, failure);
            if (!joined) bar.Messages() << failure;
            bar.Step();
            if (joined || inputs.skipBad) return true;
            loaded = false;
            return false;
        });
    if (!loaded) return kFileFailed;  // nothing is written
    if (!CaptureFailure(problem, [&] { RequireExportCount(list.Count()); })) {
        bar.Messages() << "tavrin-cli: " << problem << "\n";
        return kFileFailed;
    }
    IndexBlock indices{};
    for (int i = 0; i < list.Count(); ++i) indices[static_cast<size_t>(i)] = static_cast<uint16_t>(i);

    // An exporter that writes a file per icon gets a folder; one that writes
    // a single file gets its name (by default after the first input).
    std::string folder, baseName;
    if (intoFolder) {
        folder = output.empty() ? "." : output;
        baseName = "Icon";
        if (!MakeFolder(folder, bar.Messages())) return kFileFailed;
    } else {
        std::string ext = exporter->GetExtension();
        ext = LowerCaseAscii(ext);
        baseName = output.empty() ? IconNameFromFile(files.empty() ? arguments.front() : files.front().path) + "." + ext
                                  : output;
        folder = baseName.substr(0, baseName.find_last_of('/') + 1);
        if (!MakeFolderOf(baseName, bar.Messages())) return kFileFailed;
    }
    int exported = 0;
    bar.StartIcons(list.Count());
    exporter->OnIconWritten = [&] { bar.IconsWritten(); };
    const bool written = exporter->ExportIconList(list, list.Count(), indices, false, 0, 0, folder, baseName, exported);
    exporter->OnIconWritten = nullptr;
    if (!written) {
        bar.Messages() << (intoFolder ? folder : baseName) << ": " << exporter->LastError << "\n";
        return kFileFailed;
    }
    bar.Output() << exported << (exported == 1 ? " icon" : " icons") << " exported\n";
    return kSuccess;
}

// Every exporter whose extension no earlier one has, in the registry's
// order: the formats --format takes (FindExporter finds the first).
std::vector<Exporter*> DistinctExporters(const FormatRegistry& registry) {
    std::vector<Exporter*> distinct;
    std::vector<std::string> formats;
    for (int i = 0; i < registry.ExporterCount(); ++i) {
        Exporter* exporter = registry.GetExporter(i);
        const std::string format = LowerCaseAscii(exporter->GetExtension());
        if (format.empty() || std::find(formats.begin(), formats.end(), format) != formats.end()) continue;
        formats.push_back(format);
        distinct.push_back(exporter);
    }
    return distinct;
}

// The extension of every exporter, each once, in the registry's order:
// what --format takes (shell completion reads it).
int Formats(const FormatRegistry& registry, const std::vector<std::string>& args, std::ostream& out,
            std::ostream& err) {
    if (!args.empty()) return cli::BadUsage(err, "formats takes no arguments", kFormatsUsage);
    for (Exporter* exporter : DistinctExporters(registry)) out << LowerCaseAscii(exporter->GetExtension()) << "\n";
    return kSuccess;
}

// The table of formats below the help of export: each with
// what --out names for it, its description and the extension it writes.
void PrintFormatTable(const FormatRegistry& registry, std::ostream& out) {
    out << "\nFormats (--format FORMAT) and what --out names for each: a folder that gets a file\n"
           "per icon or picture, or the one file that gets all icons.\n";
    for (Exporter* exporter : DistinctExporters(registry)) {
        std::string format = LowerCaseAscii(exporter->GetExtension());
        format.resize(std::max<size_t>(format.size() + 1, 10), ' ');
        out << "  " << format << (WritesIntoFolder(*exporter) ? "folder  " : "file    ") << exporter->GetDescription()
            << " (." << LowerCaseAscii(exporter->GetExtension()) << ")\n";
    }
}

// Extensions after indent, as many to a line as fit in 88 columns.
void PrintWrapped(std::ostream& out, const std::vector<std::string>& extensions, const std::string& indent) {
    std::string line = indent;
    for (const std::string& ext : extensions) {
        if (line.size() > indent.size() && line.size() + 1 + ext.size() > 88) {
            out << line << "\n";
            line = indent;
        }
        line += (line.size() > indent.size() ? " " : "") + ext;
    }
    if (line.size() > indent.size()) out << line << "\n";
}

// The files the registry's importers read, the plug-ins' included, below
// the help (the manual page lists the built-ins' the same way).
void PrintReadableFiles(const FormatRegistry& registry, std::ostream& out) {
    const ReadableFiles files = ReadableFilesOf(registry);
    out << "\nFiles read, by extension:\n"
           "  icons, cursors, libraries and modules (searched for with -r too):\n";
    PrintWrapped(out, files.iconFiles, "    ");
    out << "  pictures, each image becoming an icon of one page:\n";
    PrintWrapped(out, files.pictures, "    ");
}

// The --help text of a command; null for none.
const char* CommandHelp(const std::string& command) {
    const std::pair<const char*, const char*> helps[] = {{"list", kListUsage},       {"pack", kPackUsage},
                                                         {"export", kExportUsage},   {"extract", kExtractUsage},
                                                         {"dedupe", kDedupeUsage},   {"info", kInfoUsage},
                                                         {"set-icon", kSetIconUsage}, {"formats", kFormatsUsage}};
    for (const auto& [name, help] : helps)
        if (command == name) return help;
    return nullptr;
}

}  // namespace

int Run(std::vector<std::string> args, std::ostream& out, std::ostream& err, const std::string& version,
        const std::string& programFolder, bool errIsTerminal) {
    // --verbose, wherever it stands: the libraries' warnings are shown
    // (worker processes, forked later, inherit the choice).
    RouteLibraryWarnings("tavrin-cli", std::erase(args, "--verbose") > 0);
    if (args.empty()) return BadUsage(err, "no command given");
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    const ProgramFolders folders = ProgramFolders::Of(programFolder);
    std::string configFile = folders.Installed ? UserConfigFile() : programFolder + "/tavrin.ini";
    if (programFolder.empty()) configFile.clear();
    // Every importer and exporter, the program's plug-ins included; their
    // options come from the configuration the program uses.
    const auto makeRegistry = [&] {
        auto made = std::make_unique<FormatRegistry>();
        made->Init(folders.Plugins, configFile);
        return made;
    };
    if (command == "--help" || command == "-h") {
        out << kUsage;
        PrintReadableFiles(*makeRegistry(), out);
        return kSuccess;
    }
    if (const char* help = CommandHelp(command); help != nullptr && WantsHelp(rest)) {
        out << help;
        if (command == "export") PrintFormatTable(*makeRegistry(), out);
        return kSuccess;
    }
    if (command == "--version") {
        out << "tavrin-cli " << version << "\n";
        return kSuccess;
    }
    const std::unique_ptr<FormatRegistry> registry = makeRegistry();
    const CommandContext context{*registry, out, err, errIsTerminal};
    if (command == "list") return List(context, rest);
    if (command == "pack") return Pack(context, rest);
    if (command == "export") return Export(context, rest);
    if (command == "extract") return Extract(context, rest);
    if (command == "dedupe") return Dedupe(context, rest);
    if (command == "info") return Info(context, rest);
    if (command == "set-icon") return SetIcon(context, rest);
    if (command == "formats") return Formats(*registry, rest, out, err);
    return BadUsage(err, "unknown command " + command);
}

}  // namespace cli

}  // namespace tavrin
