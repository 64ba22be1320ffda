/*
 * Decides whether a path is a folder read as one icon source, answering "ICONSET", "THEME" or "".
 * IconFolderExtension checks in order that the path is a folder, whether its name ends in
 * .iconset, then whether a theme index or a size-named subfolder is present. The last two checks
 * read at most 64 KiB of index.theme and at most 256 listing entries. SizeFolderPixels serves both
 * the listing check and outside callers.
 */
#include "IconFolder.h"

#include "AsciiText.h"
#include "FilePath.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace tavrin {

namespace {

namespace fs = std::filesystem;

// How far into index.theme its section header is looked for.
constexpr std::streamsize kIndexHead = 64 * 1024;
// How many entries of a folder without index.theme are looked at for a
// size folder.
constexpr int kEntriesLooked = 256;

// stat follows symbolic links, so a link to a folder counts as a folder here.
bool IsFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool HasIconThemeIndex(const std::string& folder) {
    const std::string index = folder + "/index.theme";
    if (!IsRegularFile(index)) return false;
    std::ifstream in(index, std::ios::binary);
    std::string head(static_cast<size_t>(kIndexHead), '\0');
    in.read(head.data(), kIndexHead);
    head.resize(static_cast<size_t>(in.gcount()));
    // Upper-casing first makes the match ignore case, so "[icon theme]" also counts; a header
    // lying past the first 64 KiB is not found.
    return UpperCaseAscii(head).find("[ICON THEME]") != std::string::npos;
}

bool HasSizeFolder(const std::string& folder) {
    std::error_code error;
    int looked = 0;
    // Every entry looked at counts toward the 256, size-named or not. An error opening or stepping
    // the listing ends the search with false instead of throwing.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end && looked < kEntriesLooked;
         entry.increment(error), ++looked) {
        const std::string name = entry->path().filename().string();
        if ((SizeFolderPixels(name) > 0 || name == "scalable") && IsFolder(entry->path().string())) return true;
    }
    return false;
}

// Digits only, 1 to 5 of them, no leading zero.
int SmallNumber(const std::string& text) {
    if (text.empty() || text.size() > 5 || text[0] == '0') return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

int SizeFolderPixels(const std::string& name) {
    std::string size = name;
    int scale = 1;
    // Example: "32x32@2x" splits into "32x32" and "2x". The trailing x is dropped, giving scale 2;
    // width and height are both 32, so the result is 64.
    if (const auto at = name.find('@'); at != std::string::npos) {
        size = name.substr(0, at);
        std::string factor = name.substr(at + 1);
        if (!factor.empty() && factor.back() == 'x') factor.pop_back();  // Apple writes "@2x"
        scale = SmallNumber(factor);
        if (scale == 0 || scale > 8) return 0;
    }
    const auto x = size.find('x');
    if (x == std::string::npos) return 0;
    const int width = SmallNumber(size.substr(0, x));
    if (width == 0 || width != SmallNumber(size.substr(x + 1))) return 0;
    return width * scale;
}

std::string IconFolderExtension(const std::string& path) {
    if (!IsFolder(path)) return {};
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (UpperCaseAscii(FileExtension(folder)) == ".ICONSET") return "ICONSET";
    return HasIconThemeIndex(folder) || HasSizeFolder(folder) ? "THEME" : "";
}

}  // namespace tavrin
