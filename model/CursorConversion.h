#pragma once
// Turning an icon into a cursor and a cursor into an icon, as the person
// asks for it (the readers never do either on their own).

#include "Icon.h"

#include <optional>

namespace tavrin {

// Makes icon a still cursor. With a hotspot, given in pixels of the
// largest page, every page points at the same place, scaled to its size;
// without, a cursor keeps its hotspots and an icon points at 0,0. An
// animated cursor keeps its first frame.
void MakeCursor(Icon& icon, std::optional<Hotspot> hotspot);

// Makes icon an icon: the hotspots go, and an animated cursor keeps its
// first frame.
void MakeIcon(Icon& icon);

}  // namespace tavrin
