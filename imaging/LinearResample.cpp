/*
 * Resamples pictures in premultiplied linear light with a separable Lanczos-3 filter. A picture is
 * converted to ARGB32 and turned into a float plane through the LinearOfSrgb table. It then goes
 * through a horizontal Pass and a vertical Pass, each using weights from TapsFor, and comes back
 * through a 4096-step sRGB table. FitIntoSquares sorts sizes from largest down and resamples each
 * from a smaller result already made, when one is large enough, before centring it on a
 * transparent square.
 */
#include "LinearResample.h"

#include "ColourSpace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace tavrin {

namespace {

constexpr double kLobes = 3.0;  // Lanczos-3

double Sinc(double x) {
    // Near zero, sin(px)/px tends to 1; returning 1 directly avoids dividing 0 by 0.
    if (std::abs(x) < 1e-9) return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

double Lanczos(double x) { return std::abs(x) < kLobes ? Sinc(x) * Sinc(x / kLobes) : 0.0; }

// Linear 0..1 back to an sRGB level, through a table of 4096 steps (finer
// than any level step, so rounding decides as the exact curve would).
uint8_t SrgbOfLinear(float linear) {
    // The table is built once, on the first call.
    static const std::array<uint8_t, 4097> table = [] {
        std::array<uint8_t, 4097> values{};
        for (size_t i = 0; i < values.size(); ++i) {
            const double l = static_cast<double>(i) / 4096.0;
            const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
            values[i] = static_cast<uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
        }
        return values;
    }();
    const float clamped = std::clamp(linear, 0.0f, 1.0f);
    // Example: linear 0.5 reads entry 2048.
    return table[static_cast<size_t>(std::lround(clamped * 4096.0f))];
}

// The weights of one output sample: the first input index and a weight
// per input from there, summing to 1.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Taps> TapsFor(int from, int to) {
    // Example with from 32 and to 16: scale is 0.5, stretch 2 and support 6. Output 0 centres on
    // input 0.5, so it takes inputs 0 to 7.
    const double scale = static_cast<double>(to) / from;
    // Shrinking widens the filter to the input's spacing of output samples.
    const double stretch = std::max(1.0, 1.0 / scale);
    const double support = kLobes * stretch;
    std::vector<Taps> all(static_cast<size_t>(to));
    for (int o = 0; o < to; ++o) {
        // Maps the centre of output pixel o into input coordinates.
        const double centre = (o + 0.5) / scale - 0.5;
        // Taps are clamped to the input's edges, so edge samples have fewer of them. The
        // renormalising below restores a sum of 1.
        const int first = std::max(0, static_cast<int>(std::floor(centre - support)));
        const int last = std::min(from - 1, static_cast<int>(std::ceil(centre + support)));
        Taps& taps = all[static_cast<size_t>(o)];
        taps.first = first;
        double sum = 0;
        for (int i = first; i <= last; ++i) {
            const double w = Lanczos((i - centre) / stretch);
            taps.weights.push_back(static_cast<float>(w));
            sum += w;
        }
        // Skipping this when sum is zero avoids dividing by zero.
        if (sum != 0)
            for (float& w : taps.weights) w = static_cast<float>(w / sum);
    }
    return all;
}

// Premultiplied linear RGBA, four floats a pixel.
using Plane = std::vector<float>;

Plane ToLinear(const QImage& picture) {
    const auto& linear = LinearOfSrgb();
    Plane plane(static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.height()) * 4);
    float* out = plane.data();
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // The alpha is straight here; multiplying the colour channels by it premultiplies
            // them.
            const float a = static_cast<float>(qAlpha(row[x])) / 255.0f;
            *out++ = linear[static_cast<size_t>(qRed(row[x]))] * a;
            *out++ = linear[static_cast<size_t>(qGreen(row[x]))] * a;
            *out++ = linear[static_cast<size_t>(qBlue(row[x]))] * a;
            *out++ = a;
        }
    }
    return plane;
}

QImage FromLinear(const Plane& plane, int width, int height) {
    QImage picture(width, height, QImage::Format_ARGB32);
    const float* in = plane.data();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x, in += 4) {
            // The negative Lanczos lobes can push values outside 0..1, so alpha is clamped.
            // SrgbOfLinear clamps the colour channels in the same way.
            const float a = std::clamp(in[3], 0.0f, 1.0f);
            const int alpha = static_cast<int>(std::lround(a * 255.0f));
            // A fully transparent pixel is written as zero, which also avoids dividing the colour
            // by a tiny alpha.
            if (alpha == 0) {
                row[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            // Dividing by alpha turns the premultiplied colour back into straight colour.
            row[x] = qRgba(SrgbOfLinear(in[0] / a), SrgbOfLinear(in[1] / a), SrgbOfLinear(in[2] / a), alpha);
        }
    }
    return picture;
}

