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

#include "platform/FolderWalk.h"
#include "plugins/SearchImporters.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavrin {

class FormatRegistry;
class IconList;
class Importer;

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
    // The pages a list gives each icon made from a picture (the document's
    // PicturePageSizes); empty for one page of the picture's own size.
    std::vector<int> PageSizes;

    // Before each entry of a folder: lets the window repaint and take a
    // Cancel. May set CancelRequested.
    std::function<void()> OnIdle;
    // A file is about to be read: its path. In a folder walk the counters
    // do not count it yet; in a list they do.
    std::function<void(const std::string& path)> OnFile;
    // A file gave icons (the last one is List's last icon). In a walk it
    // comes in the order the files were met, but later than their OnFile.
    std::function<void()> OnFound;

    // Walks by the rules of FolderWalk; each file met is read by the
    // importer SearchImporters names, or passed over. An iconset or icon
    // theme met (dir itself too) is read whole, as one file, rather than
    // entered. Returns once every file met has been read, cancelled or not.
    void WalkFolder(const std::string& dir);
    // Imports every name through the registry, images included; not
    // cancellable.
    void ImportList(const std::vector<std::string>& files);

private:
    bool BeforeEntry();
    // Whether folder is read whole (an iconset, an icon theme); remembers its importer.
    bool TakeWhole(const std::string& folder);
    void SearchFile(const std::string& path);
    // What adds a read file's icons to List (files come in the order met).
    ImportQueue::Take TakeIcons();

    FolderWalk walk_;                                      // keeps the folders entered across walks
    std::unique_ptr<ImportQueue> queue_;                   // during a walk
    std::unique_ptr<SearchImporters> importers_;           // during a walk
    std::map<std::string, const Importer*> wholeFolders_;  // folders of a walk read whole, by path
};

}  // namespace tavrin
