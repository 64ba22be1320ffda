#include "IconFingerprint.h"

#include "ColourSpace.h"
#include "model/Icon.h"
#include "platform/IconImageDecoder.h"
#include "platform/StandardPalette.h"

#include <QImage>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <vector>

namespace tavrin {

namespace {

constexpr size_t kSide = 32;  // the picture is scaled to kSide x kSide
constexpr int kGrey = 128;    // what transparent parts show
// The hash takes the kFrequencies x kFrequencies lowest frequencies but
// the DC one: higher ones change with a shift of a pixel.
constexpr int kFrequencies = 8;
constexpr int kHashBits = kFrequencies * kFrequencies - 1;

// Pixels at least this opaque (of 255) are what the picture shows.
constexpr int kVisible = 64;

// The square the picture is read from, in source pixels: the visible
// part's bounds, the shorter side widened about its centre. So a picture
// moved by a pixel, or drawn with other margins at another size, reads
// the same.
struct Frame {
    double left = 0;
    double top = 0;
    double side = 0;
};

Frame VisibleFrame(const QImage& premultiplied) {
    int left = premultiplied.width();
    int top = premultiplied.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x) {
            if (qAlpha(line[x]) < kVisible) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {0, 0, static_cast<double>(std::max(premultiplied.width(), premultiplied.height()))};
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    const int side = std::max(width, height);
    return {left - (side - width) / 2.0, top - (side - height) / 2.0, static_cast<double>(side)};
}

// What each of `cells` output cells takes of a line of `length` source
// pixels when the cells cover [start, start + span): source pixel and share
// of the cell (cell c's shares are shares[begin[c]] to shares[begin[c + 1]]);
// what lies outside the line shows the grey.
struct Share {
    int source = 0;
    float weight = 0;
};
struct AreaShares {
    std::vector<Share> shares;
    std::vector<size_t> begin;
    std::vector<float> outside;  // the part of each cell beyond the line
};

AreaShares SharesOf(double start, double span, int length, size_t cells) {
    AreaShares area;
    const double step = span / static_cast<double>(cells);
    for (size_t cell = 0; cell < cells; ++cell) {
        area.begin.push_back(area.shares.size());
        const double from = start + static_cast<double>(cell) * step;
        const double to = from + step;
        double inside = 0;
        for (auto pixel = std::max(0, static_cast<int>(std::floor(from))); pixel < length && pixel < to; ++pixel) {
            const double covered = std::min<double>(to, pixel + 1) - std::max<double>(from, pixel);
            if (covered <= 0) continue;
            area.shares.push_back({pixel, static_cast<float>(covered / step)});
            inside += covered;
        }
        area.outside.push_back(static_cast<float>(std::max(0.0, 1.0 - inside / step)));
    }
    area.begin.push_back(area.shares.size());
    return area;
}

// The nearest of the 16 standard colours to each colour of 5 bits a
// channel, as the pixel's RGB.
QRgb Nearest16(int red, int green, int blue) {
    static const std::vector<QRgb> table = [] {
        std::vector<QRgb> nearest(size_t{1} << 15);
        const QList<QRgb> standard = palette::Standard16();
        for (int i = 0; i < (1 << 15); ++i) {
            const auto level = [](int five) { return (five << 3) | (five >> 2); };
            const QRgb colour = qRgb(level(i >> 10), level((i >> 5) & 31), level(i & 31));
            nearest[static_cast<size_t>(i)] = standard[palette::NearestIndex(standard, colour)];
        }
        return nearest;
    }();
    return table[static_cast<size_t>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3))];
}

// The picture made opaque on the grey, three bytes a pixel, as it is and
// with each pixel taken to the nearest standard colour.
struct OpaquePicture {
    std::vector<uint8_t> own;
    std::vector<uint8_t> standard;
};

