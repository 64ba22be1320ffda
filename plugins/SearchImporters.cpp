#include "SearchImporters.h"

#include "FormatRegistry.h"

namespace tavrin {

Importer* SearchImporters::For(const std::string& path) {
    const auto [known, added] = byExtension_.try_emplace(UpperCaseAscii(FileExtension(path)), nullptr);
    if (added) {
        Importer* importer = registry_.FindImporter(known->first);
        if (importer != nullptr && !importer->CanImportBitmap()) known->second = importer;
    }
    return known->second;
}

}  // namespace tavrin
