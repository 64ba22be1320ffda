#pragma once
// A test set for similar-icon search, made by code: distinct real icons
// (Wine's shell32.dll, a test dependency), each with variants that must
// be found similar to it (re-saved at 8 and 4 bits, a page added or
// removed, 5% brighter or darker, hue turned 5 degrees, shifted a pixel,
// the 48 px page made from the 32 px one), and icons that must not (the
// same silhouette in other colours, mirrored arrows, one glyph on
// backgrounds of other colours).

#include "model/Icon.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavrin {

namespace variants {

// An icon's pictures, straight ARGB32, one per page.
using Pictures = std::vector<QImage>;

// A page of picture at bits 4, 8 (nearest colours of the program's
// standard tables) or 32, transparent where alpha is below half.
Bytes PageOf(const QImage& picture, int bits);
std::unique_ptr<Icon> IconOf(const Pictures& pictures, int bits = 32, const std::string& name = "");

// Up to count icons of Wine's shell32.dll as their 16, 32 and 48 px
// 32-bit pages, passing over icons whose 32 px picture differs little from
// an earlier one's; empty when the module is not there.
std::vector<Pictures> RealIcons(int count);
std::string WineShell32();

// Each picture changed the same way.
Pictures Each(const Pictures& pictures, const std::function<QImage(const QImage&)>& change);
QImage Brightness(const QImage& picture, double factor);
QImage TurnHue(const QImage& picture, int degrees);
QImage Shift(const QImage& picture, int dx, int dy);
QImage Mirror(const QImage& picture);

// A variant: a name and the icon.
struct Variant {
    std::string name;
    std::unique_ptr<Icon> icon;
};
// The variants of one icon that must be found similar to it.
std::vector<Variant> SimilarVariants(const Pictures& base);
// The same silhouette in other colours (hue turned by 120 and 240
// degrees, the red and blue channels swapped).
std::vector<Variant> Recoloured(const Pictures& base);

// Drawn icons whose pairs must not match: an arrow of each of a few
// shapes and its mirror image; one glyph on backgrounds of other colours.
std::vector<std::pair<Pictures, Pictures>> MirroredArrows();
std::vector<Pictures> GlyphOnBackgrounds();

}  // namespace variants

}  // namespace tavrin
