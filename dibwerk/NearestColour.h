#pragma once
// Maps colours to the nearest entry of a colour table of up to 256 entries:
// squared RGB distance, the lowest index winning a tie (as
// palette::NearestIndex does). Each cell of a coarse grid over the RGB cube
// keeps only the entries that can be nearest to some colour in the cell, so
// a lookup compares a handful of entries instead of the whole table.

#include <QColor>
#include <QList>

#include <array>
#include <cstdint>
#include <vector>

namespace tavrin::dibwerk {

class NearestColour {
public:
    explicit NearestColour(const QList<QRgb>& table);
    uint8_t IndexOf(QRgb colour) const;

private:
    static constexpr int kCellShift = 5;  // cells of 32 x 32 x 32 colours
    static constexpr int kCellsPerAxis = 256 >> kCellShift;

    QList<QRgb> table_;
    std::array<std::vector<uint8_t>, kCellsPerAxis * kCellsPerAxis * kCellsPerAxis> candidates_;
};

}  // namespace tavrin::dibwerk
