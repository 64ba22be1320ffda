#pragma once
// Writes a Linux cursor theme: DIR/index.theme and, for each role given a
// cursor, DIR/cursors/<main name> as an Xcursor file with every alias of
// that name (LinuxCursorNames) as a relative symbolic link beside it.
// Desktops find it by DIR's folder name under ~/.icons,
// ~/.local/share/icons or /usr/share/icons (or XCURSOR_PATH).
//
// An existing DIR is updated, never wiped: files of other names stay, the
// keys of index.theme this writer does not set keep their values, and each
// file or link is replaced as a whole (a write that fails leaves the old
// one). Every cursor is encoded before the first file is written, so a
// cursor that cannot be written leaves DIR as it was.

#include "CursorRole.h"
#include "XcursorFile.h"

#include <map>
#include <string>
#include <vector>

namespace tavrin {

struct CursorThemeReport {
    std::vector<CursorRole> written;  // in the scheme's order
    std::vector<CursorRole> missing;  // roles without a cursor: given none, or one without images
};

// name is the theme's Name= in index.theme; inherits, when not empty, its
// Inherits= (the theme desktops fall back on for the missing roles).
// Raises FileError when a folder, file or link cannot be made, and Error
// (msg::kXcursorUnwritable) for a cursor whose images libXcursor would not
// read; nothing is written then.
CursorThemeReport WriteCursorTheme(const std::string& dir, const std::string& name,
                                   const std::map<CursorRole, XcursorData>& cursors, const std::string& inherits = {});

}  // namespace tavrin
