#pragma once
// Folder listing with attribute flags:
//   a folder carries faDirectory, a regular file faArchive (symbolic links
//   are followed); a name starting with "." adds faHidden; an entry whose
//   write permission is missing for the current user (by its mode bits)
//   adds faReadOnly. Anything else (sockets, devices, pipes, dangling links)
//   gets faNormal, a flag outside the six that files and folders get
//   (faReadOnly, faHidden, faSysFile, faVolumeID, faDirectory, faArchive),
//   so that callers that allow only those six skip it.
// Entries come in the order the file system lists them; "." and ".." are
// listed too (the folder walk notes "." to end link loops).

#include <cstdint>
#include <string>
#include <vector>

namespace tavrin {

enum : uint32_t {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faSysFile = 0x04,
    faVolumeID = 0x08,
    faDirectory = 0x10,
    faArchive = 0x20,
    faNormal = 0x80,
};

struct DirectoryEntry {
    std::string Name;
    uint32_t Attr = 0;
    uint64_t Device = 0;  // identity of the entry (links followed), to guard
    uint64_t Inode = 0;   // against folder loops
};

// False when the folder cannot be listed (missing, no access); errno then
// tells why.
bool ListFolder(const std::string& folder, std::vector<DirectoryEntry>& entries);

// The same listing for a walk that cares only whether an entry is a file or
// a folder: an entry the file system already names a regular file is not
// looked at further, so it carries faArchive (and faHidden by its name) but
// never faReadOnly, and no identity. Folders, links and entries of unknown
// kind are looked at as ListFolder does; "." keeps its identity.
bool ListFolderForWalk(const std::string& folder, std::vector<DirectoryEntry>& entries);

}  // namespace tavrin
