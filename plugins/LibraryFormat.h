#pragma once
// The built-in importer of icon libraries and modules (through the library
// reader) and exporter of icon libraries.

#include "BuiltIn.h"

namespace tavrin {

class LibraryImporter : public BuiltInImporter {
public:
    LibraryImporter();
    // Every icon of a library or module, named as the library reader names them.
    bool ImportIconList(IconList& list, const std::string& fileName, int& count) override;

protected:
    // An importer of other facts that reads its files the same way.
    LibraryImporter(const BuiltInFacts& facts, std::initializer_list<const char*> furtherExtensions)
        : BuiltInImporter(facts, furtherExtensions) {}
};

class LibraryExporter : public BuiltInExporter {
public:
    LibraryExporter();
    // Writes copies of the selected icons into one library named baseName;
    // with an empty baseName nothing is written and all count as exported.
    bool ExportIconList(IconList& list, int count, const IndexBlock& indices, bool singleSize, int width,
                        int height, const std::string& folder, const std::string& baseName,
                        int& exported) override;
};

}  // namespace tavrin
