/*
 * Converts 0-255 RGB channels to HSL with the usual max/min formulas, scaling and rounding only at
 * the end.
 */
#include "Hsl.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

Hsl RgbToHsl(int red, int green, int blue) {
    const double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = (max + min) / 2;
    double h = 0, s = 0;
    if (max != min) {
        const double d = max - min;
        s = l < 0.5 ? d / (max + min) : d / (2 - max - min);
        if (r == max)
            h = (g - b) / d;
        else if (g == max)
            h = 2 + (b - r) / d;
        else
            h = 4 + (r - g) / d;
        h /= 6;
        // A red maximum with blue above green gives a negative hue, wrapped into 0 to 1.
        if (h < 0) h += 1;
    }
    // nearbyint rounds half to even under the default rounding mode.
    auto round = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    return {round(h * 360), round(s * 100), round(l * 100)};
}

}  // namespace tavrin
