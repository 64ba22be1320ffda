// list: the icons of each file with their names and pages, as text or JSON.

#include "ReportCommand.h"

#include "DisplayText.h"
#include "formats/IconLibraryFile.h"
#include "formats/IconOutline.h"
#include "model/IconList.h"
#include "platform/LibraryWarnings.h"
#include "plugins/FormatRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sstream>

namespace tavrin {

namespace cli {

namespace {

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
    const WarningSubject subject(input.path);  // an icon left out names the file
    if (const Importer* importer = registry.ImporterFor(input.path); importer && importer->Capabilities().libraries) {
        try {
            icons = IconLibraryFile().OutlineFromFile(input.path);
            return true;
        } catch (const Error& e) {
            icons.clear();
            if (HoldsNoResources(input.path)) return true;
            messages << input.path << ": " << e.what() << "\n";
            return false;
        }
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

class ListCommand : public ReportCommand {
public:
    const char* Name() const override { return "list"; }
    CommandHelp Help() const override {
        return {
            "Lists the icons of each FILE with their names and pages: width x height, bits per\n"
            "pixel, bytes, and whether the page is stored as a bitmap (DIB) or a PNG stream.\n",
            "A file that fails is reported and skipped. Exit codes: 0 success, 1 a file failed,\n"
            "2 bad usage.\n"};
    }
    bool UsageIsOverview() const override { return true; }

protected:
    const char* JsonHelp() const override {
        return "the same as a JSON array of {file, icons: [{position, name, pages: [{width, height, "
               "bitsPerPixel, bytes, storage}]}]}";
    }
    const char* SameAsOne() const override { return "the listing is the same, in the order of the FILEs"; }
    const char* NeedsFile() const override { return "list needs at least one file"; }
    FileReport Report(FormatRegistry& registry, const Input& input, bool json) const override {
        return ListFile(registry, input, json);
    }
};

}  // namespace

std::unique_ptr<Command> MakeListCommand() { return std::make_unique<ListCommand>(); }

}  // namespace cli

}  // namespace tavrin
