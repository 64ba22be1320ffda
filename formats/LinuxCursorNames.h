#pragma once
// The names under which Linux desktops ask a cursor theme for each role's
// cursor: one main name, the file a theme holds, and its aliases, written
// as symbolic links to it. The aliases are the links that the installed
// themes of Breeze, DMZ and xcursor-themes (and Adwaita) make: CSS names,
// the older X11 and Qt names, and the hash names some toolkits ask for.
// No name serves two roles, and no alias is a main name, so a link never
// points at another link.

#include "CursorRole.h"

#include <string>
#include <vector>

namespace tavrin {

struct LinuxCursorNames {
    CursorRole role;
    std::string mainName;
    std::vector<std::string> aliases;
};

// One entry per role, in the scheme's order.
const std::vector<LinuxCursorNames>& AllLinuxCursorNames();
const LinuxCursorNames& LinuxCursorNamesOf(CursorRole role);

}  // namespace tavrin
