/*
 * Draws the icon cells of a TVwIconList2 into a back buffer and copies it to the screen, scrolling
 * by rows through a TGridLayout that also places cells and hit-tests them. Invalidate and
 * InvalidateItem add areas to stale_. Paint redraws only the cells that meet stale_, then queues
 * idle-time drawing of the neighbouring pages. A left press records either a pending drag or a
 * rubber band; a move past the threshold starts the drag; a release applies the selection and
 * starts, commits or hides the in-place rename in the QLineEdit. Files dropped from elsewhere are
 * reported as local paths.
 */
#include "uImageListView2.h"

#include "uILV2DD.h"
#include "platform/Canvas.h"
#include "platform/NameText.h"

#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>

#include <cstdlib>

namespace {

// A wheel notch; finer wheels and touchpads add up to it.
constexpr int kWheelStep = 120;
// How far the pointer must travel (more than this) before a drag starts.
constexpr int kDragThreshold = 10;

}  // namespace

TKxImageListView2::TKxImageListView2(QWidget* parent) : QWidget(parent) {
    // paintEvent covers its whole region with back_, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    // UpdateScrollBar overwrites the range and page step once the layout has a nonzero ScrollMax.
    scrollBar_->setRange(0, 100);
    scrollBar_->setPageStep(1);
    scrollBar_->hide();
    connect(scrollBar_, &QScrollBar::actionTriggered, this, &TKxImageListView2::OnScrollAction);
    edit_ = new QLineEdit(this);
    edit_->setFrame(false);
    // The filter lets eventFilter take Enter and Escape before the line edit gets them.
    edit_->installEventFilter(this);
    edit_->hide();
    // With zero interval and single shot, the timer runs PrefetchSome once pending events are
    // handled. PrefetchSome restarts it, so cells are drawn ahead in slices between input events.
    prefetchTimer_ = new QTimer(this);
    prefetchTimer_->setSingleShot(true);
    prefetchTimer_->setInterval(0);
    connect(prefetchTimer_, &QTimer::timeout, this, &TKxImageListView2::PrefetchSome);
}

TKxImageListView2::~TKxImageListView2() = default;

int TKxImageListView2::ScrollBarWidth() const {
    // The style's width is used whether or not the bar is shown, so Invalidate always leaves that
    // strip out.
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollBar_);
}

TGridLayout::Repaint TKxImageListView2::Repainter() {
    return [this](int index) { InvalidateItem(index); };
}

// --- Source, layout, scrolling ----------------------------------------------------

void TKxImageListView2::SetSource(TVwIconList2* source) {
    source_ = source;
    layout_.SetSource(source);
    Refresh();
}

// The layout is given the widget's full size together with the bar's width.
void TKxImageListView2::SyncSize() { layout_.SetSize(width(), height(), ScrollBarWidth()); }

void TKxImageListView2::UpdateLayout() {
    SyncSize();
    layout_.UpdateLayout();
}

void TKxImageListView2::Refresh() {
    if (source_) {
        UpdateLayout();
        Invalidate();
    }
    // OnRefresh is emitted even when there is no source.
    emit OnRefresh();
}

void TKxImageListView2::ScrollTo(int where) {
    layout_.ScrollTo(where);
    Invalidate();
}

void TKxImageListView2::UpdateScrollBar() {
    if (layout_.ScrollMax() > 0) {
        scrollBar_->setRange(0, layout_.ScrollMax());
        // The page step is the number of rows visible from the current position, and at least 1
        // even when no full row fits.
        scrollBar_->setPageStep(std::max(1, layout_.VisibleRowsFrom(layout_.ScrollPos())));
        scrollBar_->setValue(layout_.ScrollPos());
        scrollBar_->show();
    } else {
        scrollBar_->hide();
    }
}

void TKxImageListView2::Invalidate() {
    UpdateScrollBar();
    // The area stops short of the scroll bar strip. stale_ tells Paint to redraw the area into
    // back_, and update schedules the paintEvent that copies it out.
    const QRect area(0, 0, width() - ScrollBarWidth(), height());
    stale_ += area;
    update(area);
}

void TKxImageListView2::InvalidateItem(int index) {
    // Does nothing without a source, for an index out of range, or for a cell the layout gives no
    // position.
    if (!source_ || index < 0 || index >= source_->Count()) return;
    if (const auto corner = layout_.GetItemPos(index)) {
        const QRect cell(*corner, source_->GetCellSize(index));
        stale_ += cell;
        update(cell);
    }
}

