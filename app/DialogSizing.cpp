/*
 * Size arithmetic for the properties dialogs. ShrinkToFit scales a picture down into a space.
 * ArrangeFormats decides the rows and columns of the format list, and FormatsScroll and
 * FormatListMinimumSize derive the scroll decision and the least pixel size from those.
 */
#include "DialogSizing.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr int kOneColumnRows = 8;
constexpr int kMostRows = 16;

}  // namespace

QSize ShrinkToFit(QSize picture, QSize space) {
    if (picture.isEmpty() || space.isEmpty()) return {};
    if (picture.width() <= space.width() && picture.height() <= space.height()) return picture;
    // QSize::scaled rounds down; a side of 0 would show nothing of a thin picture.
    const QSize scaled = picture.scaled(space, Qt::KeepAspectRatio);
    return {std::max(scaled.width(), 1), std::max(scaled.height(), 1)};
}

FormatColumns ArrangeFormats(int entryCount) {
    const int count = std::max(entryCount, 1);
    // For example, 5 entries give 5 rows in 1 column. 20 entries give (20 + 1) / 2 = 10 rows in 2
    // columns. 40 entries give 20, clamped to 16 rows, in 3 columns. A count below 1 is treated as
    // 1.
    const int rows = count <= kOneColumnRows ? count : std::clamp((count + 1) / 2, kOneColumnRows, kMostRows);
    return {rows, (count + rows - 1) / rows};
}

bool FormatsScroll(int entryCount) { return ArrangeFormats(entryCount).columns > kShownFormatColumns; }

QSize FormatListMinimumSize(int entryCount, QSize cell, int frameWidth, int scrollBarExtent) {
    const FormatColumns arranged = ArrangeFormats(entryCount);
    const int shownColumns = std::min(arranged.columns, kShownFormatColumns);
    const int scrollBar = FormatsScroll(entryCount) ? scrollBarExtent : 0;
    // The width counts only the columns shown side by side, while the height always holds all
    // rows.
    return {shownColumns * cell.width() + 2 * frameWidth, arranged.rows * cell.height() + scrollBar + 2 * frameWidth};
}

}  // namespace tavrin
