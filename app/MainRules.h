#pragma once
// The main window's decisions that need no window: when the document
// counts as modified, the recent-files list, the texts of the caption and
// the status bar, the open dialog's filter and the command line.
// MainWindow wires them to its widgets.

#include "view/ViewMode.h"

#include <string>
#include <vector>

namespace tavrin {

class Settings;
class FormatRegistry;

// Modified when the list says so, or when an untitled document has items.
bool IsLibraryModified(bool listModified, int itemCount, const std::string& fileName);

// The file-name part, or "Untitled" for an untitled document.
std::string ShownLibraryName(const std::string& fileName);
std::string WindowCaption(const std::string& fileName);
std::string SaveChangesQuestion(const std::string& fileName);
// "%d icons", or "" for an empty document.
std::string IconCountText(int count);
// "NAME   - images(N) size(1,234)".
std::string SelectionInfoText(const std::string& name, int pageCount, long long size);
// The recent entry at index: "&N name" (N = index + 1) and its hint.
std::string RecentCaption(int index, const std::string& path);
std::string RecentHint(const std::string& path);

// At most four library files, oldest first; names compare without regard
// to letter case. A file already listed keeps its place.
class RecentFileList {
public:
    static constexpr int kMaxCount = 4;

    const std::vector<std::string>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    bool Contains(const std::string& path) const;
    // The recent-file rule after an open or save of path.
    void Add(const std::string& path);
    void Delete(int index);
    void Clear() { items_.clear(); }

    // "Recent"/"FileName0".."FileName3" of the configuration.
    void Load(Settings& config);
    void Save(Settings& config) const;

private:
    std::vector<std::string> items_;
};

// The stored "IconView"/"ViewMode" as the mode to start in: desktop,
// windows or raw; anything else (the specific mode among them) starts in
// windows mode.
ViewMode StartViewMode(int stored);

// A colour value as the configuration stores it (0x00BBGGRR, like the
// platform it came from) and back.
int ColorToConfig(unsigned rgb);
unsigned ColorFromConfig(int value);

// One importer as the open dialog lists it.
struct OpenFilterItem {
    std::string extension;  // without dot; empty: not a file importer
    std::string description;
    std::vector<std::string> extensions;  // further extensions
};
// The open dialog's filter: the icon formats first, then the importers',
// then "All files (*)" for files read by their content.
std::string BuildOpenFilter(const std::vector<OpenFilterItem>& importers);
std::vector<OpenFilterItem> OpenFilterItems(const FormatRegistry& registry);

// "Desc|*.a;*.b|..." as a Qt file-dialog filter list: each pattern once, in
// lower case, in place of any list the description ends with ("Apple Icon
// (*.ICNS)" gives "Apple Icon (*.icns)"). The dialogs match names in any case.
std::vector<std::string> DialogFilters(const std::string& filter);

// "-left" in any letter case: the window goes beside the one that started
// it (WindowPlacement, FrameInHalf).
bool IsLeftArgument(const std::string& argument);

}  // namespace tavrin