void TKxImageListView2::VScroll(int code, int position) {
    if (!source_ || source_->Count() == 0) return;
    // The bar is synced even when nothing moved, so it shows the position the layout clamped to;
    // only a real move repaints the grid.
    const bool moved = layout_.Scroll(code, position);
    UpdateScrollBar();
    if (moved) Invalidate();
}

void TKxImageListView2::OnScrollAction(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: VScroll(SB_LINEUP); break;
        case QAbstractSlider::SliderSingleStepAdd: VScroll(SB_LINEDOWN); break;
        case QAbstractSlider::SliderPageStepSub: VScroll(SB_PAGEUP); break;
        case QAbstractSlider::SliderPageStepAdd: VScroll(SB_PAGEDOWN); break;
        case QAbstractSlider::SliderToMinimum: VScroll(SB_TOP); break;
        case QAbstractSlider::SliderToMaximum: VScroll(SB_BOTTOM); break;
        // Thumb tracking passes the slider's position, in rows, to the layout.
        case QAbstractSlider::SliderMove: VScroll(SB_THUMBTRACK, scrollBar_->sliderPosition()); break;
        default: break;
    }
    // Our position wins over the one the bar worked out for itself.
    scrollBar_->setSliderPosition(layout_.ScrollPos());
}

int TKxImageListView2::HitTest(int x, int y, int* part) const {
    const THit hit = layout_.HitTest(x, y);
    // part is written only for a hit on an item, so on a miss the caller's default stays.
    if (part && hit.index >= 0) *part = hit.part;
    return hit.index;
}

std::optional<QPoint> TKxImageListView2::GetItemPos(int index) const { return layout_.GetItemPos(index); }

// --- Painting ---------------------------------------------------------------------

void TKxImageListView2::Paint() {
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    // The buffer is remade when the size or the pixel density changes, and the whole widget is
    // marked stale because the new image's contents are undefined. For example, 400 x 300 at a
    // density of 1.5 gives 600 x 450 pixels.
    if (back_.size() != pixels || back_.devicePixelRatio() != dpr) {
        back_ = QImage(pixels, QImage::Format_RGB32);
        back_.setDevicePixelRatio(dpr);
        stale_ = rect();
    }
    // ShowAt, called while the cells are drawn, sets this again. paintEvent places the box only
    // when this paint asked for it.
    editPlace_.reset();
    QPainter painter(&back_);
    painter.setFont(font());
    if (!stale_.isEmpty()) {
        // The clip limits the fill, and the cell drawing after it, to the stale parts, so
        // unchanged cells in back_ stay as they were.
        painter.setClipRegion(stale_);
        painter.fillRect(rect(), source_->BackColor());
    }
    TCanvas canvas(painter);
    // DrawItem gets this view and whether the cell is the one being edited. The result is the
    // first index past the visible cells.
    const int firstNotDrawn = layout_.WalkVisible([&](int i, const QRect& cell) {
        if (stale_.intersects(cell)) source_->DrawItem(canvas, this, i, cell.x(), cell.y(), i == editIndex_);
        return true;
    });
    // Everything that was stale is now in back_.
    stale_ = QRegion();
    SchedulePrefetch(firstNotDrawn);
    // An edited item out of view loses its box but stays the one edited.
    if (edit_->isVisible() && (editIndex_ < layout_.TopIndex() || editIndex_ >= firstNotDrawn)) HideEdit();
}

// Only records the place; paintEvent moves and shows the box after the painter has ended.
void TKxImageListView2::ShowAt(const QRect& rect) { editPlace_ = rect; }

// The page below first, then the page above, each from the visible cells
// outwards; prefetch_ is worked off from its back.
void TKxImageListView2::SchedulePrefetch(int firstNotDrawn) {
    const int top = layout_.TopIndex();
    // A repaint without a change of top index queues no new work.
    if (top == prefetchedTop_) return;
    prefetchedTop_ = top;
    // For example, with top 20 and firstNotDrawn 35 the page is 15. prefetch_ becomes 5..19
    // followed by 49 down to 35, so popping from the back draws 35 up to 49, then 19 down to 5.
    // Both ends are clamped to 0 and Count.
    const int page = firstNotDrawn - top;
    prefetch_.clear();
    for (int i = std::max(0, top - page); i < top; ++i) prefetch_.push_back(i);
    for (int i = std::min(source_->Count(), firstNotDrawn + page) - 1; i >= firstNotDrawn; --i) prefetch_.push_back(i);
    if (!prefetch_.empty()) prefetchTimer_->start();
}

