/*
 * Draws the model's items into a back image, repainting only the cells inside the stale region,
 * then copies that image to the screen and overlays the rubber band. layout_ holds positions,
 * scrolling, the current item and the band; keys_ turns key presses into moves; painter_ draws
 * cells. Changes add rectangles to stale_ and call update, so paintEvent runs Paint, which redraws
 * and schedules idle-time prefetch of the neighbouring page. Renaming uses a QLineEdit whose place
 * is found during painting. Icons can be dragged out, and dropped local files are reported through
 * filesDropped.
 */
#include "IconGridView.h"

#include "GridAccessibility.h"

#include "IconDrag.h"
#include "platform/IconNameEncoding.h"

#include <QDrag>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QUrl>

#include <cstdlib>

namespace tavrin {

namespace {

// A wheel notch; finer wheels and touchpads add up to it.
constexpr int kWheelStep = 120;

}  // namespace

IconGridView::IconGridView(QWidget* parent) : QWidget(parent) {
    InstallGridAccessibility();  // before anyone asks for the grid's interface
    // Paint covers the whole widget from back_, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    // Placeholder range; UpdateScrollBar sets the real range before the bar is shown.
    scrollBar_->setRange(0, 100);
    scrollBar_->setPageStep(1);
    scrollBar_->hide();
    // actionTriggered, not valueChanged, so every step goes through VScroll and layout_ decides
    // the position.
    connect(scrollBar_, &QScrollBar::actionTriggered, this, &IconGridView::ApplyScrollBarAction);
    edit_ = new QLineEdit(this);
    edit_->setFrame(false);
    // Lets eventFilter catch Enter and Escape before the line edit or the window handles them.
    edit_->installEventFilter(this);
    edit_->hide();
    prefetchTimer_ = new QTimer(this);
    prefetchTimer_->setSingleShot(true);
    // A zero-interval single shot runs once the event loop has no other events waiting.
    prefetchTimer_->setInterval(0);
    connect(prefetchTimer_, &QTimer::timeout, this, &IconGridView::PrefetchSome);
    // Every move of the current cell ends in selectionChanged.
    connect(this, &IconGridView::selectionChanged, this, [this] { ReportCurrentCell(*this); });
}

IconGridView::~IconGridView() = default;

int IconGridView::ScrollBarWidth() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollBar_);
}

GridLayout::Repaint IconGridView::Repainter() {
    // layout_ and keys_ call this for each cell whose look changes, such as when its selection
    // changes.
    return [this](int index) { InvalidateItem(index); };
}

// --- Source, layout, scrolling ----------------------------------------------------

void IconGridView::SetSource(IconGridModel* source) {
    source_ = source;
    layout_.SetSource(source);
    // RebuildCount never goes below 0, so -1 forces the next Paint to retain for the new model.
    retainedAt_ = -1;
    Refresh();
}

// The layout has to know the current size, minus the scroll bar strip, before it lays anything
// out.
void IconGridView::SyncSize() { layout_.SetSize(width(), height(), ScrollBarWidth()); }

void IconGridView::UpdateLayout() {
    SyncSize();
    layout_.UpdateLayout();
}

void IconGridView::Refresh() {
    // Without a model, only the signal is sent.
    if (source_) {
        UpdateLayout();
        Invalidate();
    }
    emit refreshed();
}

void IconGridView::ScrollTo(GridEnd end) {
    layout_.ScrollTo(end);
    Invalidate();
}

void IconGridView::UpdateScrollBar() {
    if (layout_.ScrollMax() > 0) {
        scrollBar_->setRange(0, layout_.ScrollMax());
        // The page step is the number of rows visible from the current position, and at least 1.
        scrollBar_->setPageStep(std::max(1, layout_.VisibleRowsFrom(layout_.ScrollPos())));
        scrollBar_->setValue(layout_.ScrollPos());
        scrollBar_->show();
    } else {
        scrollBar_->hide();
    }
}

void IconGridView::Invalidate() {
    UpdateScrollBar();
    // The scroll bar strip is left out, since the bar paints itself.
    const QRect area(0, 0, width() - ScrollBarWidth(), height());
    // stale_ collects regions until Paint redraws them and clears it.
    stale_ += area;
    update(area);
}

void IconGridView::InvalidateItem(int index) {
    if (!source_ || index < 0 || index >= source_->Count()) return;
    // Only items that layout_ gives a position for are repainted.
    if (const auto corner = layout_.GetItemPos(index)) {
        const QRect cell(*corner, source_->GetCellSize(index));
        stale_ += cell;
        update(cell);
    }
}

