#pragma once
// Folders read as one source of icons: an Apple iconset (a folder named
// NAME.iconset) and a freedesktop icon theme (a folder holding an
// index.theme with an [Icon Theme] section, or laid out as hicolor is
// without one: size folders such as 48x48, 32x32@2x or scalable). Named as
// the importers that read them are: "ICONSET" and "THEME".

#include <string>

namespace tavrin {

// "ICONSET" or "THEME" for a folder read as one source, else "" (also for
// anything that is not a folder). Looks at the folder's name, its
// index.theme and its listing; reads nothing else.
std::string IconFolderExtension(const std::string& path);

// The pixel size a folder of the plain layout names: 48 for "48x48", 64 for
// "32x32@2" (or "32x32@2x", as Apple's names write it); 0 for any other name.
int SizeFolderPixels(const std::string& name);

}  // namespace tavrin