void TKxImageListView2::PrefetchSome() {
    if (!source_) return;
    constexpr int kCellsPerTurn = 48;  // a few milliseconds, so input stays responsive
    const qreal dpr = devicePixelRatioF();
    for (int n = 0; n < kCellsPerTurn && !prefetch_.empty(); ++n) {
        const int index = prefetch_.back();
        prefetch_.pop_back();
        // Items may have gone since the work was scheduled.
        if (index >= source_->Count()) continue;
        const QSize cell = source_->GetCellSize(index);
        if (cell.width() > 4096 || cell.height() > 4096) continue;
        // scratch_ is reused while the cell size and density match. Its pixels are never shown,
        // and the null RenameBox with false keeps the cell from asking for the rename box.
        if (scratch_.deviceIndependentSize().toSize() != cell || scratch_.devicePixelRatio() != dpr) {
            scratch_ = QImage((QSizeF(cell) * dpr).toSize(), QImage::Format_RGB32);
            scratch_.setDevicePixelRatio(dpr);
        }
        QPainter painter(&scratch_);
        painter.setFont(font());
        TCanvas canvas(painter);
        source_->DrawItem(canvas, nullptr, index, 0, 0, false);
    }
    // The next 48 cells come after pending input has been handled.
    if (!prefetch_.empty()) prefetchTimer_->start();
}

void TKxImageListView2::paintEvent(QPaintEvent* event) {
    // Nothing is drawn while painting is disabled or there is no source.
    if (disablePaint_ || !source_) return;
    Paint();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), back_);
    // The band is drawn over the screen copy and never into back_, so updating its outline
    // restores what lay under it from the buffer.
    if (bandActive_) {
        // The band inverts what lies under it, as the classic dotted focus
        // band does.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        QPen pen(Qt::white, 1, Qt::DotLine);
        // A cosmetic pen stays one pixel wide whatever the painter's transform.
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(BandRect());
    }
    painter.end();
    // setFocus sends the keys to the box once it is placed.
    if (editPlace_) {
        edit_->setGeometry(*editPlace_);
        edit_->show();
        edit_->setFocus();
    }
}

void TKxImageListView2::resizeEvent(QResizeEvent*) {
    const int sbw = ScrollBarWidth();
    // The bar runs down the right edge at full height before the layout is redone.
    scrollBar_->setGeometry(width() - sbw, 0, sbw, height());
    UpdateLayout();
    Invalidate();
}

// --- Keys and wheel ---------------------------------------------------------------

void TKxImageListView2::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    // Keys not listed are ignored so that they reach the parent. Plain Home and End are accepted
    // without scrolling; only the Ctrl forms scroll.
    switch (event->key()) {
        case Qt::Key_PageUp: VScroll(SB_PAGEUP); break;
        case Qt::Key_PageDown: VScroll(SB_PAGEDOWN); break;
        case Qt::Key_Up: VScroll(SB_LINEUP); break;
        case Qt::Key_Down: VScroll(SB_LINEDOWN); break;
        case Qt::Key_End:
            if (ctrl) VScroll(SB_BOTTOM);
            break;
        case Qt::Key_Home:
            if (ctrl) VScroll(SB_TOP);
            break;
        default: event->ignore(); return;
    }
    event->accept();
}

void TKxImageListView2::wheelEvent(QWheelEvent* event) {
    // The remainder keeps its sign. Three deltas of 40 scroll one line up on the third, a delta of
    // 240 scrolls two lines, and -130 scrolls one line down and leaves -10.
    wheelRemainder_ += event->angleDelta().y();
    while (std::abs(wheelRemainder_) >= kWheelStep) {
        const bool up = wheelRemainder_ > 0;
        wheelRemainder_ += up ? -kWheelStep : kWheelStep;
        VScroll(up ? SB_LINEUP : SB_LINEDOWN);
    }
    event->accept();
}

// --- Mouse --------------------------------------------------------------------------

