#pragma once
// Cursors of the program and Xcursor files of Linux desktops, both ways.
//
// A cursor becomes one Xcursor image per page size it has (the size as
// the nominal size), an animated cursor one frame per step of its play,
// each with the step's delay (rate x 1000 / 60 ms) and its page's hotspot.
// An Xcursor file becomes a cursor with a page per nominal size; when a
// size holds several frames, an animated cursor whose frames are the
// files' frames in order, each showing for its delay in jiffies.

#include "formats/XcursorFile.h"
#include "model/Icon.h"

#include <memory>

namespace tavrin {

// Raises Error when a page fails the size rule or cannot be decoded, or
// the icon has no pages.
XcursorData CursorToXcursor(const Icon& cursor);

// A cursor named name. Images larger than the program's largest page are
// left out; raises Error(msg::XcursorDamaged(kXcursorNoImages)) when none
// is left.
std::unique_ptr<Icon> XcursorToCursor(const XcursorData& data, const std::string& name);

}  // namespace tavrin
