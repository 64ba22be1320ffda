#include "FolderWalk.h"

#include "DirectoryListing.h"

#include <cerrno>
#include <vector>

namespace tavrin {

namespace {

// The six classic flags a folder listing is asked for; an entry with any
// other flag (sockets, devices, dangling links) is no file to search.
constexpr uint32_t kListedFlags = faReadOnly | faHidden | faSysFile | faVolumeID | faDirectory | faArchive;

}  // namespace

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

    for (const DirectoryEntry& entry : entries) {
        if (stopped_) return;  // asked for in a sub-folder
        if (BeforeEntry && !BeforeEntry()) {
            stopped_ = true;
            return;
        }
        if (entry.Attr & ~kListedFlags) continue;
        if (entry.Name == "." || entry.Name == "..") continue;
        const uint32_t kind = entry.Attr & ~faReadOnly;
        if ((kind == faDirectory || entry.Attr == 0) && IncludeSub) {
            if (!visited_.contains({entry.Device, entry.Inode})) WalkFolder(folder + entry.Name);
            continue;
        }
        if (OnFile) OnFile(folder + entry.Name);
    }
}

}  // namespace tavrin
