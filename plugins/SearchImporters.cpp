/*
 * Caches, for each upper-case extension, the registry's importer for a folder search, or null when
 * no importer is found or the one found reads pictures.
 */
#include "SearchImporters.h"

#include "FormatRegistry.h"

namespace tavrin {

const Importer* SearchImporters::For(const std::string& path) {
    // The null entry goes in first, so an unknown or refused extension is cached too and never
    // looked up again.
    const auto [known, added] = byExtension_.try_emplace(UpperCaseAscii(FileExtension(path)), nullptr);
    if (added) {
        const Importer* importer = registry_.FindImporter(known->first);
        if (importer != nullptr && !importer->Capabilities().pictures) known->second = importer;
    }
    return known->second;
}

}  // namespace tavrin