void TKxImageListView2::mousePressEvent(QMouseEvent* event) {
    MouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TKxImageListView2::mouseDoubleClickEvent(QMouseEvent* event) {
    // The press handling runs again before OnDblClick is emitted.
    MouseDown(event->button(), event->modifiers(), event->position().toPoint());
    emit OnDblClick();
}

void TKxImageListView2::mouseMoveEvent(QMouseEvent* event) { MouseMove(event->buttons(), event->position().toPoint()); }

void TKxImageListView2::mouseReleaseEvent(QMouseEvent* event) {
    MouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

void TKxImageListView2::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& point) {
    // The signal is emitted for every button; only the left button goes on.
    emit OnMouseDown(button, modifiers, point);
    if (button != Qt::LeftButton) return;
    // Each left press starts from a clean gesture state.
    prepareDrag_ = bandActive_ = dragging_ = false;
    int part = kPartElsewhere;
    const int index = HitTest(point.x(), point.y(), &part);
    // A press on an item part prepares a drag, but only if something is already selected. A press
    // anywhere else on a non-empty grid starts a band.
    if (index >= 0 && part != kPartElsewhere) {
        // What a drag takes is the selection before this press.
        if (source_->SelectedCount() > 0) {
            prepareDrag_ = true;
            dragStart_ = point;
            setFocus();
        }
    } else if (source_ && source_->Count() > 0) {
        bandActive_ = true;
        bandStart_ = bandEnd_ = point;
    }
}

void TKxImageListView2::MouseMove(Qt::MouseButtons buttons, const QPoint& point) {
    emit OnMouseMove(buttons, point);
    // For example, after a press at (100,100), a move to (111,100) starts the drag but (110,110)
    // does not. StartDrag returns only when the drag has ended.
    if (prepareDrag_ && !dragging_ && buttons.testFlag(Qt::LeftButton) &&
        (std::abs(point.x() - dragStart_.x()) > kDragThreshold ||
         std::abs(point.y() - dragStart_.y()) > kDragThreshold)) {
        dragging_ = true;
        StartDrag();
        return;
    }
    if (bandActive_) {
        // The old outline is updated before bandEnd_ moves and the new one after it, so both are
        // repainted.
        UpdateBand();
        bandEnd_ = point;
        UpdateBand();
    }
}

void TKxImageListView2::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& point) {
    emit OnMouseUp(button, modifiers, point);
    // The release that ends a drag does nothing more; dragging_ is cleared here rather than in
    // StartDrag.
    if (dragging_) {
        dragging_ = false;
        return;
    }
    const bool wasBand = bandActive_;
    if (bandActive_) {
        // Repaints the old outline so the band disappears.
        UpdateBand();
        bandEnd_ = point;
        bandActive_ = false;
    }
    setFocus();
    if (!source_ || source_->Count() == 0) return;
    int part = kPartElsewhere;
    const int index = HitTest(point.x(), point.y(), &part);
    // A release away from any item changes no selection and emits no OnSelectedChange, even at the
    // end of a band.
    if (index < 0) {
        currentSelected_ = -1;
        return;
    }
    // A band with nonzero extent wins, then Ctrl toggles, then Shift selects from the last current
    // item. For example, with current 3 a Shift-click on 8 calls SelectRange(3, 8). A plain click
    // selects only the item.
    if (wasBand && bandStart_ != bandEnd_) {
        SelectInRect(QRect(bandStart_, bandEnd_).normalized());
        HideEdit();
    } else if (modifiers.testFlag(Qt::ControlModifier)) {
        ToggleSelect(index);
        HideEdit();
    } else if (modifiers.testFlag(Qt::ShiftModifier) && currentSelected_ != -1) {
        SelectRange(currentSelected_, index);
        HideEdit();
    } else {
        // A second click on the caption of the current item, when that item is not already being
        // edited, starts a rename.
        if (index == currentSelected_ && index != editIndex_ && part == kPartCaption)
            BeginEdit(index, false);
        else
            HideEdit();
        SelectOnly(index);
    }
    // This item is the anchor for the next Shift-click.
    currentSelected_ = index;
    // Clicking anywhere else commits a rename in progress.
    if (!edit_->isVisible()) {
        // editIndex_ is also set here for the case where EndEdit returns early.
        EndEdit();
        editIndex_ = -1;
    }
    emit OnSelectedChange();
}