void IconGridView::VScroll(ScrollCode code, int position) {
    if (!source_ || source_->Count() == 0) return;
    const bool moved = layout_.Scroll(code, position);
    // The bar is updated even when nothing moved, to pull its thumb back.
    UpdateScrollBar();
    if (moved) Invalidate();
}

void IconGridView::ApplyScrollBarAction(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            VScroll(ScrollCode::LineUp);
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            VScroll(ScrollCode::LineDown);
            break;
        case QAbstractSlider::SliderPageStepSub:
            VScroll(ScrollCode::PageUp);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            VScroll(ScrollCode::PageDown);
            break;
        case QAbstractSlider::SliderToMinimum:
            VScroll(ScrollCode::Top);
            break;
        case QAbstractSlider::SliderToMaximum:
            VScroll(ScrollCode::Bottom);
            break;
        case QAbstractSlider::SliderMove:
            VScroll(ScrollCode::ThumbTrack, scrollBar_->sliderPosition());
            break;
        default:
            break;
    }
    // Our position wins over the one the bar worked out for itself.
    scrollBar_->setSliderPosition(layout_.ScrollPos());
}

std::optional<QPoint> IconGridView::GetItemPos(int index) const { return layout_.GetItemPos(index); }

// --- Painting ---------------------------------------------------------------------

void IconGridView::Paint() {
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    // A 400x300 widget at a pixel ratio of 1.5 needs 600x450; a new image holds nothing, so all of
    // it is marked stale.
    if (back_.size() != pixels || back_.devicePixelRatio() != dpr) {
        back_ = QImage(pixels, QImage::Format_RGB32);
        back_.setDevicePixelRatio(dpr);
        stale_ = rect();
    }
    // Set again only if the edited cell is drawn in this pass.
    editPlace_.reset();
    // Runs before drawing, so pictures of removed pages are not used.
    ForgetGonePages();
    QPainter painter(&back_);
    painter.setFont(font());
    if (!stale_.isEmpty()) {
        painter.setClipRegion(stale_);
        // The clip keeps the fill to the stale region, and pixels outside it stay from earlier
        // paints.
        painter.fillRect(rect(), source_->BackColor());
    }
    // The callback returns true to keep walking. The result is the first index past the visible
    // cells, which is used for prefetch and for hiding the edit box.
    const int firstNotDrawn = layout_.WalkVisible([&](int i, const QRect& cell) {
        if (!stale_.intersects(cell)) return true;
        // For the item being edited, DrawItem returns the box that paintEvent gives the line edit.
        if (auto box = painter_.DrawItem(painter, *source_, i, cell.x(), cell.y(), i == editIndex_)) editPlace_ = box;
        if (i == layout_.Current() && hasFocus()) DrawFocusFrame(painter, cell);
        return true;
    });
    stale_ = QRegion();
    SchedulePrefetch(firstNotDrawn);
    // An edited item out of view loses its box but stays the one edited.
    if (edit_->isVisible() && (editIndex_ < layout_.TopIndex() || editIndex_ >= firstNotDrawn)) HideEdit();
}

// The model notes its live pages whenever it rebuilds its formats; the first
// paint after that lets go of the pictures of pages that are gone.
void IconGridView::ForgetGonePages() {
    // Runs at most once per model rebuild.
    if (source_->RebuildCount() == retainedAt_) return;
    painter_.Retain(source_->LivePageIds());
    retainedAt_ = source_->RebuildCount();
    // Forgetting the prefetched top makes SchedulePrefetch run again even if the view did not
    // scroll.
    prefetchedTop_ = -1;  // the cells around may show other pages now
}

// The page below first, then the page above (the other way round after
// scrolling up), each from the visible cells outwards. Their pictures are
// decoded on a worker at once; their cells are drawn in idle time, from the
// back of prefetch_.
void IconGridView::SchedulePrefetch(int firstNotDrawn) {
    const int top = layout_.TopIndex();
    // Prefetch only starts again when the top item changes.
    if (top == prefetchedTop_) return;
    const bool up = top < prefetchedTop_;
    prefetchedTop_ = top;
    // The page is the number of visible items. Top 20 and firstNotDrawn 32 give below 32..43,
    // capped at Count(), and above 19 down to 8.
    const int page = firstNotDrawn - top;
    std::vector<int> below;
    std::vector<int> above;
    for (int i = firstNotDrawn; i < std::min(source_->Count(), firstNotDrawn + page); ++i) below.push_back(i);
    for (int i = top - 1; i >= std::max(0, top - page); --i) above.push_back(i);
    std::vector<int>& next = up ? above : below;
    const std::vector<int>& then = up ? below : above;
    next.insert(next.end(), then.begin(), then.end());
    painter_.DecodeAhead(*source_, next, devicePixelRatioF());
    // Stored in reverse, so pop_back yields the nearest cells first.
    prefetch_.assign(next.rbegin(), next.rend());
    if (!prefetch_.empty()) prefetchTimer_->start();
}

