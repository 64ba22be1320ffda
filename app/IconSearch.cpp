#include "IconSearch.h"

#include "ImportQueue.h"

#include "model/IconList.h"
#include "platform/DirectoryListing.h"
#include "plugins/FormatRegistry.h"

#include <algorithm>
#include <thread>

namespace tavrin {

namespace {

// The six classic flags a folder listing is asked for; an entry with any
// other flag (sockets, devices, dangling links) is no file to search.
constexpr uint32_t kListedFlags = faReadOnly | faHidden | faSysFile | faVolumeID | faDirectory | faArchive;

// Files read ahead of the one whose icons join the list next: enough to
// keep the workers busy, few enough that a cancel ends promptly.
constexpr int kFilesAhead = 64;

}  // namespace

IconSearch::IconSearch(FormatRegistry& registry, IconList& list) : Registry(registry), List(list) {}

// The walking thread keeps one core busy listing folders; the others read.
// On two cores, a second worker beside the walk only made each slower.
int IconSearch::DefaultWorkers() {
    return static_cast<int>(std::max(2u, std::thread::hardware_concurrency()) - 1);
}

void IconSearch::WalkFolder(const std::string& dir) {
    importers_.clear();
    queue_ = std::make_unique<ImportQueue>(Workers, kFilesAhead);
    Walk(dir);
    queue_->Collect(0, TakeIcons());
    queue_.reset();
}

void IconSearch::Walk(const std::string& dir) {
    Busy = true;
    const std::string folder = !dir.empty() && dir.back() == '/' ? dir : dir + "/";
    ++FolderCount;
    std::vector<DirectoryEntry> entries;
    // Only folders and links are looked at: a file is read or passed over
    // by its extension alone.
    if (!ListFolderForWalk(folder, entries)) return;
    for (const DirectoryEntry& entry : entries)
        if (entry.Name == ".") visited_.insert({entry.Device, entry.Inode});

    for (const DirectoryEntry& entry : entries) {
        if (CancelRequested) return;  // asked for in a sub-folder
        queue_->Collect(kFilesAhead, TakeIcons());  // what the workers have read so far
        if (OnIdle) OnIdle();
        if (CancelRequested) return;
        if (entry.Attr & ~kListedFlags) continue;
        if (entry.Name == "." || entry.Name == "..") continue;
        // Only a plain folder is entered; one with further flags (read-only,
        // hidden) counts as a file, as every entry does when not descending.
        if ((entry.Attr == faDirectory || entry.Attr == 0) && IncludeSub) {
            if (!visited_.contains({entry.Device, entry.Inode})) Walk(folder + entry.Name);
            continue;
        }
        SearchFile(folder + entry.Name);
    }
}

void IconSearch::SearchFile(const std::string& path) {
    if (OnFile) OnFile(path);
    ++FileCount;
    Importer* importer = ImporterOf(ExtractFileExt(path));
    // The search never turns images into icons.
    if (importer == nullptr || importer->CanImportBitmap()) return;
    queue_->Add(path, *importer, TakeIcons());
}

Importer* IconSearch::ImporterOf(const std::string& ext) {
    const auto [known, added] = importers_.try_emplace(UpperCaseAscii(ext), nullptr);
    if (added) known->second = Registry.FindImporter(ext);
    return known->second;
}

ImportQueue::Take IconSearch::TakeIcons() {
    return [this](ImportQueue::Result& read) {
        // What a failing import appended stays, as it would in List itself.
        List.AppendAll(read.icons);
        if (!read.imported) return;  // a file that fails is skipped like any other
        IconCount += read.count;
        if (OnFound) OnFound();
    };
}

void IconSearch::ImportList(const std::vector<std::string>& files) {
    for (const std::string& name : files) {
        ++FileCount;
        if (OnFile) OnFile(name);
        int found = 0;
        if (!Registry.OpenFile(List, name, found)) continue;
        IconCount += found;
        if (OnFound) OnFound();
    }
}

}  // namespace tavrin
