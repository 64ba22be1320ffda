#pragma once
// File names taken apart by the one rule the whole program uses: the name
// part follows the last "/", and the extension is the name part's last "."
// with what follows it (a dot in a folder name is no extension). Unlike
// std::filesystem::path::extension, a name that starts with its only dot
// (".ico") is all extension.

#include <string>

namespace tavrin {

// The extension with its dot ("" when the name part has no dot).
std::string FileExtension(const std::string& path);
// The path with its extension replaced by extension (or extension added).
std::string WithExtension(const std::string& path, const std::string& extension);
// What follows the last "/" (the whole path when there is none).
std::string FileNamePart(const std::string& path);
// The name part without its extension.
std::string FileNameWithoutExt(const std::string& path);

}  // namespace tavrin
