// diff: what changed between two icon files: icons added, removed,
// renamed, changed (pages added, removed or altered) or moved.

#include "Command.h"
#include "DisplayText.h"

#include "imaging/IconFingerprint.h"
#include "imaging/LibraryDiff.h"
#include "model/IconList.h"

#include <CLI/CLI.hpp>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <sstream>

namespace tavrin {

namespace cli {

namespace {

// diff's own exit codes, as diff(1) has them.
constexpr int kSame = 0;
// diff(1) style: differences are exit code 1, not the file failure code of other commands.
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

// Every kind has its word; the empty string is only reached for a value outside the enum.
const char* PageKindWord(PageChange::Kind kind) {
    switch (kind) {
        case PageChange::Kind::Added:
            return "added";
        case PageChange::Kind::Removed:
            return "removed";
        case PageChange::Kind::Altered:
            return "altered";
    }
    return "";
}

// For example "32x32 32 bpp altered (12.5% of pixels)".
std::string PageText(const PageChange& page) {
    std::ostringstream text;
    text << page.width << "x" << page.height << " " << page.bitsPerPixel << " bpp " << PageKindWord(page.kind);
    // differingPixels is a fraction (0.125 prints as 12.5) and a negative value means none was
    // measured, so the share is left out.
    if (page.kind == PageChange::Kind::Altered && page.differingPixels >= 0) {
        // 32 characters hold any one-decimal share of the range printed here.
        char share[32];
        std::snprintf(share, sizeof share, "%.1f", page.differingPixels * 100);
        text << " (" << share << "% of pixels)";
    }
    return text.str();
}

// "renamed, changed": what happened to an icon.
std::vector<std::string> ChangeWords(const IconDifference& icon) {
    if (icon.Added()) return {"added"};
    if (icon.Removed()) return {"removed"};
    std::vector<std::string> words;
    if (icon.renamed) words.emplace_back("renamed");
    if (icon.changed) words.emplace_back("changed");
    if (icon.moved) words.emplace_back("moved");
    return words;
}

// A negative position (no such icon on that side) prints as "-", others count from 1.
std::string Position(int position) { return position < 0 ? "-" : std::to_string(position + 1); }

// A line reads like "changed  3 -> 3  icon: distance 4; 16x16 32 bpp altered (2.0% of pixels)"; an
// added icon reads "added  - -> 5  name".
void PrintText(std::ostream& out, const LibraryDiff& diff) {
    for (const IconDifference& icon : diff.differences) {
        std::string words;
        for (const std::string& word : ChangeWords(icon)) words += (words.empty() ? "" : ", ") + word;
        out << words << "  " << Position(icon.oldPosition) << " -> " << Position(icon.newPosition) << "  "
            << DisplayText(icon.Added() ? icon.newName : icon.oldName).toStdString();
        if (icon.renamed) out << " -> " << DisplayText(icon.newName).toStdString();
        if (icon.changed) {
            out << ": distance " << icon.distance;
            for (const PageChange& page : icon.pages) out << "; " << PageText(page);
        }
        out << "\n";
    }
    // Only the text form says so; the JSON form of no differences is an empty array.
    if (diff.Same()) out << "no differences\n";
}

void PrintJson(std::ostream& out, const LibraryDiff& diff) {
    QJsonArray all;
    for (const IconDifference& icon : diff.differences) {
        QJsonArray words;
        for (const std::string& word : ChangeWords(icon)) words.append(QString::fromStdString(word));
        QJsonObject entry{{"change", words}};
        // An added icon has no "old" member and a removed one no "new"; positions count from 1 as
        // in the text form.
        if (!icon.Added())
            entry["old"] = QJsonObject{{"position", icon.oldPosition + 1}, {"name", DisplayText(icon.oldName)}};
        if (!icon.Removed())
            entry["new"] = QJsonObject{{"position", icon.newPosition + 1}, {"name", DisplayText(icon.newName)}};
        if (icon.changed) {
            QJsonArray pages;
            for (const PageChange& page : icon.pages) {
                QJsonObject p{{"change", PageKindWord(page.kind)},
                              {"width", page.width},
                              {"height", page.height},
                              {"bitsPerPixel", page.bitsPerPixel}};
                // Unlike the text form, the share stays a fraction from 0 to 1 here, not a
                // percentage.
                if (page.kind == PageChange::Kind::Altered && page.differingPixels >= 0)
                    p["differingPixels"] = page.differingPixels;
                pages.append(p);
            }
            // Distance and pages appear only for a changed icon, as in the text form.
            entry["distance"] = icon.distance;
            entry["pages"] = pages;
        }
        all.append(entry);
    }
    out << QJsonDocument(all).toJson(QJsonDocument::Indented).toStdString();
}

class DiffCommand : public Command {
public:
    const char* Name() const override { return "diff"; }
    CommandHelp Help() const override {
        return {
            "Says which icons were added, removed, renamed, changed (pages added, removed or altered,\n"
            "with the share of pixels that differ) or only moved between OLD and NEW. Icons are\n"
            "paired by name and bytes, then by bytes, then by name, then by picture (within the\n"
            "threshold); an icon is moved when it left the order the others kept.\n",
            "Exit codes, as diff(1): 0 no differences, 1 differences, 2 trouble (bad usage, or a\n"
            "file that cannot be read).\n"};
    }

    void Declare(CLI::App& app) override {
        app.add_option("--threshold", threshold_,
                       "the largest distance at which icons of other names and bytes still pair (0 to " +
                           std::to_string(kMaxSimilarThreshold) + ", default " +
                           std::to_string(kDefaultSimilarThreshold) + ")")
            ->type_name("N");
        app.add_flag("--json", json_,
                     "the differences as a JSON array of {change: [...], old: {position, name}, new: {position, "
                     "name}, distance, pages: [{change, width, height, bitsPerPixel, differingPixels}]}");
        app.add_option("OLD NEW", files_, "the two files")->option_text("OLD NEW");
    }

    int Run(const CommandContext& context) override {
        if (files_.size() != 2) throw UsageError("diff needs two files, OLD and NEW");
        // Checked before either file is loaded.
        if (threshold_ < 0 || threshold_ > kMaxSimilarThreshold)
            throw UsageError("--threshold must be from 0 to " + std::to_string(kMaxSimilarThreshold));
        IconList before;
        IconList after;
        // A file that cannot be read is "trouble" (2) here, so it is never mistaken for
        // "differences" (1).
        if (!Load(context.registry, files_[0], before, context.err)) return kTrouble;
        if (!Load(context.registry, files_[1], after, context.err)) return kTrouble;
        LibraryDiff diff;
        try {
            diff = DiffLibraries(before, after, threshold_);
        } catch (const Error& e) {
            // A failure of the comparison names both files, as it belongs to neither alone.
            context.err << files_[0] << ", " << files_[1] << ": " << e.what() << "\n";
            return kTrouble;
        }
        if (json_)
            PrintJson(context.out, diff);
        else
            PrintText(context.out, diff);
        // The exit code follows the result, not whether anything was printed.
        return diff.Same() ? kSame : kDifferent;
    }

private:
    // Default is the same as that of similar, so both commands pair icons alike.
    int threshold_ = kDefaultSimilarThreshold;
    bool json_ = false;
    std::vector<std::string> files_;
};

}  // namespace

std::unique_ptr<Command> MakeDiffCommand() { return std::make_unique<DiffCommand>(); }

}  // namespace cli

}  // namespace tavrin
