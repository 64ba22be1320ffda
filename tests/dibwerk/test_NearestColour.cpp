// The grid-accelerated nearest-colour lookup gives exactly what a plain
// search over the whole table gives, ties included.

#include "dibwerk/NearestColour.h"
#include "platform/StandardPalette.h"

#include <gtest/gtest.h>

#include <random>

namespace tavrin {

TEST(NearestColour, AgreesWithAFullSearch) {
    std::mt19937 random(4);
    const auto anyColour = [&] { return qRgb(random() % 256, random() % 256, random() % 256); };
    QList<QRgb> randomTable;
    for (int i = 0; i < 256; ++i) randomTable.append(anyColour());
    QList<QRgb> withTies = {qRgb(10, 10, 10), qRgb(200, 0, 0), qRgb(10, 10, 10), qRgb(0, 0, 0), qRgb(20, 20, 20)};

    const struct {
        const char* name;
        QList<QRgb> table;
    } tables[] = {
        {"halftone", palette::Halftone256()},
        {"standard 16", palette::Standard16()},
        {"black and white", palette::Monochrome()},
        {"random 256", randomTable},
        {"repeated entries and midpoint ties", withTies},
    };
    std::vector<QRgb> colours;
    for (int i = 0; i < 20000; ++i) colours.push_back(anyColour());
    for (int v = 0; v < 256; v += 15) colours.push_back(qRgb(v, 255 - v, v / 2));
    colours.push_back(qRgb(15, 15, 15));  // as near entry 0 (10,10,10) as entry 4 (20,20,20)
    colours.push_back(qRgb(5, 5, 5));     // as near entry 0 (10,10,10) as entry 3 (0,0,0)
    for (const auto& t : tables) {
        SCOPED_TRACE(t.name);
        const dibwerk::NearestColour nearest(t.table);
        for (QRgb c : colours) ASSERT_EQ(nearest.IndexOf(c), palette::NearestIndex(t.table, c)) << std::hex << c;
    }
}

}  // namespace tavrin
