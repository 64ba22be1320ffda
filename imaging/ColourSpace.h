#pragma once
// CIELAB colours from sRGB, for comparing colours roughly as the eye does:
// a distance of 1 is about the smallest difference one sees.

#include <array>

namespace tavrin {

// sRGB's transfer curve undone for each 8-bit level: linear light 0..1.
const std::array<float, 256>& LinearOfSrgb();

struct LabColour {
    float lightness = 0;  // 0 black to 100 white
    float a = 0;          // green (negative) to red (positive)
    float b = 0;          // blue (negative) to yellow (positive)
};

// red, green and blue from 0 to 255, sRGB with the D65 white.
LabColour LabOf(float red, float green, float blue);

}  // namespace tavrin
