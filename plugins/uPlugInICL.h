#pragma once
// The built-in importer of icon libraries and modules (through the library
// reader) and exporter of icon libraries.

#include "BuiltIn.h"

class TIconImport_Icl : public TBuiltInImport {
public:
    TIconImport_Icl();
    // Every icon of a library or module, named as the library reader names them.
    bool ImportIconList(TKxIconList& list, const std::string& fileName, int& count) override;
};

class TIconExport_Icl : public TBuiltInExport {
public:
    TIconExport_Icl();
    // Writes copies of the selected icons into one library named baseName;
    // with an empty baseName nothing is written and all count as exported.
    bool ExportIconList(TKxIconList& list, int count, const TIndexBlock& indices, bool singleSize, int width,
                        int height, const std::string& folder, const std::string& baseName,
                        int& exported) override;
};
