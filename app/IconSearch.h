#pragma once
// IconSearch: the work behind the search dialog, without a window. It walks
// a folder (optionally with its sub-folders) and extracts the icons of every
// file an icon importer reads, or imports a list of files one after the
// other. Files that fail are skipped silently; the counters show that they
// were met. The dialog watches through the callbacks.
//
// The walk reads the files it meets on worker threads (ImportQueue) while
// it goes on listing folders; the icons join the list in the order the
// files were met, so the list is the one reading them in turn would give.

#include "ImportQueue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

namespace tavrin {

class FormatRegistry;
class Importer;
class IconList;

class IconSearch {
public:
    IconSearch(FormatRegistry& registry, IconList& list);

    FormatRegistry& Registry;
    IconList& List;
    bool IncludeSub = false;
    bool Busy = false;
    bool CancelRequested = false;
    int IconCount = 0;
    int FolderCount = 0;
    int FileCount = 0;
    // Threads that read the files of a walk besides the walking one; 0
    // reads each file on the walking thread when it is met. By default one
    // fewer than the machine has cores, at least one.
    int Workers = DefaultWorkers();
    static int DefaultWorkers();

    // Before each entry of a folder: lets the window repaint and take a
    // Cancel. May set CancelRequested.
    std::function<void()> OnIdle;
    // A file is about to be read: its path. In a folder walk the counters
    // do not count it yet; in a list they do.
    std::function<void(const std::string& path)> OnFile;
    // A file gave icons (the last one is List's last icon). In a walk it
    // comes in the order the files were met, but later than their OnFile.
    std::function<void()> OnFound;

    // Depth first, in the order the file system lists the entries. Folders
    // already entered in this walk (reached again through a symbolic link)
    // are not entered twice; a folder that cannot be listed ends that level.
    // Returns once every file met has been read, cancelled or not.
    void WalkFolder(const std::string& dir);
    // Imports every name through the registry, images included; not
    // cancellable.
    void ImportList(const std::vector<std::string>& files);

private:
    void Walk(const std::string& dir);
    void SearchFile(const std::string& path);
    // The registry's importer of an extension, looked up once per walk
    // (the registry compares it with every importer's every extension).
    Importer* ImporterOf(const std::string& ext);
    // What adds a read file's icons to List (files come in the order met).
    ImportQueue::Take TakeIcons();

    std::set<std::pair<uint64_t, uint64_t>> visited_;
    std::unique_ptr<ImportQueue> queue_;  // during a walk
    std::unordered_map<std::string, Importer*> importers_;  // by upper-case extension
};

}  // namespace tavrin
