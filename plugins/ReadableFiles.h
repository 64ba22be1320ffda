#pragma once
// What the registry's importers read, by extension, in two groups: files
// of icons (icon and cursor files, libraries, modules and the plug-ins'
// icon-list formats), which a folder search reads too, and pictures, each
// of whose images becomes an icon. The help and manual of tavrin-cli list
// these; the one rule for the groups is the folder search's
// (SearchImporters).

#include <string>
#include <vector>

namespace tavrin {

class FormatRegistry;

struct ReadableFiles {
    std::vector<std::string> iconFiles;  // ".ico", ".cur", ...
    std::vector<std::string> pictures;   // ".ani", ".bmp", ...
};

// Every extension an importer claims, lower case with its dot, each once
// (where several importers claim one, the one the registry picks decides
// its group), in the registry's order.
ReadableFiles ReadableFilesOf(const FormatRegistry& registry);

}  // namespace tavrin
