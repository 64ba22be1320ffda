#pragma once
// The built-in importer of icon libraries and modules (through the library
// reader) and exporter of icon libraries.

#include "BuiltIn.h"

namespace tavrin {

class LibraryImporter : public BuiltInImporter {
public:
    LibraryImporter();
    // Every icon of a library or module, named as the library reader names them.
    int ReadIcons(const std::string& path, IconList& list) const override;

protected:
    // An importer of other facts that reads its files the same way.
    LibraryImporter(const BuiltInFacts& facts, std::initializer_list<const char*> furtherExtensions);
};

class LibraryExporter : public BuiltInExporter {
public:
    LibraryExporter();

protected:
    // Writes copies of the chosen icons into one library named baseName;
    // with an empty baseName nothing is written and all count as written.
    void Write(const ExportRequest& request, ExportProgress& progress) const override;
};

}  // namespace tavrin
