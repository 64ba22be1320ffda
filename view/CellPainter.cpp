/*
 * Draws one grid cell. DrawItem asks CellSlots which pages the model's view mode wants and where
 * they go. It draws each page with DrawPage, which chooses a page through PickPage and takes its
 * pixels from the picture cache. It then adds a one-pixel rule and the caption, which comes from
 * the caption cache. DecodeAhead runs the same CellSlots and PickPage, so the pictures it asks the
 * worker for are the ones DrawPage will later look up.
 */
#include "CellPainter.h"

#include "platform/IconNameEncoding.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace tavrin {

// An index outside the model draws nothing and returns empty. Otherwise the rule sits 24 pixels
// above the cell's bottom and the caption 22 above it, both indented 5 pixels.
std::optional<QRect> CellPainter::DrawItem(QPainter& painter, const IconGridModel& model, int index, int left, int top,
                                           bool editing) {
    if (index < 0 || index >= model.Count()) return std::nullopt;
    const Icon& icon = model.Icons(index);
    const ItemMetrics m = model.GetItemMetrics(index);
    for (const PageSlot& s : CellSlots(model, index, m, left, top))
        DrawPage(painter, icon, s.fallback, s.width, s.height, s.bitCount, s.left, s.top);
    // The rule under the image stops one pixel short of its end point.
    painter.fillRect(QRect(left + 5, top + m.cellHeight - 24, m.cellWidth - 10, 1), Qt::black);
    // Empty unless editing; while editing it is the rectangle inside the rename box's outline.
    return DrawCaption(painter, model, index, left + 5, top + m.cellHeight - 22, m.cellWidth, model.Selected(index),
                       editing);
}

std::vector<CellPainter::PageSlot> CellPainter::CellSlots(const IconGridModel& model, int index, const ItemMetrics& m,
                                                          int left, int top) {
    const int cw = m.cellWidth;
    const int imageTop = top + 2;
    // Desktop asks for one 32x32 8-bit page with fallback, so with cw 60 it sits at left + 14.
    // Windows gives a 16 and a 32 slot; with cw 70 they land at left + 10 and left + 31. Specific
    // has no fallback, so an icon lacking the model's format shows the sky-blue rectangle. Any
    // other mode gives no slots, and only the rule and caption are drawn.
    switch (model.ViewMode()) {
        case ViewMode::Desktop:
            return {{true, 32, 32, 8, left + (cw - 32) / 2, imageTop}};
        case ViewMode::Windows:
            // The pair is centred as if it were 50 wide.
            return {{true, 16, 16, 8, left + (cw - 50) / 2, imageTop},
                    {true, 32, 32, 8, left + (cw - 50) / 2 + 16 + 5, imageTop}};
        case ViewMode::Specific:
            return {{false, model.FormatWidth(), model.FormatHeight(), model.FormatBitCount(),
                     left + (cw - model.FormatWidth()) / 2, imageTop}};
        case ViewMode::Raw:
            break;
        default:
            return {};
    }
    // Raw: every page at its own size, from the lowest to the tallest, left
    // to right; equal heights keep page order. imageWidth is the width of
    // them all with their gaps.
    const Icon& icon = model.Icons(index);
    std::vector<PageHeader> headers;
    for (int p = 0; p < icon.PageCount(); ++p) headers.push_back(icon.PageFormat(static_cast<uint16_t>(p)));
    std::vector<int> order(headers.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return headers[static_cast<size_t>(a)].ImageHeight() < headers[static_cast<size_t>(b)].ImageHeight();
    });
    std::vector<PageSlot> placed;
    // x sums every width and gap in 64 bits; each slot's left is narrowed to int. Example: pages
    // 32x32 then 16x16 go out as 16 at x, then 32 at x + 21.
    int64_t x = left + (cw - m.imageWidth) / 2;
    for (int p : order) {
        const PageHeader& h = headers[static_cast<size_t>(p)];
        // The width goes through ClampImageSide, while the height is the header's ImageHeight.
        const int pageWidth = ClampImageSide(h.biWidth);
        placed.push_back({false, pageWidth, h.ImageHeight(), h.biBitCount, static_cast<int>(x), imageTop});
        x += pageWidth + 5;
    }
    return placed;
}

