// dedupe: a library without its duplicate icons, and how many went.

#include "Command.h"
#include "DisplayText.h"

#include "formats/IconLibraryFile.h"
#include "imaging/SimilarIcons.h"
#include "model/IconList.h"
#include "platform/AsciiText.h"
#include "plugins/FormatRegistry.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>

namespace tavrin {

namespace cli {

namespace {

// The extension is lower-cased before comparing, so "LIB.ICL" counts as a library too.
bool IsLibraryName(const std::string& file) {
    std::string ext = FileExtension(file);
    ext = LowerCaseAscii(ext);
    return ext == ".icl";
}

// The deepest page of an icon, in bits per pixel.
int DeepestPage(const Icon& icon) {
    // The highest biBitCount among the pages; 0 for an icon without pages.
    int deepest = 0;
    for (int i = 0; i < icon.PageCount(); ++i)
        deepest = std::max<int>(deepest, icon.PageFormat(static_cast<uint16_t>(i)).biBitCount);
    return deepest;
}

// Of a group of similar icons, the one to keep: the most pages, then the
// deepest, then the first.
const SimilarIcon& Keeper(const IconList& list, const std::vector<SimilarIcon>& group) {
    // A pair compares its first members and only on a tie its second, so page count ranks above
    // depth: 4 pages at 8 bpp beats 3 pages at 32 bpp.
    const auto rank = [&](const SimilarIcon& icon) {
        const Icon& i = list[icon.position];
        return std::pair(i.PageCount(), DeepestPage(i));
    };
    // Only a strictly higher rank replaces best, so of equals the earliest in the group stays.
    const SimilarIcon* best = &group.front();
    for (const SimilarIcon& icon : group)
        if (rank(icon) > rank(*best)) best = &icon;
    return *best;
}

// Removes all but the keeper of each group of similar icons, printing a
// line for each icon that went; how many went.
int RemoveSimilar(IconList& list, int threshold, std::ostream& out) {
    // Removals are gathered first so every position still refers to the list as loaded while
    // groups are read.
    std::vector<std::pair<int, std::string>> removed;  // position, line
    for (const auto& group : FindSimilarIcons({&list}, {threshold})) {
        const SimilarIcon& keeper = Keeper(list, group);
        for (const SimilarIcon& icon : group) {
            if (icon.position == keeper.position) continue;
            // Positions are shown counting from 1.
            removed.emplace_back(icon.position, "removed " + std::to_string(icon.position + 1) + "  " +
                                                    DisplayText(list[icon.position].Name()).toStdString() + "  (like " +
                                                    std::to_string(keeper.position + 1) + "  " +
                                                    DisplayText(list[keeper.position].Name()).toStdString() + ")\n");
        }
    }
    // Pairs sort by position first, so the lines come out in list order whatever order the groups
    // came in.
    std::sort(removed.begin(), removed.end());
    for (const auto& [position, line] : removed) out << line;
    // Deleting from the highest position down keeps the lower ones valid: removing 2 and 5,
    // deleting 5 first leaves 2 where it was, while deleting 2 first would move the old 5 to 4.
    for (auto at = removed.rbegin(); at != removed.rend(); ++at) list.Delete(at->first);
    return static_cast<int>(removed.size());
}

class DedupeCommand : public Command {
public:
    const char* Name() const override { return "dedupe"; }
    CommandHelp Help() const override {
        return {
            "Removes every icon that is the same as an earlier one (the first of each group stays\n"
            "in its place) and reports how many went. The result replaces LIB.icl, or goes to\n"
            "OUT.icl; with -o, LIB may be any file an importer reads. With --similar N it removes\n"
            "similar icons instead, as `similar --threshold N` groups them: of each group the icon\n"
            "with the most pages, then the deepest, stays; each icon removed is named.\n",
            "Exit codes: 0 success, 1 the file failed, 2 bad usage.\n"};
    }

    void Declare(CLI::App& app) override {
        app.add_option("--similar", similar_,
                       "remove icons similar within distance N (0 to " + std::to_string(kMaxSimilarThreshold) + "; " +
                           std::to_string(kDefaultSimilarThreshold) + " is the default of similar)")
            ->type_name("N");
        app.add_option("-o", output_, "write the result to OUT.icl and leave LIB as it is")->type_name("OUT.icl");
        app.add_option("LIB", files_, "the library")->option_text("LIB.icl");
    }

    int Run(const CommandContext& context) override {
        if (files_.size() != 1) throw UsageError("dedupe needs exactly one library");
        const std::string& input = files_.front();
        // Writing a library over a module or icon file would destroy it.
        if (output_.empty() && !IsLibraryName(input))
            throw UsageError("dedupe rewrites only .icl files in place; use -o OUT.icl");

        // Without --similar exact duplicates are removed; a given value must lie in the range
        // before any file is read.
        if (similar_ && (*similar_ < 0 || *similar_ > kMaxSimilarThreshold))
            throw UsageError("--similar must be from 0 to " + std::to_string(kMaxSimilarThreshold));

        IconList list;
        if (!Load(context.registry, input, list, context.err)) return kFileFailed;
        int removed = 0;
        try {
            // Either way the result is how many icons went; an Error from either is a file
            // failure.
            removed = similar_ ? RemoveSimilar(list, *similar_, context.out) : list.EliminateDuplicates();
        } catch (const Error& e) {
            context.err << input << ": " << e.what() << "\n";
            return kFileFailed;
        }
        // An unchanged library is left as it is.
        if (removed > 0 || !output_.empty()) {
            const std::string target = output_.empty() ? input : output_;
            try {
                // Always written as an .icl library, whatever the target's name.
                IconLibraryFile().SaveToFile(target, list);
            } catch (const Error& e) {
                context.err << target << ": " << e.what() << "\n";
                return kFileFailed;
            }
        }
        const char* what = similar_ ? (removed == 1 ? " similar icon" : " similar icons")
                                    : (removed == 1 ? " duplicate icon" : " duplicate icons");
        // The count is taken after removal, so it is what the written library holds.
        context.out << removed << what << " removed, " << list.Count() << (list.Count() == 1 ? " icon" : " icons")
                    << " left\n";
        return kSuccess;
    }

private:
    std::optional<int> similar_;
    std::string output_;
    std::vector<std::string> files_;
};

}  // namespace

std::unique_ptr<Command> MakeDedupeCommand() { return std::make_unique<DedupeCommand>(); }

}  // namespace cli

}  // namespace tavrin
