#include "IconSearch.h"

#include "model/IconList.h"
#include "platform/DirectoryListing.h"
#include "plugins/FormatRegistry.h"

namespace tavrin {

namespace {

// The six classic flags a folder listing is asked for; an entry with any
// other flag (sockets, devices, dangling links) is no file to search.
constexpr uint32_t kListedFlags = faReadOnly | faHidden | faSysFile | faVolumeID | faDirectory | faArchive;

}  // namespace

void IconSearch::WalkFolder(const std::string& dir) {
    Busy = true;
    const std::string folder = !dir.empty() && dir.back() == '/' ? dir : dir + "/";
    ++FolderCount;
    std::vector<DirectoryEntry> entries;
    if (!ListFolder(folder, entries)) return;
    for (const DirectoryEntry& entry : entries)
        if (entry.Name == ".") visited_.insert({entry.Device, entry.Inode});

    for (const DirectoryEntry& entry : entries) {
        if (CancelRequested) return;  // asked for in a sub-folder
        if (OnIdle) OnIdle();
        if (CancelRequested) return;
        if (entry.Attr & ~kListedFlags) continue;
        if (entry.Name == "." || entry.Name == "..") continue;
        // Only a plain folder is entered; one with further flags (read-only,
        // hidden) counts as a file, as every entry does when not descending.
        if ((entry.Attr == faDirectory || entry.Attr == 0) && IncludeSub) {
            if (!visited_.contains({entry.Device, entry.Inode})) WalkFolder(folder + entry.Name);
            continue;
        }
        SearchFile(folder + entry.Name);
    }
}

void IconSearch::SearchFile(const std::string& path) {
    if (OnFile) OnFile(path);
    ++FileCount;
    Importer* importer = Registry.FindImporter(ExtractFileExt(path));
    // The search never turns images into icons.
    if (importer == nullptr || importer->CanImportBitmap()) return;
    int found = 0;
    try {
        if (!importer->ImportIconList(List, path, found)) return;
    } catch (const std::exception&) {
        return;  // a file that fails is skipped like any other
    }
    IconCount += found;
    if (OnFound) OnFound();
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
