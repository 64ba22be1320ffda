#include "CliCommands.h"

#include "DisplayText.h"
#include "formats/uICL.h"
#include "model/uIconList.h"
#include "plugins/uIconIO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cctype>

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
    "  tavrin-cli --help                    show this text\n"
    "  tavrin-cli --version                 show the version\n"
    "\n"
    "FILE is any file an importer reads: an icon or cursor (.ico, .cur), an icon library\n"
    "(.icl), a Windows module (.exe, .dll, .cpl, .ocx), or a plug-in's file type.\n"
    "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n";

int BadUsage(std::ostream& err, const std::string& why) {
    err << "tavrin-cli: " << why << "\n\n" << kUsage;
    return kBadUsage;
}

// Reads one file into list through the importer for its extension; reports
// a failure on err.
bool Load(TIconIO& io, const std::string& file, TKxIconList& list, std::ostream& err) {
    int count = 0;
    if (io.OpenFile(list, file, count)) return true;
    err << file << ": " << io.LastError << "\n";
    return false;
}

// Splits args into the values of the given options and the files.
bool ParseOptions(const std::vector<std::string>& args, std::vector<std::pair<std::string, std::string*>> options,
                  std::vector<std::string>& files, std::string& problem) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 2 || a[0] != '-') {
            files.push_back(a);
            continue;
        }
        auto option = std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.first == a; });
        if (option == options.end()) {
            problem = "unknown option " + a;
            return false;
        }
        if (i + 1 == args.size()) {
            problem = a + " needs a value";
            return false;
        }
        *option->second = args[++i];
    }
    return true;
}

QJsonObject IconJson(const TKxIcon& icon, int position) {
    QJsonArray pages;
    for (int p = 0; p < icon.PageCount(); ++p) {
        const auto index = static_cast<uint16_t>(p);
        const PageHeader h = icon.PageFormat(index);
        pages.append(QJsonObject{{"width", h.biWidth},
                                 {"height", h.biHeight / 2},
                                 {"bitsPerPixel", h.biBitCount},
                                 {"bytes", icon.PageSize(index)}});
    }
    return QJsonObject{{"position", position}, {"name", DisplayText(icon.Name())}, {"pages", pages}};
}

void PrintIcon(std::ostream& out, const TKxIcon& icon, int position) {
    out << "  " << position << "  " << DisplayText(icon.Name()).toStdString() << "\n";
    for (int p = 0; p < icon.PageCount(); ++p) {
        const auto index = static_cast<uint16_t>(p);
        const PageHeader h = icon.PageFormat(index);
        out << "      " << h.biWidth << "x" << h.biHeight / 2 << "  " << h.biBitCount << " bpp  "
            << icon.PageSize(index) << " bytes\n";
    }
}

int List(TIconIO& io, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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
    for (const std::string& file : files) {
        TKxIconList list;
        if (!Load(io, file, list, err)) {
            result = kFileFailed;
            continue;
        }
        if (json) {
            QJsonArray icons;
            for (int i = 0; i < list.Count(); ++i) icons.append(IconJson(list.Items(i), i + 1));
            all.append(QJsonObject{{"file", QString::fromStdString(file)}, {"icons", icons}});
        } else {
            out << file << "\n";
            for (int i = 0; i < list.Count(); ++i) PrintIcon(out, list.Items(i), i + 1);
        }
    }
    if (json) out << QJsonDocument(all).toJson(QJsonDocument::Indented).toStdString();
    return result;
}

// "WxH" with both sides from 1 to 65535.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    const std::string w = text.substr(0, x), h = text.substr(x + 1);
    auto number = [](const std::string& digits, int& value) {
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        value = std::stoi(digits);
        return value >= 1 && value <= 65535;
    };
    return number(w, width) && number(h, height);
}

// Gives every icon a page of exactly width x height, converted from its
// nearest page where it has none.
bool AddSizedPages(TKxIconList& list, int width, int height, std::ostream& err) {
    for (int i = 0; i < list.Count(); ++i) {
        TKxIcon& icon = list.Items(i);
        Bytes page;
        if (icon.HasSize(static_cast<uint16_t>(width), height)) continue;
        if (!icon.PageOfSize(width, height, page) || !icon.AddImage(page)) {
            err << "icon " << i + 1 << " (" << DisplayText(icon.Name()).toStdString() << "): " << icon.LastError << "\n";
            return false;
        }
    }
    return true;
}

int Pack(TIconIO& io, const std::vector<std::string>& args, std::ostream& err) {
    std::string output, size, problem;
    std::vector<std::string> files;
    if (!ParseOptions(args, {{"-o", &output}, {"--size", &size}}, files, problem)) return BadUsage(err, problem);
    if (output.empty()) return BadUsage(err, "pack needs -o OUT.icl");
    if (files.empty()) return BadUsage(err, "pack needs at least one file");
    int width = 0, height = 0;
    if (!size.empty() && !ParseSize(size, width, height)) return BadUsage(err, "--size needs WxH, e.g. 48x48");

    TKxIconList list;
    for (const std::string& file : files)
        if (!Load(io, file, list, err)) return kFileFailed;  // nothing is written
    if (width > 0 && !AddSizedPages(list, width, height, err)) return kFileFailed;
    TKxIcl writer;
    if (!writer.SaveToFile(output, list)) {
        err << output << ": " << writer.LastError << "\n";
        return kFileFailed;
    }
    return kSuccess;
}

int Export(TIconIO& io, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string format, output, problem;
    std::vector<std::string> files;
    if (!ParseOptions(args, {{"--format", &format}, {"--out", &output}}, files, problem))
        return BadUsage(err, problem);
    if (format.empty()) return BadUsage(err, "export needs --format FORMAT");
    if (files.empty()) return BadUsage(err, "export needs at least one file");
    TIconExport* exporter = io.FindExporter(format);
    if (exporter == nullptr) return BadUsage(err, "no exporter writes " + format);

    TKxIconList list;
    for (const std::string& file : files)
        if (!Load(io, file, list, err)) return kFileFailed;  // nothing is written
    if (!CheckExportCount(list.Count(), problem)) {
        err << "tavrin-cli: " << problem << "\n";
        return kFileFailed;
    }
    TIndexBlock indices{};
    for (int i = 0; i < list.Count(); ++i) indices[static_cast<size_t>(i)] = static_cast<uint16_t>(i);

    // An exporter that writes a file per icon gets a folder; one that writes
    // a single file gets its name (by default after the first input).
    std::string folder, baseName;
    if (exporter->CanExportIcon()) {
        folder = output.empty() ? "." : output;
        baseName = "Icon";
    } else {
        std::string ext = exporter->GetExtension();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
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

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::string& version,
        const std::string& programFolder) {
    if (args.empty()) return BadUsage(err, "no command given");
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h") {
        out << kUsage;
        return kSuccess;
    }
    if (command == "--version") {
        out << "tavrin-cli " << version << "\n";
        return kSuccess;
    }
    // Every importer and exporter, plug-ins of the program's folder included.
    TIconIO io;
    io.Init(programFolder, programFolder.empty() ? "" : programFolder + "/tavrin.ini");
    if (command == "list") return List(io, rest, out, err);
    if (command == "pack") return Pack(io, rest, err);
    if (command == "export") return Export(io, rest, out, err);
    return BadUsage(err, "unknown command " + command);
}

}  // namespace cli
