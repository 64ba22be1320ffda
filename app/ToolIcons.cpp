#include "ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace tavrin {

namespace {

// A picture drawn on a 32 x 32 grid at each size the tool bar and menus use.
QIcon Drawn(const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    for (int size : {16, 22, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 32.0, size / 32.0);
        draw(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A closed outline through points, in order.
QPainterPath Outline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

}  // namespace

QIcon ExtractIconsPicture() {
    return Drawn([](QPainter& p) {
        // The file, its corner folded.
        const QPainterPath page = Outline({{4, 2}, {17, 2}, {23, 8}, {23, 24}, {4, 24}});
        p.setPen(QPen(QColor(90, 90, 90), 1.5));
        p.setBrush(Qt::white);
        p.drawPath(page);
        // The icon taken out of it, and the arrow it came along.
        p.setPen(QPen(QColor(30, 100, 200), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 9), QPointF(17, 17));
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(QColor(240, 170, 30));
        p.drawRoundedRect(QRectF(15, 15, 15, 15), 3, 3);
        p.setBrush(QColor(200, 40, 40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(19, 19, 7, 7));
    });
}

QIcon ImagesPicture() {
    return Drawn([](QPainter& p) {
        p.setPen(QPen(QColor(90, 90, 90), 1.5));
        p.setBrush(QColor(150, 205, 250));
        p.drawRect(QRectF(2, 5, 28, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 210, 40));
        p.drawEllipse(QRectF(20, 8, 7, 7));
        const QPainterPath hills = Outline({{3, 26}, {11, 14}, {17, 21}, {21, 17}, {29, 26}});
        p.setBrush(QColor(60, 150, 60));
        p.drawPath(hills);
    });
}

}  // namespace tavrin
