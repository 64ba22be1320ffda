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

// What an icon is, as the listing names it; icons are not named, so that
// a listing of icons alone reads as it always did.
const char* KindName(IconKind kind) {
    switch (kind) {
        case IconKind::Cursor:
            return "cursor";
        case IconKind::AnimatedCursor:
            return "animated-cursor";
        case IconKind::Icon:
            break;
    }
    return "icon";
}

QJsonArray PagesJson(const std::vector<PageOutline>& pages) {
    QJsonArray json;
    for (const PageOutline& page : pages) {
        QJsonObject entry{{"width", page.header.biWidth},
                          {"height", page.header.ImageHeight()},
                          {"bitsPerPixel", page.header.biBitCount},
                          {"bytes", static_cast<qint64>(page.size)},
                          {"storage", PageKind(page)}};
        if (page.hotspot) entry.insert("hotspot", QJsonArray{page.hotspot->x, page.hotspot->y});
        json.append(entry);
    }
    return json;
}

// An animated cursor's frames (the first being its pages) and its play,
// each step naming a frame by its index in frames.
void AddAnimationJson(QJsonObject& json, const IconOutline& icon) {
    QJsonArray frames{QJsonObject{{"pages", PagesJson(icon.pages)}}};
    for (const auto& frame : icon.laterFrames) frames.append(QJsonObject{{"pages", PagesJson(frame)}});
    QJsonArray steps;
    for (const AnimationStep& step : icon.steps)
        steps.append(QJsonObject{{"frame", static_cast<qint64>(step.frame)}, {"rate", static_cast<qint64>(step.rate)}});
    json.insert("frames", frames);
    json.insert("sequence", steps);
}

QJsonObject IconJson(const IconOutline& icon, int position) {
    QJsonObject json{{"position", position}, {"name", DisplayText(icon.name)}, {"pages", PagesJson(icon.pages)}};
    if (icon.kind != IconKind::Icon) json.insert("kind", KindName(icon.kind));
    if (icon.kind == IconKind::AnimatedCursor) AddAnimationJson(json, icon);
    return json;
}

void PrintPages(std::ostream& out, const std::vector<PageOutline>& pages, const char* indent) {
    for (const PageOutline& page : pages) {
        out << indent << page.header.biWidth << "x" << page.header.ImageHeight() << "  " << page.header.biBitCount
            << " bpp  " << page.size << " bytes  " << PageKind(page).toStdString();
        if (page.hotspot) out << "  hotspot " << page.hotspot->x << "," << page.hotspot->y;
        out << "\n";
    }
}

// "frame 1 for 10 jiffies, frame 2 for 5 jiffies" (frames counted from 1).
std::string PlayText(const std::vector<AnimationStep>& steps) {
    std::string text;
    for (const AnimationStep& step : steps)
        text += (text.empty() ? "" : ", ") + std::string("frame ") + std::to_string(step.frame + 1) + " for " +
                std::to_string(step.rate) + (step.rate == 1 ? " jiffy" : " jiffies");
    return text;
}

void PrintIcon(std::ostream& out, const IconOutline& icon, int position) {
    out << "  " << position << "  " << DisplayText(icon.name).toStdString();
    if (icon.kind == IconKind::Cursor) out << "  (cursor)";
    if (icon.kind != IconKind::AnimatedCursor) {
        out << "\n";
        PrintPages(out, icon.pages, "      ");
        return;
    }
    const size_t frames = icon.laterFrames.size() + 1;
    out << "  (animated cursor, " << frames << (frames == 1 ? " frame" : " frames") << ")\n";
    for (size_t f = 0; f < frames; ++f) {
        out << "      frame " << f + 1 << "\n";
        PrintPages(out, f == 0 ? icon.pages : icon.laterFrames[f - 1], "        ");
    }
    out << "      plays " << PlayText(icon.steps) << " (a jiffy is 1/60 s)\n";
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
               "bitsPerPixel, bytes, storage}]}]}; a cursor adds kind (\"cursor\" or \"animated-cursor\") and "
               "each page's hotspot [x, y], an animated cursor frames [{pages}] and sequence [{frame, rate}] "
               "(frame: an index into frames; rate: in jiffies, 1/60 s)";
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
