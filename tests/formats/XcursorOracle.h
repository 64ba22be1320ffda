#pragma once
// libXcursor as the oracle of the Xcursor files and cursor themes written
// here: what the desktops' own reader finds in them. Linked into the tests
// only.

#include "formats/XcursorFile.h"

#include <string>

namespace tavrin::xcursor_oracle {

// Every image of file as libXcursor reads it; no images when it refuses it.
XcursorData LoadFile(const std::string& file);

// The images libXcursor's theme lookup gives for cursor name of theme at
// size (all frames of the nearest size), searching only the folder
// themesRoot(). No images when it finds none.
XcursorData LoadFromTheme(const std::string& theme, const std::string& name, int size);

// One folder per test process in which themes are written; libXcursor
// reads XCURSOR_PATH once, so it is set to this folder before any lookup.
const std::string& ThemesRoot();

}  // namespace tavrin::xcursor_oracle