OpaquePicture OnGrey(const QImage& premultiplied) {
    const size_t bytes = static_cast<size_t>(premultiplied.width()) * static_cast<size_t>(premultiplied.height()) * 3;
    OpaquePicture opaque{std::vector<uint8_t>(bytes), std::vector<uint8_t>(bytes)};
    uint8_t* own = opaque.own.data();
    uint8_t* standard = opaque.standard.data();
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x, own += 3, standard += 3) {
            const QRgb pixel = line[x];
            // Premultiplied: the grey shows through by what alpha leaves.
            const int grey = (255 - qAlpha(pixel)) * kGrey / 255;
            const int red = std::min(255, qRed(pixel) + grey);
            const int green = std::min(255, qGreen(pixel) + grey);
            const int blue = std::min(255, qBlue(pixel) + grey);
            own[0] = static_cast<uint8_t>(red);
            own[1] = static_cast<uint8_t>(green);
            own[2] = static_cast<uint8_t>(blue);
            const QRgb nearest = Nearest16(red, green, blue);
            standard[0] = static_cast<uint8_t>(qRed(nearest));
            standard[1] = static_cast<uint8_t>(qGreen(nearest));
            standard[2] = static_cast<uint8_t>(qBlue(nearest));
        }
    }
    return opaque;
}

// Red, green and blue planes of cells x cells values from 0 to 255: the
// opaque picture's frame scaled by area.
using Planes = std::array<std::vector<float>, 3>;

Planes Scaled(const std::vector<uint8_t>& opaque, int width, int height, const Frame& frame, size_t cells) {
    const AreaShares across = SharesOf(frame.left, frame.side, width, cells);
    const AreaShares down = SharesOf(frame.top, frame.side, height, cells);
    constexpr auto kGreyValue = static_cast<float>(kGrey);
    // Rows first: every source row shrunk to `cells` values per colour.
    std::vector<float> rows(static_cast<size_t>(height) * cells * 3);
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        const uint8_t* line = &opaque[y * static_cast<size_t>(width) * 3];
        for (size_t cell = 0; cell < cells; ++cell) {
            float sum[3] = {across.outside[cell] * kGreyValue, across.outside[cell] * kGreyValue,
                            across.outside[cell] * kGreyValue};
            for (size_t s = across.begin[cell]; s < across.begin[cell + 1]; ++s) {
                const uint8_t* pixel = line + static_cast<size_t>(across.shares[s].source) * 3;
                const float weight = across.shares[s].weight;
                for (size_t c = 0; c < 3; ++c) sum[c] += static_cast<float>(pixel[c]) * weight;
            }
            for (size_t c = 0; c < 3; ++c) rows[(y * cells + cell) * 3 + c] = sum[c];
        }
    }
    Planes planes;
    for (auto& plane : planes) plane.assign(cells * cells, 0.0F);
    for (size_t cell = 0; cell < cells; ++cell) {
        for (size_t c = 0; c < 3; ++c)
            for (size_t x = 0; x < cells; ++x) planes[c][cell * cells + x] = down.outside[cell] * kGreyValue;
        for (size_t s = down.begin[cell]; s < down.begin[cell + 1]; ++s) {
            const float* row = &rows[static_cast<size_t>(down.shares[s].source) * cells * 3];
            const float weight = down.shares[s].weight;
            for (size_t x = 0; x < cells; ++x)
                for (size_t c = 0; c < 3; ++c) planes[c][cell * cells + x] += row[x * 3 + c] * weight;
        }
    }
    return planes;
}

// cos((2x + 1) u pi / 2 kSide) for the frequencies the hash takes.
const std::array<std::array<float, kSide>, kFrequencies>& Cosines() {
    static const auto table = [] {
        std::array<std::array<float, kSide>, kFrequencies> values{};
        for (size_t u = 0; u < kFrequencies; ++u)
            for (size_t x = 0; x < kSide; ++x)
                values[u][x] = static_cast<float>(
                    std::cos(static_cast<double>((2 * x + 1) * u) * std::numbers::pi / static_cast<double>(2 * kSide)));
        return values;
    }();
    return table;
}

uint64_t ShapeHash(const Planes& small) {
    // Lightness as the eye weighs the three colours.
    std::vector<float> grey(static_cast<size_t>(kSide) * kSide);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = 0.299F * small[0][i] + 0.587F * small[1][i] + 0.114F * small[2][i];
    const auto& cosines = Cosines();
    // The two-dimensional DCT, rows then columns, of the low frequencies only.
    std::array<std::array<float, kFrequencies>, kSide> rowFrequencies{};
    for (size_t y = 0; y < kSide; ++y)
        for (size_t u = 0; u < kFrequencies; ++u) {
            float sum = 0;
            for (size_t x = 0; x < kSide; ++x) sum += grey[y * kSide + x] * cosines[u][x];
            rowFrequencies[y][u] = sum;
        }
    std::vector<float> coefficients;
    coefficients.reserve(kHashBits);
    for (size_t v = 0; v < kFrequencies; ++v)
        for (size_t u = 0; u < kFrequencies; ++u) {
            if (u == 0 && v == 0) continue;
            float sum = 0;
            for (size_t y = 0; y < kSide; ++y) sum += rowFrequencies[y][u] * cosines[v][y];
            coefficients.push_back(sum);
        }
    std::vector<float> sorted = coefficients;
    std::nth_element(sorted.begin(), sorted.begin() + kHashBits / 2, sorted.end());
    const float median = sorted[kHashBits / 2];
    uint64_t hash = 0;
    for (size_t i = 0; i < coefficients.size(); ++i)
        if (coefficients[i] > median) hash |= uint64_t{1} << i;
    return hash;
}

