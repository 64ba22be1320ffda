/*
 * Gathers every extension the registry's importers claim, and files each under icon files or
 * pictures by whether the folder search finds an importer for it.
 */
#include "ReadableFiles.h"

#include "FormatRegistry.h"
#include "SearchImporters.h"

#include <algorithm>

namespace tavrin {

ReadableFiles ReadableFilesOf(const FormatRegistry& registry) {
    ReadableFiles files;
    SearchImporters searched(registry);
    std::vector<std::string> seen;
    const auto add = [&](const std::string& extension) {
        if (extension.empty()) return;  // screen capture reads no file
        const std::string ext = "." + LowerCaseAscii(extension);
        // A repeat, such as "ICO" after "ico", is dropped; its group comes from the search, not
        // from which importer claimed it first.
        if (std::find(seen.begin(), seen.end(), ext) != seen.end()) return;
        seen.push_back(ext);
        (searched.For("file" + ext) != nullptr ? files.iconFiles : files.pictures).push_back(ext);
    };
    for (int i = 0; i < registry.ImporterCount(); ++i) {
        Importer* importer = registry.GetImporter(i);
        add(importer->GetExtension());
        for (const std::string& further : importer->Extensions) add(further);
    }
    return files;
}

}  // namespace tavrin