void IconGridView::PrefetchSome() {
    if (!source_) return;
    constexpr int kCellsPerTurn = 48;  // a few milliseconds, so input stays responsive
    const qreal dpr = devicePixelRatioF();
    for (int n = 0; n < kCellsPerTurn && !prefetch_.empty(); ++n) {
        const int index = prefetch_.back();
        prefetch_.pop_back();
        // The model may have shrunk since scheduling, so stale indexes are skipped.
        if (index >= source_->Count()) continue;
        const QSize cell = source_->GetCellSize(index);
        // Very large cells are skipped so the scratch image stays small.
        if (cell.width() > 4096 || cell.height() > 4096) continue;
        // The scratch image is reused while the cell size and pixel ratio stay the same, and it is
        // never shown.
        if (scratch_.deviceIndependentSize().toSize() != cell || scratch_.devicePixelRatio() != dpr) {
            scratch_ = QImage((QSizeF(cell) * dpr).toSize(), QImage::Format_RGB32);
            scratch_.setDevicePixelRatio(dpr);
        }
        QPainter painter(&scratch_);
        painter.setFont(font());
        painter_.DrawItem(painter, *source_, index, 0, 0, false);
    }
    // Cells left over get another turn after pending input.
    if (!prefetch_.empty()) prefetchTimer_->start();
}

// The dotted frame of the item that keys move from, while the grid has the focus.
void IconGridView::DrawFocusFrame(QPainter& painter, const QRect& cell) const {
    // save and restore keep this pen and brush from reaching the next cell.
    painter.save();
    QPen pen(source_->TextColor(), 1, Qt::DotLine);
    // A cosmetic pen stays one device pixel wide at any pixel ratio.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Inset so the frame lies inside the cell's own pixels.
    painter.drawRect(cell.adjusted(1, 1, -2, -2));
    painter.restore();
}

void IconGridView::paintEvent(QPaintEvent* event) {
    if (disablePaint_ || !source_) return;
    Paint();
    QPainter painter(this);
    // Only the region Qt asked for is copied from back_.
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), back_);
    if (layout_.BandActive()) {
        // The dotted band inverts what lies under it, so that it shows on
        // any background colour and over any picture.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        QPen pen(Qt::white, 1, Qt::DotLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(layout_.BandRect());
    }
    // The painter ends before the line edit is moved and shown.
    painter.end();
    if (editPlace_) {
        edit_->setGeometry(*editPlace_);
        edit_->show();
        // The edit takes the focus each time it is placed.
        edit_->setFocus();
    }
    emit painted();
}

void IconGridView::resizeEvent(QResizeEvent*) {
    const int sbw = ScrollBarWidth();
    // The bar takes the full height at the right edge.
    scrollBar_->setGeometry(width() - sbw, 0, sbw, height());
    UpdateLayout();
    Invalidate();
}

// --- Keys and wheel ---------------------------------------------------------------

void IconGridView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        OpenMenuAtCurrent();
        event->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        Activate();
        event->accept();
        return;
    }
    // Alt and Meta combinations belong to the window.
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    // Kept so the old focus frame can be erased and any scroll detected.
    const int oldCurrent = layout_.Current();
    const int oldTop = layout_.TopIndex();
    if (keys_.Press(key, modifiers, Repainter()) == GridKeyResult::Ignored) {
        event->ignore();
        return;
    }
    event->accept();
    // Both focus frames, the old and the new, need drawing again.
    InvalidateItem(oldCurrent);
    InvalidateItem(layout_.Current());
    if (layout_.TopIndex() != oldTop)
        Invalidate();
    else
        UpdateScrollBar();
    // Sent after every handled key, and the constructor's connection then reports the current
    // cell.
    emit selectionChanged();
}

void IconGridView::Activate() {
    if (!source_) return;
    const int current = layout_.Current();
    // With nothing selected, Enter first selects only the current item.
    if (source_->SelectedCount() == 0 && current >= 0 && current < source_->Count()) {
        layout_.SelectOnly(current, Repainter());
        emit selectionChanged();
    }
    if (source_->SelectedCount() > 0) emit activated();
}

