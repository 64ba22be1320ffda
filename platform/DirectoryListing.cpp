/*
 * Lists a folder's entries with attribute flags built from POSIX stat data. ListFolder stats every
 * entry and follows links. ListFolderForWalk trusts the type readdir reports for regular files,
 * pipes, devices and sockets, and stats only the rest. Entries are looked up through the open
 * directory's descriptor, so every stat is relative to the folder that was opened.
 */
#include "DirectoryListing.h"

#include <cstring>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {

namespace {

bool MayWrite(const struct stat& st) {
    // Only the one class that applies is checked (owner, else group, else others), using the
    // effective ids and only the primary group.
    if (st.st_uid == geteuid()) return st.st_mode & S_IWUSR;
    if (st.st_gid == getegid()) return st.st_mode & S_IWGRP;
    return st.st_mode & S_IWOTH;
}

uint32_t AttributesOf(const std::string& name, const struct stat& st) {
    uint32_t attr = 0;
    // Anything neither a directory nor a regular file gets faNormal alone, without hidden or
    // read-only flags.
    if (S_ISDIR(st.st_mode))
        attr = faDirectory;
    else if (S_ISREG(st.st_mode))
        attr = faArchive;
    else
        return faNormal;
    // A leading dot marks an entry hidden, except the "." and ".." entries themselves.
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") attr |= faHidden;
    if (!MayWrite(st)) attr |= faReadOnly;
    return attr;
}

// From the kind the listing names alone: a regular file, or something no
// file (pipes, devices, sockets).
uint32_t AttributesOf(const std::string& name, unsigned char type) {
    // With no stat there is no read-only flag, and non-regular kinds get faNormal.
    if (type != DT_REG) return faNormal;
    return !name.empty() && name[0] == '.' ? faArchive | faHidden : faArchive;
}

// Every entry looked at (links followed) relative to the open folder,
// unless lookAt says the kind the listing names is enough.
template <typename LookAt>
bool List(const std::string& folder, std::vector<DirectoryEntry>& entries, LookAt lookAt) {
    entries.clear();
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    const int fd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        DirectoryEntry rec;
        rec.Name = entry->d_name;
        struct stat st {};
        // When the stat is skipped, Device and Inode keep their defaults.
        if (!lookAt(*entry)) {
            rec.Attr = AttributesOf(rec.Name, entry->d_type);
        } else if (fstatat(fd, entry->d_name, &st, 0) != 0) {
            rec.Attr = faNormal;  // a dangling link
        } else {
            rec.Attr = AttributesOf(rec.Name, st);
            rec.Device = st.st_dev;
            rec.Inode = st.st_ino;
        }
        entries.push_back(std::move(rec));
    }
    closedir(dir);
    return true;
}

}  // namespace

bool ListFolder(const std::string& folder, std::vector<DirectoryEntry>& entries) {
    return List(folder, entries, [](const dirent&) { return true; });
}

bool ListFolderForWalk(const std::string& folder, std::vector<DirectoryEntry>& entries) {
    return List(folder, entries, [](const dirent& entry) {
        // Directories, links and unknown kinds are not counted as named, so they are always
        // stat'ed and carry Device and Inode.
        const bool named = entry.d_type == DT_REG || entry.d_type == DT_FIFO || entry.d_type == DT_CHR ||
                           entry.d_type == DT_BLK || entry.d_type == DT_SOCK;
        return !named || std::strcmp(entry.d_name, ".") == 0;
    });
}

}  // namespace tavrin
