#include "ColourSpace.h"

#include <array>
#include <cmath>

namespace tavrin {

namespace {

// Linear light of an 8-bit level or of an average between levels (every
// pixel of every fingerprint goes through it).
float Linear(float value) {
    const std::array<float, 256>& table = LinearOfSrgb();
    // Averages fall between the table's steps: interpolate.
    const float clamped = value < 0 ? 0 : (value > 255 ? 255 : value);
    const auto low = static_cast<size_t>(clamped);
    if (low >= 255) return table[255];
    const float part = clamped - static_cast<float>(low);
    return table[low] + (table[low + 1] - table[low]) * part;
}

float LabCurve(float t) {
    constexpr float kEdge = 216.0F / 24389.0F;
    return t > kEdge ? std::cbrt(t) : (t * 24389.0F / 27.0F + 16.0F) / 116.0F;
}

}  // namespace

const std::array<float, 256>& LinearOfSrgb() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> values{};
        for (size_t i = 0; i < values.size(); ++i) {
            const double c = static_cast<double>(i) / 255.0;
            values[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return values;
    }();
    return table;
}

LabColour LabOf(float red, float green, float blue) {
    const float r = Linear(red);
    const float g = Linear(green);
    const float b = Linear(blue);
    // To XYZ, each relative to the D65 white.
    const float x = (0.4124F * r + 0.3576F * g + 0.1805F * b) / 0.95047F;
    const float y = 0.2126F * r + 0.7152F * g + 0.0722F * b;
    const float z = (0.0193F * r + 0.1192F * g + 0.9505F * b) / 1.08883F;
    const float fx = LabCurve(x);
    const float fy = LabCurve(y);
    const float fz = LabCurve(z);
    return {116.0F * fy - 16.0F, 500.0F * (fx - fy), 200.0F * (fy - fz)};
}

}  // namespace tavrin
