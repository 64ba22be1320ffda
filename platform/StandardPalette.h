#pragma once
// The colour tables the platform layer uses for low colour depths.
//
// Standard16: the 16-colour VGA palette in Windows order.
// Halftone256: the 16 standard colours, then the 6 x 6 x 6 colour cube
// (levels 0, 51, 102, 153, 204, 255; red slowest), then 24 greys from 8 to
// 238 in steps of 10. Nearest-colour matching over it gives a fair result
// for any picture.

#include <QColor>
#include <QList>

#include <array>
#include <cstdint>

namespace tavrin {

namespace palette {

inline constexpr std::array<QRgb, 16> kStandard16 = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

QList<QRgb> Standard16();
QList<QRgb> Halftone256();
QList<QRgb> Monochrome();  // black, white

// Index of the entry nearest to colour (squared RGB distance; the lowest
// index wins a tie).
int NearestIndex(const QList<QRgb>& table, QRgb colour);

}  // namespace palette

}  // namespace tavrin
