#pragma once
// The system cursors of a Windows module (user32.dll and replacements of
// it): each cursor group whose numeric ID is a system cursor ID, as a
// cursor of the role that ID stands for.

#include "CursorRole.h"
#include "model/Icon.h"

#include <map>
#include <memory>
#include <span>

namespace tavrin {

// The cursor of each role the module's groups carry; the first group of a
// role wins. Groups without a role, named groups and images too short for
// their hotspot are left out. Raises Error when the module's resources
// cannot be read.
std::map<CursorRole, std::unique_ptr<Icon>> ReadModuleSystemCursors(std::span<const uint8_t> module);

}  // namespace tavrin
