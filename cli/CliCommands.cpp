#include "CliCommands.h"

#include "DisplayText.h"
#include "formats/uICL.h"
#include "model/uIconList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cli {

namespace {

const char* const kUsage =
    "Usage:\n"
    "  tavrin-cli list [--json] FILE...     list the icons and pages of each file\n"
    "  tavrin-cli pack -o OUT.icl FILE...   put the icons of all files into one icon library\n"
    "  tavrin-cli --help                    show this text\n"
    "  tavrin-cli --version                 show the version\n"
    "\n"
    "FILE is an icon library (.icl) or a Windows module (.exe, .dll, .cpl, .ocx, ...).\n"
    "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n";

int BadUsage(std::ostream& err, const std::string& why) {
    err << "tavrin-cli: " << why << "\n\n" << kUsage;
    return kBadUsage;
}

// Reads one file into list; reports a failure on err.
bool Load(const std::string& file, TKxIconList& list, std::ostream& err) {
    TKxIcl reader;
    int count = 0;
    if (reader.LoadFromFile(file, list, count)) return true;
    err << file << ": " << reader.LastError << "\n";
    return false;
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

int List(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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
        if (!Load(file, list, err)) {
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

int Pack(const std::vector<std::string>& args, std::ostream& err) {
    std::string output;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 == args.size()) return BadUsage(err, "-o needs a file name");
            output = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return BadUsage(err, "unknown option " + args[i]);
        } else {
            files.push_back(args[i]);
        }
    }
    if (output.empty()) return BadUsage(err, "pack needs -o OUT.icl");
    if (files.empty()) return BadUsage(err, "pack needs at least one file");

    TKxIconList list;
    for (const std::string& file : files)
        if (!Load(file, list, err)) return kFileFailed;  // nothing is written
    TKxIcl writer;
    if (!writer.SaveToFile(output, list)) {
        err << output << ": " << writer.LastError << "\n";
        return kFileFailed;
    }
    return kSuccess;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::string& version) {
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
    if (command == "list") return List(rest, out, err);
    if (command == "pack") return Pack(rest, err);
    return BadUsage(err, "unknown command " + command);
}

}  // namespace cli
