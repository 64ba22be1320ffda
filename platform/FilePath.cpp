/*
 * Splits paths at the last slash and at the name part's last dot, which ExtensionStart finds.
 */
#include "FilePath.h"

namespace tavrin {

namespace {

// Where the extension starts, or npos.
size_t ExtensionStart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/c" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
    return dot;
}

}  // namespace

std::string FileExtension(const std::string& path) {
    const size_t dot = ExtensionStart(path);
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

std::string WithExtension(const std::string& path, const std::string& extension) {
    // With no extension, substr up to npos keeps the whole path, so extension is appended.
    return path.substr(0, ExtensionStart(path)) + extension;
}

std::string FileNamePart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FileNameWithoutExt(const std::string& path) {
    const std::string name = FileNamePart(path);
    // For ".ico" the whole name is extension, leaving an empty result.
    return name.substr(0, name.size() - FileExtension(name).size());
}

}  // namespace tavrin
