#pragma once

#include <QRect>

namespace tavrin {

// The in-place rename box of the grid. A cell that is being renamed asks
// for it to be shown over its caption; the grid places it after painting.
class RenameBox {
public:
    virtual ~RenameBox() = default;
    virtual void ShowAt(const QRect& rect) = 0;
};

}  // namespace tavrin
