#pragma once
// Windows cursor schemes as cursor packs ship them: a folder with the
// cursor files and an .inf file that installs them. The .inf names a file
// per role in one of three ways, all read here:
//   - a registry line for the scheme, its value the files in the roles'
//     order, comma-separated (empty for a role the scheme leaves out):
//       HKCU,"Control Panel\Cursors\Schemes","%SCHEME_NAME%",,"%10%\%CUR_DIR%\%pointer%,..."
//   - a registry line per role under "Control Panel\Cursors":
//       HKCU,"Control Panel\Cursors",Arrow,0x00020000,"%10%\%CUR_DIR%\%pointer%"
//   - [Strings] entries named after the roles (Arrow = "arrow.cur").
// %NAME% is replaced from [Strings] (once, not recursively); quoted and
// unquoted values, CRLF, LF or CR line ends, UTF-16 with its byte order
// mark, UTF-8 and Windows-1252 bytes are all read. Only the last part of
// each path is kept: the files lie beside the .inf.

#include "CursorRole.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tavrin {

struct CursorSchemeInf {
    std::string name;                         // the scheme's name, as UTF-8; empty when it has none
    std::map<CursorRole, std::string> files;  // the file of each role the scheme fills, as UTF-8
};

// Reads an .inf file's bytes. Raises Error(msg::kNotCursorScheme) when
// they name no file for any role.
CursorSchemeInf ParseCursorSchemeInf(std::span<const uint8_t> bytes);

struct CursorSchemeFiles {
    std::string name;
    std::string infPath;
    std::map<CursorRole, std::string> paths;  // the file found for each role
    // The roles whose file the .inf names but the folder lacks, with that
    // name; roles the scheme leaves out are in neither.
    std::vector<std::pair<CursorRole, std::string>> missing;
};

// Reads the scheme of a folder (its first .inf file, by name, that names
// a cursor file) or of an .inf file, and finds each named file in the
// .inf's folder, ignoring case as Windows does. Raises
// Error(msg::kNoCursorSchemeFile) for a folder without an .inf file,
// Error(msg::kNotCursorScheme) when no .inf there names a cursor file, and
// FileError when a file cannot be read.
CursorSchemeFiles ReadCursorScheme(const std::string& folderOrInf);

}  // namespace tavrin
