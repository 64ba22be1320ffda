#include "DirectoryListing.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {

namespace {

bool MayWrite(const struct stat& st) {
    if (st.st_uid == geteuid()) return st.st_mode & S_IWUSR;
    if (st.st_gid == getegid()) return st.st_mode & S_IWGRP;
    return st.st_mode & S_IWOTH;
}

uint32_t AttributesOf(const std::string& name, const struct stat& st) {
    uint32_t attr = 0;
    if (S_ISDIR(st.st_mode))
        attr = faDirectory;
    else if (S_ISREG(st.st_mode))
        attr = faArchive;
    else
        return faNormal;
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") attr |= faHidden;
    if (!MayWrite(st)) attr |= faReadOnly;
    return attr;
}

}  // namespace

bool ListFolder(const std::string& folder, std::vector<DirectoryEntry>& entries) {
    entries.clear();
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (const dirent* entry = readdir(dir)) {
        DirectoryEntry rec;
        rec.Name = entry->d_name;
        struct stat st {};
        if (stat((prefix + rec.Name).c_str(), &st) != 0) {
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

}  // namespace tavrin
