#pragma once
// Copies of the live screen (the primary screen) into bitmaps. A desktop
// that refuses to hand out its pixels (as Wayland does) gives empty bitmaps.

#include "plugins/CaptureRules.h"
#include "platform/Bitmap.h"

namespace tavrin {

// The part of the screen under rect, rect.Width() x rect.Height() pixels;
// parts beyond the screen stay black. Empty for an empty or reversed rect.
Bitmap CaptureScreenRect(const CaptureRect& rect);
// The whole screen.
Bitmap CaptureScreen();
// The window's rectangle on the screen; empty when the window is gone or
// the desktop has no window tree to ask.
Bitmap CaptureWindow(WindowId window);

// False on desktops known to refuse screen copies to programs (Wayland).
bool ScreenCopyAllowed();

// The primary screen's size (1024 x 768 when there is no screen at all).
QSize ScreenPixelSize();

}  // namespace tavrin
