#pragma once
// The X11 window tree of the desktop, for picking a window or control on
// the screen. Only an X11 session (the xcb platform) offers one; elsewhere
// (Wayland without X, the offscreen platform) every call answers nothing.

#include "plugins/CaptureRules.h"

#include <optional>

namespace tavrin {

// True when the program runs on an X11 desktop.
bool X11WindowsAvailable();
// The root window and every viewable window below it, rectangles in screen
// coordinates.
std::optional<ScreenWindow> ReadX11WindowTree();
// One window's rectangle on the screen.
std::optional<CaptureRect> X11WindowRect(WindowId window);

}  // namespace tavrin
