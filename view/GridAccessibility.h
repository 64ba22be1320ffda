#pragma once
// What a screen reader learns of the icon grid: the grid is a list named
// "Icons" whose items are its cells, each named "<icon name>, <N> images",
// selected or not, and the current cell has the focus. Qt asks the factory
// installed by InstallGridAccessibility for the grid's interface; the grid
// reports each change of its current cell (ReportCurrentCell).

class QAccessibleInterface;
class QObject;
class QString;

namespace tavrin {

class IconGridView;

// Installs the factory once; the first grid made calls it.
void InstallGridAccessibility();
// The grid's own interface for key "tavrin::IconGridView", else null.
QAccessibleInterface* GridAccessibleFactory(const QString& key, QObject* object);
// Tells an active accessibility client that the current cell of grid is now
// its focus (nothing when none listens).
void ReportCurrentCell(IconGridView& grid);
// The name a screen reader reads for the item at index of grid.
QString CellAccessibleName(const IconGridView& grid, int index);

}  // namespace tavrin