// The menu key and Shift+F10 open the menu of a right click on the middle of
// the current icon's image, scrolled into view; without a current icon, the
// menu of a right click beside the items.
void IconGridView::OpenMenuAtCurrent() {
    QPoint point(-1, -1);  // hits no item
    const int current = layout_.Current();
    if (source_ && current >= 0 && current < source_->Count()) {
        const int oldTop = layout_.TopIndex();
        keys_.ScrollIntoView(current);
        if (layout_.TopIndex() != oldTop) Invalidate();
        if (const auto corner = layout_.GetItemPos(current)) {
            const ItemMetrics m = source_->GetItemMetrics(current);
            // Half the cell width, and 2 plus the image height halved rounding up: a 32-pixel
            // image gives y 18, a 33-pixel image gives 19.
            point = *corner + QPoint(m.cellWidth / 2, 2 + (m.imageHeight + 1) / 2);
        }
    }
    // Sent as the same signal as a real press, so listeners show the usual menu.
    emit mousePressed(Qt::RightButton, Qt::NoModifier, point);
}

void IconGridView::focusInEvent(QFocusEvent* event) {
    // The focus frame is drawn only while the grid has the focus, so the current cell is redrawn
    // when the focus comes or goes.
    InvalidateItem(layout_.Current());
    QWidget::focusInEvent(event);
}

void IconGridView::focusOutEvent(QFocusEvent* event) {
    InvalidateItem(layout_.Current());
    QWidget::focusOutEvent(event);
}

void IconGridView::wheelEvent(QWheelEvent* event) {
    // Small deltas add up: touchpad steps of 40, 40, 40 make one line up on the third. One delta
    // of 240 scrolls two lines, and positive values scroll up.
    wheelRemainder_ += event->angleDelta().y();
    while (std::abs(wheelRemainder_) >= kWheelStep) {
        const bool up = wheelRemainder_ > 0;
        wheelRemainder_ += up ? -kWheelStep : kWheelStep;
        VScroll(up ? ScrollCode::LineUp : ScrollCode::LineDown);
    }
    event->accept();
}

// --- Tooltips ----------------------------------------------------------------------

bool IconGridView::event(QEvent* event) {
    // Every other event goes to QWidget.
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = CaptionTipAt(help->pos());
    const int index = HitTest(help->pos().x(), help->pos().y()).index;
    const auto corner = index >= 0 ? layout_.GetItemPos(index) : std::nullopt;
    if (tip.isEmpty() || !corner) {
        QToolTip::hideText();
        event->ignore();
    } else {
        // The rectangle keeps the tip shown while the cursor stays in the cell.
        QToolTip::showText(help->globalPos(), tip, this, QRect(*corner, source_->GetCellSize(index)));
    }
    // A tooltip event counts as handled either way.
    return true;
}

QString IconGridView::CaptionTipAt(const QPoint& point) const {
    const int index = HitTest(point.x(), point.y()).index;
    if (!source_ || index < 0) return {};
    const QString name = NameToText(source_->Names(index));
    const int space = source_->GetItemMetrics(index).cellWidth - 10;  // as CellPainter draws it
    // The full name is given only when the caption would be shortened.
    return ElideCaption(name, space, QFontMetrics(font(), this)) == name ? QString() : name;
}

// --- Mouse --------------------------------------------------------------------------

void IconGridView::mousePressEvent(QMouseEvent* event) {
    MouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void IconGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click also goes through the normal press path before the signal.
    MouseDown(event->button(), event->modifiers(), event->position().toPoint());
    emit doubleClicked();
}

void IconGridView::mouseMoveEvent(QMouseEvent* event) { MouseMove(event->buttons(), event->position().toPoint()); }

void IconGridView::mouseReleaseEvent(QMouseEvent* event) {
    MouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

void IconGridView::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& point) {
    emit mousePressed(button, modifiers, point);
    // Every button is reported, but only the left one reaches the layout.
    if (button != Qt::LeftButton) return;
    if (layout_.Press(point) == GridPress::MayDrag) setFocus();
}

void IconGridView::MouseMove(Qt::MouseButtons buttons, const QPoint& point) {
    emit mouseMoved(buttons, point);
    const QRect oldBand = layout_.BandRect();
    switch (layout_.Move(point, buttons.testFlag(Qt::LeftButton))) {
        case GridMove::StartDrag:
            StartDrag();
            break;
        case GridMove::BandMoved:
            UpdateBand(oldBand);
            // Both the old and the new band are repainted, so the earlier dotted outline is
            // erased.
            UpdateBand(layout_.BandRect());
            break;
        case GridMove::Nothing:
            break;
    }
}

