#include "IconThemeReader.h"

#include "platform/AsciiText.h"
#include "platform/Error.h"
#include "platform/FilePath.h"
#include "platform/IconFolder.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/PageHeader.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace tavrin {

namespace {

namespace fs = std::filesystem;

constexpr const char* kThemeSection = "Icon Theme";

// One folder of the theme, relative to its root.
struct ThemeFolder {
    std::string relative;
    int pixels = 0;
    bool scalable = false;
};

bool IsHidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

bool IsFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A folder of index.theme that stays inside the theme: relative, without
// "." or ".." steps or empty ones.
bool StaysInside(const std::string& relative) {
    if (relative.empty() || relative[0] == '/') return false;
    std::stringstream steps(relative);
    for (std::string step; std::getline(steps, step, '/');)
        if (step.empty() || step == "." || step == "..") return false;
    return true;
}

// The folders index.theme lists, those it lists twice once.
std::vector<ThemeFolder> FoldersOfIndex(const IniFile& index) {
    std::vector<std::string> listed = SplitThemeList(index.ReadString(kThemeSection, "Directories", ""));
    const std::vector<std::string> scaled = SplitThemeList(index.ReadString(kThemeSection, "ScaledDirectories", ""));
    listed.insert(listed.end(), scaled.begin(), scaled.end());
    std::vector<ThemeFolder> folders;
    std::vector<std::string> seen;
    for (const std::string& relative : listed) {
        if (static_cast<int>(seen.size()) >= kMaxThemeFolders) break;
        if (!StaysInside(relative) || std::find(seen.begin(), seen.end(), relative) != seen.end()) continue;
        seen.push_back(relative);
        const int size = index.ReadInteger(relative, "Size", 0);
        const int scale = index.ReadInteger(relative, "Scale", 1);
        if (size < 1 || size > kMaxPageSide || scale < 1 || scale > kMaxPageSide / size) continue;
        const bool scalable = UpperCaseAscii(index.ReadString(relative, "Type", "Threshold")) == "SCALABLE";
        folders.push_back({relative, size * scale, scalable});
    }
    return folders;
}

// The names in folder, sorted, hidden ones left out; false when it cannot be listed.
bool ListFolder(const std::string& folder, std::vector<std::string>& names, std::string& reason) {
    std::error_code error;
    fs::directory_iterator listing(folder, error);
    for (const fs::directory_iterator end;
         !error && listing != end && names.size() < static_cast<size_t>(kMaxThemeFiles); listing.increment(error)) {
        std::string name = listing->path().filename().string();
        if (!IsHidden(name)) names.push_back(std::move(name));
    }
    if (error) reason = error.message();
    std::sort(names.begin(), names.end());
    return !error;
}

// The plain layout: each size folder, and each folder inside it.
std::vector<ThemeFolder> FoldersOfLayout(const std::string& root, std::vector<ThemeSkipped>& skipped) {
    std::vector<ThemeFolder> folders;
    std::vector<std::string> names;
    std::string reason;
    if (!ListFolder(root, names, reason)) skipped.push_back({root, msg::CannotOpenFolder(root, reason)});
    for (const std::string& name : names) {
        const int pixels = SizeFolderPixels(name);
        const bool scalable = name == "scalable";
        if ((pixels == 0 && !scalable) || !IsFolder(root + "/" + name)) continue;
        folders.push_back({name, pixels, scalable});
        std::vector<std::string> contexts;
        if (!ListFolder(root + "/" + name, contexts, reason)) continue;  // reported when its pictures are looked for
        for (const std::string& context : contexts)
            if (IsFolder(root + "/" + name + "/" + context))
                folders.push_back({name + "/" + context, pixels, scalable});
        if (static_cast<int>(folders.size()) >= kMaxThemeFolders) break;
    }
    return folders;
}

bool PictureKind(const std::string& name, ThemePictureKind& kind) {
    const std::string ext = UpperCaseAscii(FileExtension(name));
    if (ext == ".PNG")
        kind = ThemePictureKind::Png;
    else if (ext == ".XPM")
        kind = ThemePictureKind::Xpm;
    else if (ext == ".SVG" || ext == ".SVGZ")
        kind = ThemePictureKind::Svg;
    else
        return false;
    return true;
}

// The theme's folder: path itself, or the folder of an index.theme.
std::string ThemeRoot(const std::string& path) {
    std::string root = path;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    if (!IsFolder(root)) root = fs::path(root).parent_path().string();
    return root.empty() ? "." : root;
}

}  // namespace

std::vector<std::string> SplitThemeList(const std::string& list) {
    std::vector<std::string> items;
    std::stringstream stream(list);
    for (std::string item; std::getline(stream, item, ',');) {
        const auto first = item.find_first_not_of(" \t");
        if (first != std::string::npos) items.push_back(item.substr(first, item.find_last_not_of(" \t") - first + 1));
    }
    return items;
}

ThemeFolderContents ReadThemeFolder(const std::string& path) {
    ThemeFolderContents contents;
    const std::string root = ThemeRoot(path);
    if (IconFolderExtension(root) != "THEME") {
        // An index.theme of another kind of theme (GTK's) holds no icons.
        if (!IsFolder(path)) return contents;
        throw Error(msg::kNotIconFolder, path);
    }
    // The index is looked up key by key, each lookup a pass over its lines: kept small.
    const std::string indexPath = root + "/index.theme";
    std::error_code error;
    if (const auto size = fs::file_size(indexPath, error); !error && size > kLargestThemeIndex)
        throw FileError(msg::FileTooLarge(indexPath), indexPath);
    const IniFile index(indexPath);
    // An index that lists no folder (a theme of cursors, a bare [Icon Theme]) leaves the layout to say.
    std::vector<ThemeFolder> folders;
    if (index.SectionExists(kThemeSection)) folders = FoldersOfIndex(index);
    if (folders.empty()) folders = FoldersOfLayout(root, contents.skipped);
    std::map<std::string, ThemeIconFiles> byName;
    int files = 0;
    for (const ThemeFolder& folder : folders) {
        const std::string dir = root + "/" + folder.relative;
        std::vector<std::string> names;
        std::string reason;
        if (!ListFolder(dir, names, reason)) {
            // A folder the index lists but the theme lacks is common; one that is there but unreadable is said.
            if (fs::exists(dir)) contents.skipped.push_back({dir, msg::CannotOpenFolder(dir, reason)});
            continue;
        }
        if (!folder.scalable) contents.sizes.push_back(folder.pixels);
        for (const std::string& name : names) {
            if (++files > kMaxThemeFiles) {
                contents.skipped.push_back({root, msg::TooManyFilesInFolder(kMaxThemeFiles)});
                break;
            }
            ThemePictureKind kind{};
            if (!PictureKind(name, kind) || IsFolder(dir + "/" + name)) continue;
            ThemeIconFiles& icon = byName[FileNameWithoutExt(name)];
            icon.pictures.push_back({dir + "/" + name, kind, folder.pixels, folder.scalable});
        }
        if (files > kMaxThemeFiles) break;
    }
    std::sort(contents.sizes.begin(), contents.sizes.end());
    contents.sizes.erase(std::unique(contents.sizes.begin(), contents.sizes.end()), contents.sizes.end());
    for (auto& [name, icon] : byName) {
        icon.name = name;
        contents.icons.push_back(std::move(icon));
    }
    return contents;
}

}  // namespace tavrin
