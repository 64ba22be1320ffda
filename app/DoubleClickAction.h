#pragma once
// What a double click on an icon (or Enter on the grid) does. The numbers
// are those the settings file stores under "IconShell"/"DbClickAction";
// a stored number other than these two is kept as it is.

namespace tavrin {

enum class DoubleClickAction : int {
    EditWithEditor = 0,  // opens the icon in the outside editor
    ShowProperties = 1,  // opens the icon's properties dialog
};

}  // namespace tavrin
