#include "FolderWalk.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace tavrin {

namespace {

namespace fs = std::filesystem;

bool IsHidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

// Device and inode of a folder (links followed), to know it again when a
// symbolic link leads back to it; none when it cannot be looked at.
std::optional<std::pair<uint64_t, uint64_t>> FolderIdentity(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return std::pair<uint64_t, uint64_t>(st.st_dev, st.st_ino);
}

}  // namespace

bool FolderWalk::Enters(const Entry& entry) const { return IncludeSub && entry.isFolder && !IsHidden(entry.name); }

void FolderWalk::SortByPath(std::vector<Entry>& entries) const {
    // A folder entered sorts as its name and a "/", the way every path
    // below it begins: walking the sorted entries depth first then meets
    // the files in the order of their whole paths.
    std::vector<std::pair<std::string, Entry>> keyed;
    keyed.reserve(entries.size());
    for (Entry& entry : entries) {
        std::string key = Enters(entry) ? entry.name + "/" : entry.name;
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
    std::error_code error;
    fs::directory_iterator listing(folder, error);
    if (error) {
        if (OnUnlisted) OnUnlisted(dir, error.value());
        return;
    }
    // The kind the listing names is taken as it is; only links and entries
    // of unknown kind are looked at (is_directory and is_regular_file
    // follow them), and one that cannot be looked at is neither. A fault
    // part way through ends the listing there.
    std::vector<Entry> entries;
    for (const fs::directory_iterator end; !error && listing != end; listing.increment(error)) {
        std::error_code unreadable;
        Entry entry{listing->path().filename().string(), listing->is_directory(unreadable), false};
        entry.isFile = !entry.isFolder && listing->is_regular_file(unreadable);
        entries.push_back(std::move(entry));
    }
    if (const auto identity = FolderIdentity(folder)) visited_.insert(*identity);
    SortByPath(entries);

    for (const Entry& entry : entries) {
        if (stopped_) return;  // asked for in a sub-folder
        if (BeforeEntry && !BeforeEntry()) {
            stopped_ = true;
            return;
        }
        if (Enters(entry) && !(TakeWhole && TakeWhole(folder + entry.name))) {
            const auto identity = FolderIdentity(folder + entry.name);
            if (identity && !visited_.contains(*identity)) WalkFolder(folder + entry.name);
            continue;
        }
        if ((entry.isFolder || entry.isFile) && OnFile) OnFile(folder + entry.name);
    }
}

}  // namespace tavrin
