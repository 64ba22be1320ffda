#pragma once
// IconFingerprint: what an icon looks like, in 64 bytes, so that icons can
// be compared by their pictures rather than their bytes: the same icon
// re-saved at another depth, with a page more or less, slightly recoloured
// or shifted by a pixel comes out close; another icon does not.
//
// The picture is the icon's largest page (or the page nearest a chosen
// size), composited on a middle grey so that its shape counts and not the
// matte behind it; its visible part (the bounds of what is at least a
// quarter opaque, made square) is scaled to 32 x 32 by area. Two parts:
//   shape   a perceptual hash: the 8 x 8 lowest frequencies (DC left out) of
//           the picture's lightness, each bit set where the coefficient is
//           above their median. Brightness, depth and small moves hardly
//           change it; a mirrored picture flips about half its bits.
//   colour  the mean colour (CIELAB) of each cell of a 4 x 4 grid, each
//           pixel taken first to the nearest of the 16 standard colours
//           (so a re-save at 4 bits keeps it); it tells apart icons of one
//           silhouette in other colours.
// Distance() adds the two: the bits in which the shapes differ (of 63),
// and the colours' mean difference in CIELAB units (1 is about the least
// difference one sees).

#include <array>
#include <cstdint>

namespace tavrin {

class Icon;

inline constexpr int kColourGrid = 4;  // cells on each side
inline constexpr int kColourCells = kColourGrid * kColourGrid;
// Two icons are similar when their distance is at most a threshold from 0
// to kMaxSimilarThreshold; kDefaultSimilarThreshold was tuned on variants
// of real icons (the tests print how well it does).
inline constexpr int kDefaultSimilarThreshold = 16;
inline constexpr int kMaxSimilarThreshold = 24;

struct IconFingerprint {
    uint64_t shape = 0;
    // Per cell, row by row: lightness 0-100, then a and b clamped to
    // -128..127, each rounded.
    std::array<int8_t, kColourCells * 3> colour{};
    // False for an icon with no page that can be decoded: it resembles
    // nothing.
    bool valid = false;
};

// The fingerprint of the icon's largest page (by area, then depth), or of
// the page nearest size x size when size is above 0. Pages that fail the
// size rule are passed over; a page that cannot be decoded gives an
// invalid fingerprint. A stored page that cannot be read from its file
// raises as Icon::Page does.
IconFingerprint FingerprintOf(const Icon& icon, int size = 0);

// The index of the page FingerprintOf uses, -1 when there is none.
int FingerprintPage(const Icon& icon, int size = 0);

// The bits in which two shapes differ, 0 to 63.
int ShapeDistance(const IconFingerprint& a, const IconFingerprint& b);
// The mean difference of the cells' colours in CIELAB units, rounded down.
int ColourDistance(const IconFingerprint& a, const IconFingerprint& b);
// ShapeDistance + ColourDistance; 0 for the same picture.
int Distance(const IconFingerprint& a, const IconFingerprint& b);

}  // namespace tavrin