// One pass along rows (horizontal) or columns.
Plane Pass(const Plane& in, int width, int height, int newLength, bool horizontal) {
    const std::vector<Taps> taps = TapsFor(horizontal ? width : height, newLength);
    const int outWidth = horizontal ? newLength : width;
    const int outHeight = horizontal ? height : newLength;
    Plane out(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight) * 4);
    // Indexes the input plane with the input width. That width is unchanged in the vertical pass,
    // where width equals outWidth.
    const auto at = [&](int x, int y) { return (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4; };
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            const Taps& t = taps[static_cast<size_t>(horizontal ? x : y)];
            std::array<float, 4> sum{};
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const int i = t.first + static_cast<int>(k);
                const float* p = &in[horizontal ? at(i, y) : at(x, i)];
                for (size_t c = 0; c < 4; ++c) sum[c] += p[c] * t.weights[k];
            }
            float* o = &out[(static_cast<size_t>(y) * static_cast<size_t>(outWidth) + x) * 4];
            for (size_t c = 0; c < 4; ++c) o[c] = sum[c];
        }
    }
    return out;
}

// A picture in premultiplied linear light.
struct LinearPicture {
    Plane plane;
    int width = 0;
    int height = 0;

    static LinearPicture Of(const QImage& picture) {
        const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
        return {ToLinear(source), source.width(), source.height()};
    }
    LinearPicture Resampled(int newWidth, int newHeight) const {
        if (newWidth == width && newHeight == height) return *this;
        // Rows are resampled to the new width first, and the columns of that result then go to the
        // new height.
        Plane rows = Pass(plane, width, height, newWidth, true);
        return {Pass(rows, newWidth, height, newHeight, false), newWidth, newHeight};
    }
    // The picture fitted into a size x size square, aspect kept.
    LinearPicture Fitted(int size) const {
        const int longer = std::max(width, height);
        // The longer side becomes exactly size, and neither side goes below 1. Example: 64 x 32
        // fitted into 16 gives 16 x 8.
        return Resampled(std::max(1, static_cast<int>(std::lround(static_cast<double>(width) * size / longer))),
                         std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * size / longer))));
    }
};

QImage OnSquare(const LinearPicture& fitted, int size) {
    const QImage scaled = FromLinear(fitted.plane, fitted.width, fitted.height);
    if (fitted.width == size && fitted.height == size) return scaled;
    // Copied pixel for pixel: a painter would round straight alpha
    // through premultiplied values.
    QImage square(size, size, QImage::Format_ARGB32);
    square.fill(0);
    // An odd remainder puts the extra pixel on the right or bottom. Example: 16 x 8 on a square of
    // 16 has top at 4.
    const int left = (size - fitted.width) / 2;
    const int top = (size - fitted.height) / 2;
    for (int y = 0; y < fitted.height; ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(scaled.constScanLine(y)), fitted.width,
                    reinterpret_cast<QRgb*>(square.scanLine(top + y)) + left);
    return square;
}

}  // namespace

QImage ResampleLinear(const QImage& picture, int width, int height) {
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    // A picture that already has the requested size comes back converted, without resampling.
    if (source.width() == width && source.height() == height) return source;
    const LinearPicture resampled = LinearPicture::Of(source).Resampled(width, height);
    return FromLinear(resampled.plane, width, height);
}

QImage FitIntoSquare(const QImage& picture, int size) { return FitIntoSquares(picture, {size}).front(); }

std::vector<QImage> FitIntoSquares(const QImage& picture, const std::vector<int>& sizes) {
    const LinearPicture source = LinearPicture::Of(picture);
    std::vector<int> order = sizes;
    // Sorting from largest down lets each smaller size reuse a result already made.
    std::sort(order.rbegin(), order.rend());
    std::vector<std::pair<int, LinearPicture>> made;  // largest first
    for (int size : order) {
        const LinearPicture* from = &source;
        // made is ordered largest first, so the last match is the smallest side that is at least
        // twice size. Example for a 1024 picture with sizes 256, 64, 32, 16: 256 comes from the
        // picture, 64 from 256, 32 from 64 and 16 from 32.
        for (const auto& [side, fitted] : made)
            if (side >= 2 * size) from = &fitted;
        made.emplace_back(size, from->Fitted(size));
    }
    std::vector<QImage> squares;
    // Returns the squares in the caller's order; for a repeated size, the first made entry of that
    // side is used.
    for (int size : sizes)
        for (const auto& [side, fitted] : made)
            if (side == size) {
                squares.push_back(OnSquare(fitted, size));
                break;
            }
    return squares;
}

}  // namespace tavrin
