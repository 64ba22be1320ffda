#pragma once
// The tool bar's own pictures for the commands whose theme icons many
// desktops lack, drawn so that no two commands share one.

#include <QIcon>

namespace tavrin {

// Extract icons from files: a program file with an icon coming out of it.
QIcon ExtractIconsPicture();
// Create icon from images: a landscape picture.
QIcon ImagesPicture();

}  // namespace tavrin