// A page of the slot's format must match its width and bit count, with biHeight equal to twice the
// slot height (doubled in 64 bits). Either way the page drawn is NearestPage's choice. It is shown
// at its own size when such a format exists or when that page is exactly the slot size; otherwise
// it is stretched.
std::optional<CellPainter::PagePick> CellPainter::PickPage(const Icon& icon, const PageSlot& slot) {
    if (icon.PageCount() == 0) return std::nullopt;
    bool hasFormat = false;
    for (int p = 0; p < icon.PageCount() && !hasFormat; ++p) {
        const PageHeader h = icon.PageFormat(static_cast<uint16_t>(p));
        hasFormat =
            h.biWidth == slot.width && int64_t(h.biHeight) == 2 * int64_t(slot.height) && h.biBitCount == slot.bitCount;
    }
    // Example: a 32x32 8-bit slot on an icon with only 32x32 4-bit and 16x16 8-bit pages finds no
    // format. Without fallback it shows nothing; with fallback it takes the nearest page.
    if (!hasFormat && !slot.fallback) return std::nullopt;
    const auto nearest =
        static_cast<uint16_t>(icon.NearestPage(static_cast<uint16_t>(slot.width), static_cast<uint16_t>(slot.height)));
    return PagePick{nearest, hasFormat || icon.PageFormat(nearest).IsExactly(slot.width, slot.height)};
}

void CellPainter::DrawPage(QPainter& painter, const Icon& icon, bool fallback, int width, int height, int bitCount,
                           int left, int top) {
    // An icon with no pages leaves the slot untouched, not even sky blue.
    if (icon.PageCount() == 0) return;
    const std::optional<PagePick> pick = PickPage(icon, {fallback, width, height, bitCount, left, top});
    if (!pick) {
        painter.fillRect(QRect(left, top, width, height), kNoPageColor);
        return;
    }
    // The picture is made for the painter's device pixel ratio (1.0 with no device) and drawn at
    // (left, top) without further scaling.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QImage picture = pick->natural ? pictures_.Natural(icon, pick->page, dpr)
                                         : pictures_.Stretched(icon, pick->page, width, height, dpr);
    if (!picture.isNull()) painter.drawImage(QPoint(left, top), picture);
}

// Slots are built at (0, 0) because only their sizes matter to PickPage. A natural pick is wanted
// as 0 x 0, like Natural, and a stretched one at the slot size, like Stretched. Indices outside
// the model are skipped, and the request list keeps their order.
void CellPainter::DecodeAhead(const IconGridModel& model, const std::vector<int>& indices, qreal dpr) {
    std::vector<PictureCache::Wanted> wanted;
    for (int index : indices) {
        if (index < 0 || index >= model.Count()) continue;
        const Icon& icon = model.Icons(index);
        for (const PageSlot& s : CellSlots(model, index, model.GetItemMetrics(index), 0, 0)) {
            const std::optional<PagePick> pick = PickPage(icon, s);
            if (!pick) continue;
            wanted.push_back(pick->natural ? PictureCache::Wanted{&icon, pick->page, 0, 0}
                                           : PictureCache::Wanted{&icon, pick->page, s.width, s.height});
        }
    }
    pictures_.DecodeAhead(wanted, dpr);
}

std::optional<QRect> CellPainter::DrawCaption(QPainter& painter, const IconGridModel& model, int index, int x, int y,
                                              int cellWidth, bool selected, bool editing) {
    // save and restore keep the caller's pen and brush. Example: cellWidth 80 at x gives an
    // outline from x to x + 70 and a returned box of 68 x 18 at (x + 1, y + 1).
    if (editing) {
        painter.save();
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(x, y, cellWidth - 11, 19));  // outline of (x, y)-(x + CW - 10, y + 20)
        painter.restore();
        return QRect(x + 1, y + 1, cellWidth - 12, 18);
    }
    // The caption is centred in CW - 10 pixels and ends in an ellipsis when
    // it does not fit.
    const int space = cellWidth - 10;
    // A selected caption uses the palette highlight with white text; otherwise the model's
    // colours.
    const QColor brush = selected ? QGuiApplication::palette().color(QPalette::Highlight) : model.BackColor();
    const QColor pen = selected ? QColor(Qt::white) : model.TextColor();
    const QImage caption =
        captions_.Caption(NameToText(model.Names(index)), space, brush, pen, painter.font(), painter.device());
    // Centring uses the caption's size in logical pixels, so it holds at any pixel ratio. With
    // space 70 and a 40-wide caption it starts at x + 15; a cut caption is exactly space wide and
    // starts at x.
    const int width = static_cast<int>(std::lround(caption.deviceIndependentSize().width()));
    painter.drawImage(QPoint(x + (space - width) / 2, y), caption);
    return std::nullopt;
}

}  // namespace tavrin
