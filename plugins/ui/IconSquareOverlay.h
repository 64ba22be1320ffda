#pragma once
// IconSquareOverlay: the overlay on which the user places an icon-sized square. The
// square follows the pointer (its top-left corner) once the frozen screen
// has been painted; releasing a button takes it.

#include "CaptureOverlay.h"

namespace tavrin {

class IconSquareOverlay : public CaptureOverlay {
    Q_OBJECT
public:
    explicit IconSquareOverlay(QWidget* parent = nullptr);

    int IconWidth = 32;
    int IconHeight = 32;
    bool RectShown = false;
    // Empty until the pointer has moved over the painted overlay.
    CaptureRect Selection;
    bool Painted = false;

protected:
    void PaintMarks(QPainter& painter) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace tavrin