int8_t Clamped(float value) { return static_cast<int8_t>(std::clamp(std::lround(value), -128L, 127L)); }

std::array<int8_t, kColourCells * 3> ColourCells(const Planes& cells) {
    std::array<int8_t, kColourCells * 3> colour{};
    for (size_t cell = 0; cell < kColourCells; ++cell) {
        const LabColour lab = LabOf(cells[0][cell], cells[1][cell], cells[2][cell]);
        colour[cell * 3] = Clamped(lab.lightness);
        colour[cell * 3 + 1] = Clamped(lab.a);
        colour[cell * 3 + 2] = Clamped(lab.b);
    }
    return colour;
}

}  // namespace

int FingerprintPage(const Icon& icon, int size) {
    int best = -1;
    for (int i = 0; i < icon.PageCount(); ++i) {
        const auto page = static_cast<uint16_t>(i);
        if (!icon.PageUsable(page)) continue;
        const PageHeader header = icon.PageFormat(page);
        if (best < 0) {
            best = i;
            continue;
        }
        const PageHeader chosen = icon.PageFormat(static_cast<uint16_t>(best));
        const auto area = [](const PageHeader& h) { return static_cast<int64_t>(h.biWidth) * h.ImageHeight(); };
        if (size > 0) {
            const int64_t wanted = static_cast<int64_t>(size) * size;
            const auto gap = [&](const PageHeader& h) { return std::llabs(area(h) - wanted); };
            if (gap(header) < gap(chosen) || (gap(header) == gap(chosen) && header.biBitCount > chosen.biBitCount))
                best = i;
        } else if (area(header) > area(chosen) ||
                   (area(header) == area(chosen) && header.biBitCount > chosen.biBitCount)) {
            best = i;
        }
    }
    return best;
}

IconFingerprint FingerprintOf(const Icon& icon, int size) {
    IconFingerprint fingerprint;
    const int page = FingerprintPage(icon, size);
    if (page < 0) return fingerprint;
    const QImage picture = DecodeIconImage(icon.Page(static_cast<uint16_t>(page)));
    if (picture.isNull() || picture.format() != QImage::Format_ARGB32_Premultiplied) return fingerprint;
    const Frame frame = VisibleFrame(picture);
    const int width = picture.width();
    const int height = picture.height();
    const OpaquePicture opaque = OnGrey(picture);
    fingerprint.shape = ShapeHash(Scaled(opaque.own, width, height, frame, kSide));
    // The colours as the 16 standard ones: re-saving at 4 bits, as Windows
    // and this program do, then changes them hardly at all, while icons in
    // other colours still differ.
    fingerprint.colour = ColourCells(Scaled(opaque.standard, width, height, frame, kColourGrid));
    fingerprint.valid = true;
    return fingerprint;
}

int ShapeDistance(const IconFingerprint& a, const IconFingerprint& b) { return std::popcount(a.shape ^ b.shape); }

int ColourDistance(const IconFingerprint& a, const IconFingerprint& b) {
    float sum = 0;
    for (size_t at = 0; at < a.colour.size(); at += 3) {
        const float dl = static_cast<float>(a.colour[at] - b.colour[at]);
        const float da = static_cast<float>(a.colour[at + 1] - b.colour[at + 1]);
        const float db = static_cast<float>(a.colour[at + 2] - b.colour[at + 2]);
        sum += std::sqrt(dl * dl + da * da + db * db);
    }
    return static_cast<int>(sum / kColourCells);
}

int Distance(const IconFingerprint& a, const IconFingerprint& b) { return ShapeDistance(a, b) + ColourDistance(a, b); }

}  // namespace tavrin
