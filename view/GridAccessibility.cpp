/*
 * Makes the icon grid visible to accessibility clients. GridAccessibleFactory gives each
 * IconGridView a GridAccessible, whose children are the model's cells at indices 0 to Count - 1,
 * then the widget's own children. Each cell interface is made on first request, registered with Qt
 * and kept by index in cells_. A cell holds only the grid and its index and reads the grid every
 * time it is asked. ReportCurrentCell sends focus events whose child number is that same index.
 */
#include "GridAccessibility.h"

#include "IconGridView.h"

#include "platform/IconNameEncoding.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>

#include <map>

namespace tavrin {

namespace {

// Zero when the grid is gone or has no model, which makes every cell invalid.
int ItemCount(const IconGridView* grid) {
    return grid != nullptr && grid->Source() != nullptr ? grid->Source()->Count() : 0;
}

// One cell of the grid. It holds its position only: what it says is asked
// of the grid each time, so that a cell read after a change says the new.
class CellAccessible : public QAccessibleInterface {
public:
    // grid_ is a QPointer, so it turns null once the grid is destroyed, and ItemCount then reports
    // zero.
    CellAccessible(IconGridView* grid, int index) : grid_(grid), index_(index) {}

    bool isValid() const override { return index_ < ItemCount(grid_); }
    // A cell has no QObject of its own.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ != nullptr ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override {
        if (!isValid() || kind != QAccessible::Name) return {};
        return CellAccessibleName(*grid_, index_);
    }

    // In global coordinates; empty when the grid gives the cell no position.
    QRect rect() const override {
        if (!isValid()) return {};
        const std::optional<QPoint> corner = grid_->GetItemPos(index_);
        if (!corner) return {};
        return {grid_->mapToGlobal(*corner), grid_->Source()->GetCellSize(index_)};
    }

    // Selectable and focusable hold even for an invalid cell. A cell with no position is both
    // invisible and offscreen, and it is focused only while the grid has keyboard focus and the
    // cell is current.
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selected = grid_->Source()->Selected(index_);
        state.focused = grid_->hasFocus() && grid_->CurrentSelected() == index_;
        state.invisible = !grid_->GetItemPos(index_).has_value();
        state.offscreen = state.invisible;
        return state;
    }

private:
    QPointer<IconGridView> grid_;
    int index_;
};

// The grid as a list: its cells first, then its own child widgets (the
// scroll bar, the rename box).
class GridAccessible : public QAccessibleWidget {
public:
    explicit GridAccessible(IconGridView* grid) : QAccessibleWidget(grid, QAccessible::List) {}

    // Deletes every cell interface that child registered, so none outlives the grid's interface.
    ~GridAccessible() override {
        for (const auto& [index, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    }
    GridAccessible(const GridAccessible&) = delete;
    GridAccessible& operator=(const GridAccessible&) = delete;

    // The translated "Icons" is used only when the widget has no accessible name.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QCoreApplication::translate("GridAccessibility", "Icons");
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return ItemCount(Grid()) + QAccessibleWidget::childCount(); }

    // Example: with 10 icons, child(10) is the widget's first child. cells_ is mutable because
    // child is const; entries for indices past a shrunk model stay in it but report themselves
    // invalid.
    QAccessibleInterface* child(int index) const override {
        const int items = ItemCount(Grid());
        if (index < 0) return nullptr;
        if (index >= items) return QAccessibleWidget::child(index - items);
        auto found = cells_.find(index);
        if (found == cells_.end()) {
            // Registered, so Qt hands out one id per cell and frees it with the grid.
            const QAccessible::Id id = QAccessible::registerAccessibleInterface(new CellAccessible(Grid(), index));
            found = cells_.emplace(index, id).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }

    // Cells are found by a linear search of cells_; widget children are shifted past the items.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [index, id] : cells_)
            if (QAccessible::accessibleInterface(id) == child) return index;
        const int widgetIndex = QAccessibleWidget::indexOfChild(child);
        return widgetIndex < 0 ? -1 : ItemCount(Grid()) + widgetIndex;
    }

    // The current cell only while the grid has focus and the cell is in range; otherwise the
    // widget's answer.
    QAccessibleInterface* focusChild() const override {
        const int current = Grid()->CurrentSelected();
        if (Grid()->hasFocus() && current >= 0 && current < ItemCount(Grid())) return child(current);
        return QAccessibleWidget::focusChild();
    }

    // The global point is mapped into the grid and hit-tested; a miss falls back to the widget's
    // children.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = Grid()->mapFromGlobal(QPoint(x, y));
        const GridHit hit = Grid()->HitTest(local.x(), local.y());
        if (hit.index >= 0 && hit.index < ItemCount(Grid())) return child(hit.index);
        return QAccessibleWidget::childAt(x, y);
    }

private:
    IconGridView* Grid() const { return static_cast<IconGridView*>(widget()); }

    mutable std::map<int, QAccessible::Id> cells_;
};

}  // namespace

// The class name must match and the object must really be an IconGridView.
QAccessibleInterface* GridAccessibleFactory(const QString& key, QObject* object) {
    if (key == QLatin1String(IconGridView::staticMetaObject.className()))
        if (auto* grid = qobject_cast<IconGridView*>(object)) return new GridAccessible(grid);
    return nullptr;
}

void InstallGridAccessibility() {
    // A function-local static runs the lambda only once, so later calls do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(GridAccessibleFactory);
        return true;
    }();
    (void)installed;
}

// Nothing is built when no client listens. The child number equals the cell index, because cells
// come first among the children.
void ReportCurrentCell(IconGridView& grid) {
    if (!QAccessible::isActive()) return;
    const int current = grid.CurrentSelected();
    if (current < 0 || current >= ItemCount(&grid)) return;
    QAccessibleEvent focus(&grid, QAccessible::Focus);
    focus.setChild(current);
    QAccessible::updateAccessibility(&focus);
}

// One page gives the singular text; any other count, 0 included, the plural, such as "Disk, 3
// images".
QString CellAccessibleName(const IconGridView& grid, int index) {
    const IconGridModel& model = *grid.Source();
    const QString name = NameToText(model.Names(index));
    const int pages = model.Icons(index).PageCount();
    if (pages == 1) return QCoreApplication::translate("GridAccessibility", "%1, 1 image").arg(name);
    return QCoreApplication::translate("GridAccessibility", "%1, %2 images").arg(name, QString::number(pages));
}

}  // namespace tavrin
