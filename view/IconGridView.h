#pragma once
// IconGridView: the scrolling grid of icon cells. The view model
// decides the size of each cell and CellPainter draws it; the grid lays
// cells out in rows and applies the selection gestures through GridLayout
// and the keys through GridKeys, scrolls by rows with its own vertical
// scroll bar, renames an icon in place, shows a cut caption whole in a
// tooltip, drags the selected icons out as .ico files and takes files
// dropped on it.
//
// Painting goes through a back buffer at the screen's pixel density: only
// cells that changed are drawn again, and the rubber band is laid over the
// buffer's copy, so moving it redraws no cell.

#include "CellPainter.h"
#include "GridKeys.h"
#include "GridLayout.h"
#include "IconGridModel.h"

#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QLineEdit;
class QScrollBar;

namespace tavrin {

class IconDragMimeData;

class IconGridView : public QWidget {
    Q_OBJECT
public:
    explicit IconGridView(QWidget* parent = nullptr);
    ~IconGridView() override;

    // The view model (not owned); setting it refreshes the grid.
    void SetSource(IconGridModel* source);
    IconGridModel* Source() const { return source_; }

    // Lays the cells out again and repaints; then emits refreshed.
    void Refresh();
    // Recomputes rows and scroll range for the current size and items.
    void UpdateLayout();
    void ScrollTo(GridEnd end);
    // Shows or hides the scroll bar for the current range and repaints
    // everything left of it.
    void Invalidate();
    void InvalidateItem(int index);

    GridHit HitTest(int x, int y) const { return layout_.HitTest(x, y); }
    std::optional<QPoint> GetItemPos(int index) const;

    void BeginEdit(int index, bool repaint);
    void EndEdit();
    bool IsEditing() const;
    int EditIndex() const { return editIndex_; }

    // A scroll request as the scroll bar, keys and wheel make them.
    void VScroll(ScrollCode code, int position = 0);

    // The press, move and release handling of the left (and for the release
    // any) button; the events call them, and the main window replays a
    // release before its popup menu.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& point);
    void MouseMove(Qt::MouseButtons buttons, const QPoint& point);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& point);

    int CurrentSelected() const { return layout_.Current(); }
    // The whole name of the item under point when its caption is cut, else empty.
    QString CaptionTipAt(const QPoint& point) const;
    bool DisablePaint() const { return disablePaint_; }
    void SetDisablePaint(bool disable) { disablePaint_ = disable; }
    bool PrepareDrag() const { return layout_.PrepareDrag(); }
    bool Dragging() const { return layout_.Dragging(); }
    bool BandActive() const { return layout_.BandActive(); }

    const GridLayout& Layout() const { return layout_; }
    // Draws the cells and keeps their pictures and captions.
    CellPainter& Painter() { return painter_; }
    int TopIndex() const { return layout_.TopIndex(); }
    int ScrollPos() const { return layout_.ScrollPos(); }
    int ScrollMax() const { return layout_.ScrollMax(); }
    int VisibleRowsFrom(int row) const { return layout_.VisibleRowsFrom(row); }
    int RowToIndex(int row) const { return layout_.RowToIndex(row); }
    int ScrollBarWidth() const;
    QScrollBar* ScrollBar() const { return scrollBar_; }
    QLineEdit* RenameEdit() const { return edit_; }

signals:
    void selectionChanged();
    void refreshed();
    // A paint of the grid has ended (its cells are on screen).
    void painted();
    // Local files dropped on the grid, in the order the drag lists them.
    void filesDropped(const QStringList& files);
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& point);
    void mouseMoved(Qt::MouseButtons buttons, const QPoint& point);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& point);
    void doubleClicked();
    // Enter on the grid: the selected icons (the current one when none is
    // selected) are to get the double-click action.
    void activated();

protected:
    // Runs the drag of dragData to its end and takes it over. Returns whether a target
    // accepted it.
    virtual bool RunDrag(IconDragMimeData* dragData);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SyncSize();
    void ForgetGonePages();
    void SchedulePrefetch(int firstNotDrawn);
    void PrefetchSome();
    void Paint();
    void UpdateScrollBar();
    void ApplyScrollBarAction(int action);
    void StartDrag();
    void HideEdit();
    void CancelEdit();
    void UpdateBand(const QRect& band);
    void Activate();
    void OpenMenuAtCurrent();
    void DrawFocusFrame(QPainter& painter, const QRect& cell) const;
    GridLayout::Repaint Repainter();

    IconGridModel* source_ = nullptr;
    GridLayout layout_;
    GridKeys keys_{layout_};
    CellPainter painter_;
    int64_t retainedAt_ = -1;  // the model's RebuildCount when painter_ last let go of pictures
    QScrollBar* scrollBar_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QImage back_;                     // the cells, at device pixels
    QRegion stale_;                   // parts of back_ to draw again
    std::optional<QRect> editPlace_;  // where the last paint wants the rename box
    int editIndex_ = -1;
    bool disablePaint_ = false;
    bool dropAccepted_ = false;  // the drag over the grid offers files
    // Our own drag is under way. Unlike Dragging(), which lasts until the
    // next button event, it ends with the drag, so drops from elsewhere are
    // taken again at once.
    bool dragRunning_ = false;
    int wheelRemainder_ = 0;
    // Cells of the pages next to the visible one, drawn ahead in idle time so
    // their pictures and captions are ready when the user scrolls there.
    QTimer* prefetchTimer_ = nullptr;
    std::vector<int> prefetch_;
    int prefetchedTop_ = -1;
    QImage scratch_;
};

}  // namespace tavrin
