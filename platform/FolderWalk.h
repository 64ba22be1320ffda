#pragma once
// FolderWalk: the walk behind the program's folder search and tavrin-cli's
// -r, without what is done with the files it meets.
//
// Depth first, files met in the order of their paths (byte order, as a
// sort of the whole list would give), whatever order the file system
// lists the entries in. Only links and folders are looked at beyond what
// the listing says of them (a plain file costs no stat), and pipes, devices
// and sockets are never opened. The rules of the search:
//   - an entry that is neither file nor folder (pipes, devices, sockets,
//     dangling links) is passed over;
//   - with IncludeSub a folder is entered unless it is hidden (its name
//     starts with "."): a hidden one is met as a file, as every folder is
//     without IncludeSub. A folder we may not write is entered like any
//     other: write permission says nothing about reading it, and
//     skipping it would leave out every system folder (/usr/share/icons,
//     Wine's own) for anyone but root;
//   - a folder already entered in this walk (reached again through a
//     symbolic link) is not entered twice, which ends link loops;
//   - a folder that cannot be listed ends that level.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tavrin {

class FolderWalk {
public:
    bool IncludeSub = false;

    // Before each entry of a folder; false stops the walk at every level.
    std::function<bool()> BeforeEntry;
    // A folder is about to be listed: the one walked, then each one entered.
    std::function<void(const std::string& folder)> OnFolder;
    // A folder could not be listed; error is the system's (an errno value).
    std::function<void(const std::string& folder, int error)> OnUnlisted;
    // A file met, or a folder not entered.
    std::function<void(const std::string& path)> OnFile;
    // A folder for which this is true is met as a file rather than entered
    // (an iconset or icon theme, read as one source); none when unset.
    std::function<bool(const std::string& folder)> TakeWhole;

    // Walks dir; paths handed on are dir, a "/" and the names below it.
    // False when BeforeEntry stopped the walk. Folders entered by earlier
    // walks of this object are not entered again.
    bool Walk(const std::string& dir);

private:
    // An entry of a folder as the walk sees it, links followed.
    struct Entry {
        std::string name;
        bool isFolder = false;
        bool isFile = false;  // a regular file
    };

    void WalkFolder(const std::string& dir);
    // Whether the walk enters entry as a folder rather than meets it as a file.
    bool Enters(const Entry& entry) const;
    void SortByPath(std::vector<Entry>& entries) const;

    std::set<std::pair<uint64_t, uint64_t>> visited_;  // device and inode of each folder entered
    bool stopped_ = false;
};

}  // namespace tavrin
