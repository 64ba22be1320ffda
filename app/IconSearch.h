#pragma once
// IconSearch: the work behind the search dialog, without a window. It walks
// a folder (optionally with its sub-folders) and extracts the icons of every
// file an icon importer reads, or imports a list of files one after the
// other. Files that fail are skipped silently; the counters show that they
// were met. The dialog watches through the callbacks.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tavrin {

class FormatRegistry;
class IconList;

class IconSearch {
public:
    IconSearch(FormatRegistry& registry, IconList& list) : Registry(registry), List(list) {}

    FormatRegistry& Registry;
    IconList& List;
    bool IncludeSub = false;
    bool Busy = false;
    bool CancelRequested = false;
    int IconCount = 0;
    int FolderCount = 0;
    int FileCount = 0;

    // Before each entry of a folder: lets the window repaint and take a
    // Cancel. May set CancelRequested.
    std::function<void()> OnIdle;
    // A file is about to be read: its path. In a folder walk the counters
    // do not count it yet; in a list they do.
    std::function<void(const std::string& path)> OnFile;
    // A file gave icons (the last one is List's last icon).
    std::function<void()> OnFound;

    // Depth first, in the order the file system lists the entries. Folders
    // already entered in this walk (reached again through a symbolic link)
    // are not entered twice; a folder that cannot be listed ends that level.
    void WalkFolder(const std::string& dir);
    // Imports every name through the registry, images included; not
    // cancellable.
    void ImportList(const std::vector<std::string>& files);

private:
    void SearchFile(const std::string& path);

    std::set<std::pair<uint64_t, uint64_t>> visited_;
};

}  // namespace tavrin
