/*
 * Builds the fixed colour tables as lists and finds the nearest table entry to a colour.
 */
#include "StandardPalette.h"

namespace tavrin {

namespace palette {

QList<QRgb> Standard16() { return QList<QRgb>(kStandard16.begin(), kStandard16.end()); }

QList<QRgb> Halftone256() {
    QList<QRgb> table = Standard16();
    // The 16 standard colours, the 216-colour cube and 24 greys give 256 entries; the last grey is
    // 8 + 23 x 10 = 238.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) table.append(qRgb(r * 51, g * 51, b * 51));
    for (int i = 0; i < 24; ++i) table.append(qRgb(8 + i * 10, 8 + i * 10, 8 + i * 10));
    return table;
}

QList<QRgb> Monochrome() { return {0xFF000000, 0xFFFFFFFF}; }

// Alpha is ignored, and an empty table returns 0; the strict comparison keeps the first of equally
// near entries.
int NearestIndex(const QList<QRgb>& table, QRgb colour) {
    int best = 0;
    int bestDistance = INT32_MAX;
    for (int i = 0; i < table.size(); ++i) {
        const int dr = qRed(table[i]) - qRed(colour);
        const int dg = qGreen(table[i]) - qGreen(colour);
        const int db = qBlue(table[i]) - qBlue(colour);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace palette

}  // namespace tavrin
