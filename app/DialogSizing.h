#pragma once
// Sizes of the properties dialogs' parts, worked out without widgets.

#include <QSize>

namespace tavrin {

// The size a picture is shown at in a space: its own when it fits, so that
// small pages keep their real pixels, otherwise the largest size of the
// same proportions that fits; at least 1 x 1. An empty picture or space
// gives an empty size.
QSize ShrinkToFit(QSize picture, QSize space);

// How the list of image formats places its entries: top to bottom in
// columns of `rows`, each entry in a cell as wide as the widest entry.
// Up to 8 entries make one column, up to 32 two columns of 8 to 16 rows;
// more go on in further columns of 16, of which kShownFormatColumns are
// shown side by side and the rest scroll into view.
struct FormatColumns {
    int rows = 1;
    int columns = 1;
};
constexpr int kShownFormatColumns = 4;
FormatColumns ArrangeFormats(int entryCount);

// Whether the columns need a horizontal scroll bar.
bool FormatsScroll(int entryCount);

// The least size of the list that shows the columns of ArrangeFormats
// without cutting a cell, inside a frame of frameWidth; when they scroll,
// with room for the scroll bar (scrollBarExtent) below the rows, which the
// list keeps free for it.
QSize FormatListMinimumSize(int entryCount, QSize cell, int frameWidth, int scrollBarExtent);

}  // namespace tavrin
