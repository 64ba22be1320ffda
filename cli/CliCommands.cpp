#include "CliCommands.h"
#include "imaging/BitmapPages.h"

#include "Commands.h"
#include "DisplayText.h"
#include "formats/IconOutline.h"
#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "platform/PageHeader.h"
#include "platform/ErrorAdapter.h"
#include "platform/AsciiText.h"
#include "platform/ProgramFolders.h"
#include "plugins/FormatRegistry.h"
#include "plugins/LibraryFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cctype>

namespace tavrin {

namespace cli {

namespace {

const char* const kUsage =
    "Usage:\n"
    "  tavrin-cli list [--json] FILE...     list the icons and pages of each file\n"
    "  tavrin-cli pack -o OUT.icl [--size WxH] FILE...\n"
    "                                       put the icons of all files into one icon library;\n"
    "                                       --size adds to each icon a page of that size,\n"
    "                                       converted from its nearest page where it has none\n"
    "  tavrin-cli export --format FORMAT [--out DIR|FILE] FILE...\n"
    "                                       write the icons of all files as FORMAT: ico (one file\n"
    "                                       per icon in DIR, default the current folder), icl, or\n"
    "                                       the extension of a plug-in's exporter (into FILE)\n"
    "                                       icns and iconset (one per icon in DIR) or theme (DIR\n"
    "                                       becomes a freedesktop icon theme) for other desktops\n"
    "  tavrin-cli extract [--format FORMAT] [--size WxH] [-o DIR] FILE...\n"
    "                                       write every icon of every file into DIR, one file\n"
    "                                       per icon (default format ico)\n"
    "  tavrin-cli dedupe [-o OUT.icl] LIB.icl\n"
    "                                       remove duplicate icons, reporting how many went\n"
    "  tavrin-cli info [--json] FILE...     icons, images, total size and image formats\n"
    "  tavrin-cli set-icon [--group ID | --add] [--icon N] [--signature refuse|strip]\n"
    "                      [-o OUT] PROGRAM ICONFILE\n"
    "                                       put an icon of ICONFILE into a Windows program\n"
    "                                       as one of its icon groups\n"
    "  tavrin-cli formats                   the formats export and extract write, one a line\n"
    "  tavrin-cli COMMAND --help            the help of one command\n"
    "  tavrin-cli --help                    show this text\n"
    "  tavrin-cli --version                 show the version\n"
    "\n"
    "FILE is any file an importer reads: an icon or cursor (.ico, .cur), an icon library\n"
    "(.icl), a Windows module (.exe, .dll, .cpl, .ocx, .mun, .scr, ...), a picture, or a\n"
    "plug-in's file type. A file whose extension no importer claims (or that has none) is\n"
    "read as what its first bytes show: a module, an icon, a cursor or a picture.\n"
    "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n";

const char* const kListUsage =
    "Usage: tavrin-cli list [--json] FILE...\n"
    "\n"
    "Lists the icons of each FILE with their names and pages: width x height, bits per\n"
    "pixel, bytes, and whether the page is stored as a bitmap (DIB) or a PNG stream.\n"
    "  --json  the same as a JSON array of {file, icons: [{position, name, pages: [{width,\n"
    "          height, bitsPerPixel, bytes, storage}]}]}\n"
    "A file that fails is reported and skipped. Exit codes: 0 success, 1 a file failed,\n"
    "2 bad usage.\n";

const char* const kPackUsage =
    "Usage: tavrin-cli pack -o OUT.icl [--size WxH] FILE...\n"
    "\n"
    "Puts the icons of all FILEs (icons, cursors, libraries, modules, images) into one icon\n"
    "library. --size adds to each icon a page of that size, converted from its nearest page\n"
    "where it has none. When any file fails nothing is written.\n"
    "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n";

const char* const kExportUsage =
    "Usage: tavrin-cli export --format FORMAT [--out DIR|FILE] FILE...\n"
    "\n"
    "Writes the icons of all FILEs as FORMAT: ico (one file per icon in DIR, default the\n"
    "current folder), icl, or the extension of a plug-in's exporter (into FILE). When any\n"
    "file fails nothing is written.\n"
    "For other desktops: icns (an Apple icon file per icon in DIR), iconset (a folder\n"
    "NAME.iconset per icon in DIR) or theme (DIR becomes a freedesktop icon theme; an\n"
    "existing theme keeps its other icons and gains the new sizes).\n"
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

// The icons of file as a listing shows them. Libraries and modules are read
// only as far as that needs (their directories and page headers); every
// other file is read whole through its importer.
bool Outline(FormatRegistry& registry, const std::string& file, std::vector<IconOutline>& icons, ProgressBar& bar) {
    if (dynamic_cast<LibraryImporter*>(registry.ImporterFor(file)) != nullptr) {
        IconLibraryFile reader;
        if (reader.OutlineFromFile(file, icons)) return true;
        bar.Messages() << file << ": " << reader.LastError << "\n";
        return false;
    }
    IconList list;
    if (!Load(registry, file, list, bar)) return false;
    icons = OutlineOf(list);
    return true;
}

int List(FormatRegistry& registry, const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
         bool errIsTerminal) {
    bool json = false;
    std::vector<std::string> files;
    for (const std::string& a : args) {
        if (a == "--json") json = true;
        else if (a.size() > 1 && a[0] == '-') return BadUsage(err, "unknown option " + a);
        else files.push_back(a);
    }
    if (files.empty()) return BadUsage(err, "list needs at least one file");

    int result = kSuccess;
    QJsonArray all;
    ProgressBar bar(err, static_cast<int>(files.size()), errIsTerminal);
    for (const std::string& file : files) {
        std::vector<IconOutline> icons;
        const bool loaded = Outline(registry, file, icons, bar);
        bar.Step();
        if (!loaded) {
            result = kFileFailed;
            continue;
        }
        if (json) {
            QJsonArray listed;
            for (size_t i = 0; i < icons.size(); ++i) listed.append(IconJson(icons[i], static_cast<int>(i + 1)));
            all.append(QJsonObject{{"file", QString::fromStdString(file)}, {"icons", listed}});
        } else {
            out << file << "\n";
            for (size_t i = 0; i < icons.size(); ++i) PrintIcon(out, icons[i], static_cast<int>(i + 1));
        }
    }
    if (json) out << QJsonDocument(all).toJson(QJsonDocument::Indented).toStdString();
    return result;
}

// Gives every icon a page of exactly width x height, converted from its
// nearest page where it has none.
bool AddSizedPages(IconList& list, int width, int height, std::ostream& err) {
    for (int i = 0; i < list.Count(); ++i) {
        Icon& icon = list.Items(i);
        Bytes page;
        if (icon.HasSize(static_cast<uint16_t>(width), height)) continue;
        if (!PageOfSize(icon, width, height, page) || !icon.AddImage(page)) {
            err << "icon " << i + 1 << " (" << DisplayText(icon.Name()).toStdString() << "): " << icon.LastError << "\n";
            return false;
        }
    }
    return true;
}

int Pack(FormatRegistry& registry, const std::vector<std::string>& args, std::ostream& err, bool errIsTerminal) {
    std::string output, size, problem;
    std::vector<std::string> files;
    if (!ParseOptions(args, {{"-o", &output}, {"--size", &size}}, files, problem)) return BadUsage(err, problem);
    if (output.empty()) return BadUsage(err, "pack needs -o OUT.icl");
    if (files.empty()) return BadUsage(err, "pack needs at least one file");
    int width = 0, height = 0;
    if (!size.empty() && !ParseSize(size, width, height)) return BadUsage(err, "--size needs WxH, e.g. 48x48");

    IconList list;
    {
        ProgressBar bar(err, static_cast<int>(files.size()), errIsTerminal);
        for (const std::string& file : files) {
            if (!Load(registry, file, list, bar)) return kFileFailed;  // nothing is written
            bar.Step();
        }
    }
    if (width > 0 && !AddSizedPages(list, width, height, err)) return kFileFailed;
    IconLibraryFile writer;
    if (!writer.SaveToFile(output, list)) {
        err << output << ": " << writer.LastError << "\n";
        return kFileFailed;
    }
    return kSuccess;
}

int Export(FormatRegistry& registry, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string format, output, problem;
    std::vector<std::string> files;
    if (!ParseOptions(args, {{"--format", &format}, {"--out", &output}}, files, problem))
        return BadUsage(err, problem);
    if (format.empty()) return BadUsage(err, "export needs --format FORMAT");
    if (files.empty()) return BadUsage(err, "export needs at least one file");
    Exporter* exporter = registry.FindExporter(format);
    if (exporter == nullptr) return BadUsage(err, "no exporter writes " + format);

    IconList list;
    for (const std::string& file : files)
        if (!Load(registry, file, list, err)) return kFileFailed;  // nothing is written
    if (!CaptureFailure(problem, [&] { RequireExportCount(list.Count()); })) {
        err << "tavrin-cli: " << problem << "\n";
        return kFileFailed;
    }
    IndexBlock indices{};
    for (int i = 0; i < list.Count(); ++i) indices[static_cast<size_t>(i)] = static_cast<uint16_t>(i);

    // An exporter that writes a file per icon gets a folder; one that writes
    // a single file gets its name (by default after the first input).
    std::string folder, baseName;
    if (exporter->CanExportIcon()) {
        folder = output.empty() ? "." : output;
        baseName = "Icon";
    } else {
        std::string ext = exporter->GetExtension();
        ext = LowerCaseAscii(ext);
        baseName = output.empty() ? IconNameFromFile(files.front()) + "." + ext : output;
        folder = baseName.substr(0, baseName.find_last_of('/') + 1);
    }
    int exported = 0;
    if (!exporter->ExportIconList(list, list.Count(), indices, false, 0, 0, folder, baseName, exported)) {
        err << (exporter->CanExportIcon() ? folder : baseName) << ": " << exporter->LastError << "\n";
        return kFileFailed;
    }
    out << exported << (exported == 1 ? " icon" : " icons") << " exported\n";
    return kSuccess;
}

// The extension of every exporter, each once, in the registry's order:
// what --format takes (shell completion reads it).
int Formats(const FormatRegistry& registry, const std::vector<std::string>& args, std::ostream& out,
            std::ostream& err) {
    if (!args.empty()) return cli::BadUsage(err, "formats takes no arguments", kFormatsUsage);
    std::vector<std::string> listed;
    for (int i = 0; i < registry.ExporterCount(); ++i) {
        const std::string format = LowerCaseAscii(registry.GetExporter(i)->GetExtension());
        if (format.empty() || std::find(listed.begin(), listed.end(), format) != listed.end()) continue;
        listed.push_back(format);
        out << format << "\n";
    }
    return kSuccess;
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

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::string& version,
        const std::string& programFolder, bool errIsTerminal) {
    if (args.empty()) return BadUsage(err, "no command given");
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h") {
        out << kUsage;
        return kSuccess;
    }
    if (const char* help = CommandHelp(command); help != nullptr && WantsHelp(rest)) {
        out << help;
        return kSuccess;
    }
    if (command == "--version") {
        out << "tavrin-cli " << version << "\n";
        return kSuccess;
    }
    // Every importer and exporter, the program's plug-ins included; their
    // options come from the configuration the program uses.
    const ProgramFolders folders = ProgramFolders::Of(programFolder);
    std::string configFile = folders.Installed ? UserConfigFile() : programFolder + "/tavrin.ini";
    if (programFolder.empty()) configFile.clear();
    FormatRegistry registry;
    registry.Init(folders.Plugins, configFile);
    const CommandContext context{registry, out, err, errIsTerminal};
    if (command == "list") return List(registry, rest, out, err, errIsTerminal);
    if (command == "pack") return Pack(registry, rest, err, errIsTerminal);
    if (command == "export") return Export(registry, rest, out, err);
    if (command == "extract") return Extract(context, rest);
    if (command == "dedupe") return Dedupe(context, rest);
    if (command == "info") return Info(context, rest);
    if (command == "set-icon") return SetIcon(context, rest);
    if (command == "formats") return Formats(registry, rest, out, err);
    return BadUsage(err, "unknown command " + command);
}

}  // namespace cli

}  // namespace tavrin
