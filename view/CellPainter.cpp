#include "CellPainter.h"

#include "platform/Canvas.h"
#include "platform/IconNameEncoding.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace tavrin {

std::optional<QRect> CellPainter::DrawItem(Canvas& canvas, const IconGridModel& model, int index, int left, int top,
                                           bool editing) {
    if (index < 0 || index >= model.Count()) return std::nullopt;
    const Icon& icon = model.Icons(index);
    const ItemMetrics m = model.GetItemMetrics(index);
    const int cw = m.cellWidth;
    const int ch = m.cellHeight;
    const int imageTop = top + 2;
    switch (model.ViewMode()) {
        case kModeDesktop: DrawPage(canvas, icon, true, 32, 32, 8, left + (cw - 32) / 2, imageTop); break;
        case kModeWindows:
            // The pair is centred as if it were 50 wide.
            DrawPage(canvas, icon, true, 16, 16, 8, left + (cw - 50) / 2, imageTop);
            DrawPage(canvas, icon, true, 32, 32, 8, left + (cw - 50) / 2 + 16 + 5, imageTop);
            break;
        case kModeSpecific:
            DrawPage(canvas, icon, false, model.FormatWidth(), model.FormatHeight(), model.FormatBitCount(),
                     left + (cw - model.FormatWidth()) / 2, imageTop);
            break;
        case kModeRaw: DrawRawPages(canvas, icon, left, imageTop, cw, m.imageWidth); break;
        default: break;
    }
    // The rule under the image stops one pixel short of its end point.
    canvas.Painter().fillRect(QRect(left + 5, top + ch - 24, cw - 10, 1), Qt::black);
    return DrawCaption(canvas, model, index, left + 5, top + ch - 22, cw, model.Selected(index), editing);
}

// Pages from the lowest to the tallest, left to right; equal heights keep
// page order. imageWidth is the width of them all with their gaps.
void CellPainter::DrawRawPages(Canvas& canvas, const Icon& icon, int left, int top, int cellWidth, int imageWidth) {
    std::vector<PageHeader> headers;
    for (int p = 0; p < icon.PageCount(); ++p) headers.push_back(icon.PageFormat(static_cast<uint16_t>(p)));
    std::vector<int> order(headers.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return headers[static_cast<size_t>(a)].ImageHeight() < headers[static_cast<size_t>(b)].ImageHeight();
    });
    int64_t x = left + (cellWidth - imageWidth) / 2;
    for (int p : order) {
        const PageHeader& h = headers[static_cast<size_t>(p)];
        const int pageWidth = ClampImageSide(h.biWidth);
        DrawPage(canvas, icon, false, pageWidth, h.ImageHeight(), h.biBitCount, static_cast<int>(x), top);
        x += pageWidth + 5;
    }
}

void CellPainter::DrawPage(Canvas& canvas, const Icon& icon, bool fallback, int width, int height, int bitCount,
                           int left, int top) {
    if (icon.PageCount() == 0) return;
    bool hasFormat = false;
    for (int p = 0; p < icon.PageCount() && !hasFormat; ++p) {
        const PageHeader h = icon.PageFormat(static_cast<uint16_t>(p));
        hasFormat = h.biWidth == width && int64_t(h.biHeight) == 2 * int64_t(height) && h.biBitCount == bitCount;
    }
    QPainter& painter = canvas.Painter();
    if (!hasFormat && !fallback) {
        painter.fillRect(QRect(left, top, width, height), kNoPageColor);
        return;
    }
    const auto nearest =
        static_cast<uint16_t>(icon.NearestPage(static_cast<uint16_t>(width), static_cast<uint16_t>(height)));
    const PageHeader h = icon.PageFormat(nearest);
    const bool ownSize = h.IsExactly(width, height);
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QImage picture = hasFormat || ownSize ? pictures_.Natural(icon, nearest, dpr)
                                                : pictures_.Stretched(icon, nearest, width, height, dpr);
    if (!picture.isNull()) painter.drawImage(QPoint(left, top), picture);
}

std::optional<QRect> CellPainter::DrawCaption(Canvas& canvas, const IconGridModel& model, int index, int x, int y,
                                              int cellWidth, bool selected, bool editing) {
    QPainter& painter = canvas.Painter();
    if (editing) {
        painter.save();
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(x, y, cellWidth - 11, 19));  // outline of (x, y)-(x + CW - 10, y + 20)
        painter.restore();
        return QRect(x + 1, y + 1, cellWidth - 12, 18);
    }
    // The caption is centred in CW - 10 pixels, cut when it does not fit.
    const int space = cellWidth - 10;
    const QColor brush = selected ? QGuiApplication::palette().color(QPalette::Highlight) : model.BackColor();
    const QColor pen = selected ? QColor(Qt::white) : model.TextColor();
    const QImage caption =
        captions_.Caption(NameToText(model.Names(index)), space, brush, pen, painter.font(), painter.device());
    const int width = static_cast<int>(std::lround(caption.deviceIndependentSize().width()));
    painter.drawImage(QPoint(x + (space - width) / 2, y), caption);
    return std::nullopt;
}

}  // namespace tavrin
