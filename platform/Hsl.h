#pragma once
// A colour as hue, saturation and lightness.

namespace tavrin {

struct Hsl {
    int hue = 0;
    int saturation = 0;
    int lightness = 0;
};

// Hue 0-360, saturation and lightness 0-100, each rounded half to even.
Hsl RgbToHsl(int red, int green, int blue);

}  // namespace tavrin
