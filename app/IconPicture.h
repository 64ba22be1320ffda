#pragma once
// An icon drawn into a transparent picture, as the dialogs show it.

#include <QPixmap>

namespace tavrin {

class Icon;

// stretch: the nearest page fills the picture; otherwise the page chosen
// for width x height sits at its own size in the top-left corner. An icon
// that cannot be drawn gives an empty (transparent) picture.
QPixmap IconPicture(const Icon& icon, QSize size, bool stretch, int width, int height);

// Page pageIndex itself at its own size (not the first page of its size);
// a page that cannot be decoded gives an empty picture.
QPixmap PagePixmap(const Icon& icon, int pageIndex);

}  // namespace tavrin
