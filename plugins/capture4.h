#pragma once
// TForm4: the overlay on which the user places an icon-sized square. The
// square follows the pointer (its top-left corner) once the frozen screen
// has been painted; releasing a button takes it.

#include "CaptureOverlay.h"

class TForm4 : public TCaptureOverlay {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    int IconWidth = 32;
    int IconHeight = 32;
    bool RectShown = false;
    // Empty until the pointer has moved over the painted overlay.
    TCaptureRect Selection;
    bool Painted = false;

protected:
    void PaintMarks(QPainter& painter) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
