#pragma once
// AreaOverlay: the overlay on which the user drags a rectangle.

#include "CaptureOverlay.h"

namespace tavrin {

class AreaOverlay : public CaptureOverlay {
    Q_OBJECT
public:
    explicit AreaOverlay(QWidget* parent = nullptr);

    bool Selecting = false;
    // The press point is Left/Top, the release point Right/Bottom.
    CaptureRect Selection;

protected:
    void PaintMarks(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tavrin
