/*
 * For each of 512 cells of 32 x 32 x 32 colours, builds the list of table entries that can be
 * nearest to some colour in that cell. Lookups then compare only the entries listed for the
 * colour's cell. The table is copied and cut to 256 entries so that indices fit uint8_t. An empty
 * table leaves every list empty, and every lookup returns 0.
 */
#include "NearestColour.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace tavrin::dibwerk {

namespace {

int Distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    // At most 3 x 255^2 = 195075, well within int.
    return dr * dr + dg * dg + db * db;
}

// Squared distance from value to the nearest and the farthest point of [lo, hi].
int NearSquare(int value, int lo, int hi) {
    const int d = value < lo ? lo - value : (value > hi ? value - hi : 0);
    return d * d;
}
int FarSquare(int value, int lo, int hi) {
    // The farthest point of an interval from any value is one of its two ends.
    const int d = std::max(std::abs(value - lo), std::abs(value - hi));
    return d * d;
}

}  // namespace

NearestColour::NearestColour(const QList<QRgb>& table) : table_(table.mid(0, 256)) {
    const int side = 1 << kCellShift;
    for (int r = 0; r < kCellsPerAxis; ++r)
        for (int g = 0; g < kCellsPerAxis; ++g)
            for (int b = 0; b < kCellsPerAxis; ++b) {
                const int lo[3] = {r * side, g * side, b * side};
                const auto near = [&](QRgb c) {
                    return NearSquare(qRed(c), lo[0], lo[0] + side - 1) +
                           NearSquare(qGreen(c), lo[1], lo[1] + side - 1) +
                           NearSquare(qBlue(c), lo[2], lo[2] + side - 1);
                };
                const auto far = [&](QRgb c) {
                    return FarSquare(qRed(c), lo[0], lo[0] + side - 1) + FarSquare(qGreen(c), lo[1], lo[1] + side - 1) +
                           FarSquare(qBlue(c), lo[2], lo[2] + side - 1);
                };
                // No colour of the cell is farther than bound from its nearest
                // entry, so an entry nearer than bound to no colour of the cell
                // can never win (nor tie) there.
                int bound = INT_MAX;
                // bound is the smallest, over all entries, of an entry's distance to the cell's
                // farthest colour.
                for (QRgb c : table_) bound = std::min(bound, far(c));
                auto& list =
                    candidates_[(static_cast<size_t>(r) * kCellsPerAxis + static_cast<size_t>(g)) * kCellsPerAxis +
                                static_cast<size_t>(b)];
                // Entries are pushed in ascending index order. IndexOf's strict comparison relies
                // on this to let the lowest index win a tie.
                for (int i = 0; i < table_.size(); ++i)
                    if (near(table_[i]) <= bound) list.push_back(static_cast<uint8_t>(i));
            }
}

uint8_t NearestColour::IndexOf(QRgb colour) const {
    // Example: (200, 40, 100) has cell coordinates 6, 1 and 3, so it lies in cell (6 x 8 + 1) x 8
    // + 3 = 395.
    const int cell = ((qRed(colour) >> kCellShift) * kCellsPerAxis + (qGreen(colour) >> kCellShift)) * kCellsPerAxis +
                     (qBlue(colour) >> kCellShift);
    uint8_t best = 0;
    int bestDistance = INT_MAX;
    for (uint8_t i : candidates_[static_cast<size_t>(cell)]) {
        const int d = Distance(colour, table_[i]);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace tavrin::dibwerk
