#pragma once
// TForm2: the overlay on which the user drags a rectangle.

#include "CaptureOverlay.h"

class TForm2 : public TCaptureOverlay {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    bool Selecting = false;
    // The press point is Left/Top, the release point Right/Bottom.
    TCaptureRect Selection;

protected:
    void PaintMarks(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
