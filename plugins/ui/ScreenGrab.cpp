#include "ScreenGrab.h"

#include "X11Windows.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace tavrin {

QSize ScreenPixelSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

bool ScreenCopyAllowed() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

Bitmap CaptureScreenRect(const CaptureRect& rect) {
    Bitmap bitmap;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || !IsValidSelection(rect)) return bitmap;
    // Only the part on the screen is grabbed; what lies beyond stays black,
    // so the bitmap always has the rectangle's size.
    const QRect wanted = rect.ToQRect();
    const QRect onScreen = wanted & QRect(QPoint(0, 0), screen->geometry().size());
    QImage image(wanted.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    if (!onScreen.isEmpty()) {
        const QImage grabbed =
            screen->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height()).toImage();
        if (grabbed.isNull()) return bitmap;  // the desktop does not hand out its pixels
        QPainter painter(&image);
        painter.drawImage(onScreen.topLeft() - wanted.topLeft(), grabbed);
    }
    bitmap.Assign(image);
    return bitmap;
}

Bitmap CaptureScreen() {
    const QSize size = ScreenPixelSize();
    return CaptureScreenRect({0, 0, size.width(), size.height()});
}

Bitmap CaptureWindow(WindowId window) {
    std::optional<CaptureRect> rect = X11WindowRect(window);
    if (!rect) return Bitmap();
    // The window tree counts from the desktop's origin, the grab from the screen's.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QPoint origin = screen->geometry().topLeft();
        *rect = {rect->Left - origin.x(), rect->Top - origin.y(), rect->Right - origin.x(), rect->Bottom - origin.y()};
    }
    return CaptureScreenRect(*rect);
}

}  // namespace tavrin