// Normalized, so a band dragged up or left still has a positive size.
QRect TKxImageListView2::BandRect() const { return QRect(bandStart_, bandEnd_).normalized(); }

// Grown by one pixel on each side so that the repaint covers the outline drawn on the edges.
void TKxImageListView2::UpdateBand() { update(BandRect().adjusted(-1, -1, 1, 1)); }

// --- Renaming ----------------------------------------------------------------------

void TKxImageListView2::BeginEdit(int index, bool repaint) {
    if (!source_ || index < 0 || index >= source_->Count()) return;
    editIndex_ = index;
    edit_->setText(NameToText(source_->Names(index)));
    // Typing replaces the whole name.
    edit_->selectAll();
    edit_->show();
    if (repaint) InvalidateItem(index);
}

void TKxImageListView2::EndEdit() {
    if (!source_ || editIndex_ < 0 || editIndex_ >= source_->Count()) return;
    const int index = editIndex_;
    editIndex_ = -1;
    const QString text = edit_->text();
    // The model is written only when the text differs from the name as shown, so a box left
    // unchanged leaves the names alone.
    if (text != NameToText(source_->Names(index))) source_->SetNames(index, TextToName(text));
    // Repainting the cell also takes the box away.
    InvalidateItem(index);
}

// This follows the box's visibility, not editIndex_: an item scrolled out of view keeps editIndex_
// while its box is hidden.
bool TKxImageListView2::IsEditing() const { return edit_->isVisible(); }

void TKxImageListView2::HideEdit() {
    if (!edit_->isVisible()) return;
    // Focus comes back to the grid only if the box had it.
    const bool hadFocus = edit_->hasFocus();
    edit_->hide();
    if (hadFocus) setFocus();
}

void TKxImageListView2::CancelEdit() {
    const int index = editIndex_;
    HideEdit();
    editIndex_ = -1;
    // The text is discarded and the model is left untouched; only a cell at or past the top index
    // is repainted.
    if (index >= layout_.TopIndex()) InvalidateItem(index);
}

// Enter commits, Escape drops the rename; neither reaches the window.
bool TKxImageListView2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EndEdit();
            return true;
        }
        if (key == Qt::Key_Escape) {
            CancelEdit();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Dragging out ------------------------------------------------------------------

void TKxImageListView2::StartDrag() {
    if (!source_) return;
    // The QPointer turns null if the drag data is deleted during the drag, and DragFinished is
    // called only if it still exists.
    QPointer<TDdDataObject> dragData = new TDdDataObject(source_);
    // This stays true for the whole drag, so dragMoveEvent refuses our own icons.
    dragRunning_ = true;
    const bool accepted = RunDrag(dragData);
    dragRunning_ = false;
    if (dragData) dragData->DragFinished(accepted);
}

bool TKxImageListView2::RunDrag(TDdDataObject* dragData) {
    auto* drag = new QDrag(this);  // Qt deletes it, and data with it, when the target is done
    drag->setMimeData(dragData);
    // IgnoreAction means that no target accepted the drag.
    return drag->exec(Qt::CopyAction) != Qt::IgnoreAction;
}

// --- Files dropped on the grid -----------------------------------------------------

void TKxImageListView2::dragEnterEvent(QDragEnterEvent* event) {
    // dropAccepted_ records whether URLs are offered, even for our own drag, which is ignored.
    dropAccepted_ = event->mimeData()->hasUrls();
    if (dropAccepted_ && event->source() != this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TKxImageListView2::dragMoveEvent(QDragMoveEvent* event) {
    // Our own drag coming back over the grid is not a drop of files.
    if (!dropAccepted_ || dragRunning_ || event->source() == this)
        event->ignore();
    else
        event->acceptProposedAction();
}

// Leaving clears the offer, so a later drop needs a fresh enter.
void TKxImageListView2::dragLeaveEvent(QDragLeaveEvent*) { dropAccepted_ = false; }

void TKxImageListView2::dropEvent(QDropEvent* event) {
    if (event->source() == this || !dropAccepted_) {
        event->ignore();
        return;
    }
    dropAccepted_ = false;
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files.append(url.toLocalFile());
    // The drop is accepted even when no local file was offered; the signal is emitted only when
    // there is at least one.
    event->acceptProposedAction();
    if (!files.isEmpty()) emit OnDropFiles(files);
}
