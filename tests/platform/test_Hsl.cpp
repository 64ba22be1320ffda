/*
 * Checks RgbToHsl's whole-number hue in degrees and saturation and lightness in percent against a
 * table of primaries, greys, black, white and one mid-tone.
 */
#include "platform/Hsl.h"

#include <gtest/gtest.h>

namespace tavrin {

TEST(Hsl, FromRgb) {
    struct Case {
        int r, g, b, h, s, l;
    } cases[] = {
        {255, 0, 0, 0, 100, 50}, {0, 0, 255, 240, 100, 50},  {0, 255, 0, 120, 100, 50},   {128, 128, 128, 0, 0, 50},
        {0, 0, 0, 0, 0, 0},      {255, 255, 255, 0, 0, 100}, {255, 0, 255, 300, 100, 50}, {166, 202, 240, 211, 71, 80},
    };
    // Example: for (166,202,240) the max is 240 and the min is 166, so lightness is
    // (240+166)/2/255, about 79.6%, which rounds to 80.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.r << "," << c.g << "," << c.b);
        const Hsl hsl = RgbToHsl(c.r, c.g, c.b);
        EXPECT_EQ(hsl.hue, c.h);
        EXPECT_EQ(hsl.saturation, c.s);
        EXPECT_EQ(hsl.lightness, c.l);
    }
}

}  // namespace tavrin
