#pragma once
// Icon images and DIBs through the desktop clipboard of the process's
// QGuiApplication. Without one, or off its thread, they throw DibError.

#include "DibLayout.h"

namespace tavrin::dibwerk {

// Puts the icon image on the clipboard as a DIB of the colour image (height
// halved, mask bytes trailing): a BMP file image under "image/bmp" plus the
// picture for programs that paste images.
void PutIconImageOnClipboard(const uint8_t* iconImage, uint32_t length);

// The clipboard's picture as a packed DIB into held, or false when the
// clipboard holds no picture.
bool TakeDibFromClipboard(Bytes& held);

}  // namespace tavrin::dibwerk