void IconGridView::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& point) {
    emit mouseReleased(button, modifiers, point);
    // The band is erased before the release ends it.
    if (layout_.BandActive()) UpdateBand(layout_.BandRect());
    const GridRelease release = layout_.Release(point, modifiers, editIndex_, Repainter());
    // A finished drag changes neither the focus nor the edit.
    if (release.endedDrag) return;
    setFocus();
    // A release beside the items sends no selectionChanged.
    if (release.item < 0) return;
    if (release.rename)
        BeginEdit(release.item, false);
    else
        HideEdit();
    // Clicking anywhere else commits a rename in progress.
    if (!edit_->isVisible()) {
        // EndEdit returns early when no valid item is edited, so editIndex_ is also cleared here.
        EndEdit();
        editIndex_ = -1;
    }
    emit selectionChanged();
}

// One extra pixel on each side covers the edges of the dotted pen.
void IconGridView::UpdateBand(const QRect& band) { update(band.adjusted(-1, -1, 1, 1)); }

// --- Renaming ----------------------------------------------------------------------

void IconGridView::BeginEdit(int index, bool repaint) {
    if (!source_ || index < 0 || index >= source_->Count()) return;
    editIndex_ = index;
    // The box is placed during the next paint, from the box that DrawItem returns.
    edit_->setText(NameToText(source_->Names(index)));
    edit_->selectAll();
    edit_->show();
    if (repaint) InvalidateItem(index);
}

void IconGridView::EndEdit() {
    if (!source_ || editIndex_ < 0 || editIndex_ >= source_->Count()) return;
    const int index = editIndex_;
    // Cleared before the cell repaints, so the cell draws its caption again.
    editIndex_ = -1;
    const QString text = edit_->text();
    // Only a changed name is written, so an unchanged rename does not mark the icon modified.
    if (text != NameToText(source_->Names(index))) source_->SetNames(index, TextToName(text));
    // Repainting the cell also takes the box away.
    InvalidateItem(index);
}

bool IconGridView::IsEditing() const { return edit_->isVisible(); }

void IconGridView::HideEdit() {
    if (!edit_->isVisible()) return;
    const bool hadFocus = edit_->hasFocus();
    edit_->hide();
    // The grid takes the focus back only if the box held it.
    if (hadFocus) setFocus();
}

void IconGridView::CancelEdit() {
    const int index = editIndex_;
    HideEdit();
    editIndex_ = -1;
    // Index -1, meaning nothing was edited, and items above the top are not repainted.
    if (index >= layout_.TopIndex()) InvalidateItem(index);
}

// Enter commits, Escape drops the rename; neither reaches the window.
bool IconGridView::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the line edit are filtered.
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

void IconGridView::StartDrag() {
    if (!source_) return;
    // The drag deletes its mime data when done, and QPointer then turns null, so DragFinished is
    // called only while the data still exists.
    QPointer<IconDragMimeData> dragData = new IconDragMimeData(source_);
    // exec blocks while the drag runs; the flag tells dragMoveEvent that this drag is ours.
    dragRunning_ = true;
    const bool accepted = RunDrag(dragData);
    dragRunning_ = false;
    if (dragData) dragData->DragFinished(accepted);
}

bool IconGridView::RunDrag(IconDragMimeData* dragData) {
    auto* drag = new QDrag(this);  // Qt deletes it, and data with it, when the target is done
    drag->setMimeData(dragData);
    // Any action other than IgnoreAction counts as accepted.
    return drag->exec(Qt::CopyAction) != Qt::IgnoreAction;
}

// --- Files dropped on the grid -----------------------------------------------------

void IconGridView::dragEnterEvent(QDragEnterEvent* event) {
    // Only data carrying URLs from another source is accepted.
    dropAccepted_ = event->mimeData()->hasUrls();
    if (dropAccepted_ && event->source() != this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void IconGridView::dragMoveEvent(QDragMoveEvent* event) {
    // Our own drag coming back over the grid is not a drop of files.
    if (!dropAccepted_ || dragRunning_ || event->source() == this)
        event->ignore();
    else
        event->acceptProposedAction();
}

// Leaving the grid cancels any drop in progress.
void IconGridView::dragLeaveEvent(QDragLeaveEvent*) { dropAccepted_ = false; }

void IconGridView::dropEvent(QDropEvent* event) {
    if (event->source() == this || !dropAccepted_) {
        event->ignore();
        return;
    }
    dropAccepted_ = false;
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files.append(url.toLocalFile());
    // The drop is accepted even when no local file remains, but nothing is sent then.
    event->acceptProposedAction();
    if (!files.isEmpty()) emit filesDropped(files);
}

}  // namespace tavrin
