#pragma once
// The built-in importer of icon and cursor files and exporter of icon files,
// and the names exporters give the files they write.

#include "BuiltIn.h"

namespace tavrin {

class Icon;

class IcoImporter : public BuiltInImporter {
public:
    IcoImporter();
    // Reads one .ico or .cur file into one icon named after the file.
    int ReadIcons(const std::string& path, IconList& list) const override;
};

class IcoExporter : public BuiltInExporter {
public:
    IcoExporter();

protected:
    // Writes each chosen icon to a file of its own in the folder: .ico, or
    // .cur and .ani for cursors and animated cursors.
    void Write(const ExportRequest& request, ExportProgress& progress) const override;
};

// The file name (without folder and extension) of an exported icon: its
// name cleaned to printable ASCII, or prefix and number when nothing of it
// is left.
std::string ExportName(const Icon& icon, const std::string& prefix, int number);

// A free name in folder for an exported icon (or, with pageIndex in range,
// one of its pages): its ExportName, then "_1", "_2", ... until no file of
// that name exists. Creates nothing.
std::string MakeExportFileName(const Icon& icon, const std::string& folder, const std::string& prefix,
                               const std::string& ext, int number, int pageIndex);

// A free name for a file of stem (folder and name) and ext: stem.ext, then
// stem_1.ext, stem_2.ext, ... until no entry of that name exists, a
// dangling link included; an empty ext gives names without extension.
// Creates nothing.
std::string FreeFileName(const std::string& stem, const std::string& ext);

// The short depth label of a page name ("Mono", "16", ... "XP", "Unknown").
std::string DepthLabel(int bitsPerPixel);

}  // namespace tavrin
