/*
 * Decides, without any window, what the main window shows and stores: whether the library counts
 * as modified, caption, status and recent-entry texts from translated templates, a recent-file
 * list kept under the configuration's "Recent" keys, the stored view mode and the colour byte
 * order. For the open dialog, OpenFilterItems turns the registry's importers into items.
 * BuildOpenFilter joins those items into one "Description|patterns" string. DialogFilters splits
 * that string into the entries a Qt file dialog takes.
 */
#include "MainRules.h"

#include "Settings.h"

#include "model/ImageFormat.h"
#include "platform/FilePath.h"
#include "platform/AsciiText.h"
#include "platform/Messages.h"
#include "plugins/FormatRegistry.h"

#include <algorithm>

namespace tavrin {

bool IsLibraryModified(bool listModified, int itemCount, const std::string& fileName) {
    // A blank or whitespace-only name counts as untitled, so an untitled document with even one
    // item is modified although the list reports no change.
    return listModified || (itemCount > 0 && Trim(fileName).empty());
}

std::string ShownLibraryName(const std::string& fileName) {
    return Trim(fileName).empty() ? msg::Translate(msg::kUntitled) : FileNamePart(fileName);
}

std::string WindowCaption(const std::string& fileName) {
    return msg::Fill(msg::Translate("MainRules", QT_TRANSLATE_NOOP("MainRules", "Tavrin 1.0 -- %1")),
                     {ShownLibraryName(fileName)});
}

std::string SaveChangesQuestion(const std::string& fileName) {
    return msg::SaveChangesQuestion(ShownLibraryName(fileName));
}

std::string IconCountText(int count) {
    if (count <= 0) return {};
    return msg::Fill(msg::Translate("MainRules", QT_TRANSLATE_NOOP("MainRules", "%1 icons")), {std::to_string(count)});
}

std::string SelectionInfoText(const std::string& name, int pageCount, long long size) {
    return msg::Fill(msg::Translate("MainRules", QT_TRANSLATE_NOOP("MainRules", "%1   - images(%2) size(%3)")),
                     {name, std::to_string(pageCount), FormatThousands(size, false)});
}

std::string RecentCaption(int index, const std::string& path) {
    // Index 0 gives "&1 name"; the ampersand makes the digit the entry's keyboard accelerator.
    return "&" + std::to_string(index + 1) + " " + FileNamePart(path);
}

std::string RecentHint(const std::string& path) {
    return msg::Fill(msg::Translate("MainRules", QT_TRANSLATE_NOOP("MainRules", "Open icon library - %1")), {path});
}

bool RecentFileList::Contains(const std::string& path) const {
    return std::any_of(items_.begin(), items_.end(),
                       [&](const std::string& item) { return EqualsIgnoringAsciiCase(item, path); });
}

void RecentFileList::Add(const std::string& path) {
    // A path already listed, in any ASCII letter case, is neither added twice nor moved.
    if (Contains(path)) return;
    // A full list drops its oldest entry, the front, before appending: with four entries, adding a
    // fifth removes the first, so Count never passes kMaxCount.
    if (Count() >= kMaxCount) items_.erase(items_.begin());
    items_.push_back(path);
}

void RecentFileList::Delete(int index) {
    if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

void RecentFileList::Load(Settings& config) {
    items_.clear();
    for (int i = 0; i < kMaxCount; ++i) {
        const std::string path = config.GetString("Recent", "FileName" + std::to_string(i));
        // Empty keys and case-insensitive repeats are skipped, so later entries move up and the
        // list may hold fewer than four.
        if (!path.empty() && !Contains(path)) items_.push_back(path);
    }
}

void RecentFileList::Save(Settings& config) const {
    for (int i = 0; i < kMaxCount; ++i) {
        // Slots past Count are written as empty strings, which clears entries left from a longer
        // earlier list; kept paths are trimmed.
        const std::string path = i < Count() ? Trim(items_[static_cast<size_t>(i)]) : std::string();
        config.SetString("Recent", "FileName" + std::to_string(i), path);
    }
}

ViewMode StartViewMode(int stored) {
    // Only the low byte names the mode; higher bits are ignored.
    const auto mode = static_cast<ViewMode>(stored & 0xFF);
    return mode == ViewMode::Desktop || mode == ViewMode::Windows || mode == ViewMode::Raw ? mode : ViewMode::Windows;
}

int ColorToConfig(unsigned rgb) {
    // Red and blue change places: 0x112233 (red 0x11, blue 0x33) is stored as 0x332211, and bits
    // above the low 24 are dropped.
    const unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return static_cast<int>(r | (g << 8) | (b << 16));
}

unsigned ColorFromConfig(int value) {
    // Negative values name system colours; the window colour is white.
    if (value < 0) return 0xFFFFFF;
    // The same swap back: 0x332211 gives 0x112233.
    const auto v = static_cast<unsigned>(value);
    const unsigned r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF;
    return (r << 16) | (g << 8) | b;
}

std::string BuildOpenFilter(const std::vector<OpenFilterItem>& importers) {
    // all gathers every pattern for the combined entry.
    std::string all = "*.Icl;*.Ico;*.Cur;*.Ani;*.Exe;*.Dll";
    std::string entries =
        "Icon Library (*.ICL)|*.icl|Icon (*.ICO,*.CUR,*.ANI)|*.ico;*.cur;*.ani|Application (*.EXE,*.DLL)|*.exe;*.dll";
    int n = 0;
    for (const OpenFilterItem& item : importers) {
        const std::string upper = UpperCaseAscii(item.extension);
        // Importers without an extension, or whose extension is ICL, ICO or ANI, add nothing.
        if (upper.empty() || upper == "ICL" || upper == "ICO" || upper == "ANI") continue;
        std::string shown = "*." + item.extension;
        std::string pattern = "*." + item.extension;
        // The shown list uses commas and the pattern list semicolons: "png" with a further "apng"
        // gives "*.png,*.apng" and "*.png;*.apng".
        for (const std::string& e : item.extensions) {
            shown += ",*." + e;
            pattern += ";*." + e;
        }
        entries += "|" + item.description + " (" + shown + ")|" + pattern;
        all += ";" + pattern;
        // n counts the importers added; the "All support files" entry goes first only when at
        // least two were added.
        ++n;
    }
    // Files without extension are read by their content: any file may be picked.
    return (n >= 2 ? "All support files|" + all + "|" + entries : entries) + "|" + kAllFilesFilter;
}

std::vector<OpenFilterItem> OpenFilterItems(const FormatRegistry& registry) {
    std::vector<OpenFilterItem> items;
    for (int i = 0; i < registry.ImporterCount(); ++i) {
        Importer* importer = registry.GetImporter(i);
        items.push_back({importer->GetExtension(), importer->GetDescription(), importer->Extensions});
    }
    return items;
}

std::vector<std::string> DialogFilters(const std::string& filter) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Splitting keeps empty pieces: a trailing bar gives an empty last part, since start then
    // equals the size.
    while (start <= filter.size()) {
        const size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<std::string> out;
    // Parts are read in pairs of label and pattern list; an odd last part is ignored.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        size_t from = 0;
        const std::string& list = parts[i + 1];
        while (from <= list.size()) {
            const size_t semi = list.find(';', from);
            const std::string one =
                LowerCaseAscii(list.substr(from, semi == std::string::npos ? std::string::npos : semi - from));
            // Padding with spaces matches whole patterns only, so "*.ico;*.ICO" yields "*.ico"
            // once; empty pieces between semicolons are dropped.
            if (!one.empty() && (" " + patterns + " ").find(" " + one + " ") == std::string::npos)
                patterns += (patterns.empty() ? "" : " ") + one;
            if (semi == std::string::npos) break;
            from = semi + 1;
        }
        // The dialog reads its patterns from the one list in brackets, so the
        // description's own list ("Apple Icon (*.ICNS)") gives way to it.
        std::string label = parts[i];
        if (label.ends_with(')')) {
            // Only a label ending in ")" loses its last " (" and what follows; a label without
            // brackets is kept whole.
            const size_t open = label.rfind(" (");
            if (open != std::string::npos) label.erase(open);
        }
        out.push_back(label + " (" + patterns + ")");
    }
    return out;
}

// The whole argument must match: "-Left" does, "--left" does not.
bool IsLeftArgument(const std::string& argument) { return UpperCaseAscii(argument) == "-LEFT"; }

}  // namespace tavrin
