#pragma once
// Where extract, export and pack write. Formats that write one file per
// icon or per page (ico, the picture formats, icns, iconset, theme) write
// into a folder; formats that hold many icons (icl, plug-ins' library
// formats) write one file. An output folder, or the folder of an output
// file, is made when missing, with its parents.

#include <ostream>
#include <string>

namespace tavrin {

class Exporter;

namespace cli {

// True when exporter writes a file per icon or page into a folder; false
// when it writes all icons into one file.
bool WritesIntoFolder(Exporter& exporter);

// Makes folder and its parents where missing; false, with a line naming it
// and the system's reason on err, when that fails.
bool MakeFolder(const std::string& folder, std::ostream& err);
// The same for the folder a file is to be written into.
bool MakeFolderOf(const std::string& file, std::ostream& err);

// Whether output can be the folder (wantFolder) or the file a command is to
// write: a folder is no file, nor is a name that ends in "/"; an existing
// file is no folder, nor is a name that ends in the extension of the
// format written into it (exporter, when given: "x.png" for png).
bool FitsOutput(const std::string& output, bool wantFolder, Exporter* exporter = nullptr);

}  // namespace cli

}  // namespace tavrin
