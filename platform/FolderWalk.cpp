#include "FolderWalk.h"

#include "DirectoryListing.h"

#include <algorithm>
#include <cerrno>
#include <vector>

namespace tavrin {

namespace {

// The six flags a folder listing gives files and folders; an entry with any
// other flag (sockets, devices, dangling links) is no file to search.
constexpr uint32_t kListedFlags = faReadOnly | faHidden | faSysFile | faVolumeID | faDirectory | faArchive;

}  // namespace

bool FolderWalk::Enters(const DirectoryEntry& entry) const {
    const uint32_t kind = entry.Attr & ~faReadOnly;
    return IncludeSub && (kind == faDirectory || entry.Attr == 0);
}

void FolderWalk::SortByPath(std::vector<DirectoryEntry>& entries) const {
    // A folder entered sorts as its name and a "/", the way every path
    // below it begins: walking the sorted entries depth first then meets
    // the files in the order of their whole paths.
    std::vector<std::pair<std::string, DirectoryEntry>> keyed;
    keyed.reserve(entries.size());
    for (DirectoryEntry& entry : entries) {
        std::string key = Enters(entry) ? entry.Name + "/" : entry.Name;
        keyed.emplace_back(std::move(key), std::move(entry));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) entries[i] = std::move(keyed[i].second);
}

bool FolderWalk::Walk(const std::string& dir) {
    stopped_ = false;
    WalkFolder(dir);
    return !stopped_;
}

void FolderWalk::WalkFolder(const std::string& dir) {
    const std::string folder = !dir.empty() && dir.back() == '/' ? dir : dir + "/";
    if (OnFolder) OnFolder(dir);
    std::vector<DirectoryEntry> entries;
    if (!ListFolderForWalk(folder, entries)) {
        const int error = errno;
        if (OnUnlisted) OnUnlisted(dir, error);
        return;
    }
    for (const DirectoryEntry& entry : entries)
        if (entry.Name == ".") visited_.insert({entry.Device, entry.Inode});
    SortByPath(entries);

    for (const DirectoryEntry& entry : entries) {
        if (stopped_) return;  // asked for in a sub-folder
        if (BeforeEntry && !BeforeEntry()) {
            stopped_ = true;
            return;
        }
        if (entry.Attr & ~kListedFlags) continue;
        if (entry.Name == "." || entry.Name == "..") continue;
        if (Enters(entry)) {
            if (!visited_.contains({entry.Device, entry.Inode})) WalkFolder(folder + entry.Name);
            continue;
        }
        if (OnFile) OnFile(folder + entry.Name);
    }
}

}  // namespace tavrin
