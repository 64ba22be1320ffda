/*
 * Builds icons for similar-icon search tests, either from real shell32 icons or drawn with
 * QPainter, and turns each picture into an icon page. RealIcons picks distinct real icons as three
 * straight ARGB32 pictures of 16, 32 and 48 px. The picture changers (Brightness, TurnHue, Shift,
 * Mirror), applied page by page through Each, produce the variants that SimilarVariants and
 * Recoloured return. Every variant ends up in IconOf, which encodes each picture with PageOf and
 * testpages::Dib. MirroredArrows and GlyphOnBackgrounds draw pairs of pictures that must stay
 * apart.
 */
#include "IconVariants.h"

#include "PageBuilder.h"
#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "platform/Bitmap.h"
#include "platform/IconImageDecoder.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <filesystem>
#include <algorithm>

namespace tavrin {

namespace variants {

namespace {

// Page sides of every drawn or real icon, in order; index 1 (32 px) is the picture used for
// distinctness checks.
const int kSizes[] = {16, 32, 48};

QImage Blank(int side) {
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    return picture;
}

// Smooth scaling with the aspect ratio ignored, so the result is always side x side, converted
// back to straight ARGB32.
QImage Scaled(const QImage& picture, int side) {
    return picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// Each pixel's colour changed by change, its alpha kept.
QImage EachPixel(const QImage& picture, const std::function<QColor(const QColor&)>& change) {
    // Converting first lets every scanline be read as QRgb words, whatever format the input had.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QColor changed = change(QColor::fromRgb(row[x]));
            row[x] = qRgba(changed.red(), changed.green(), changed.blue(), qAlpha(row[x]));
        }
    }
    return out;
}

// The mean difference of two pictures' channels on grey, 0 to 255.
double PictureDifference(const QImage& a, const QImage& b) {
    const auto onGrey = [](QRgb p, int channel) {
        const int value = channel == 0 ? qRed(p) : (channel == 1 ? qGreen(p) : qBlue(p));
        // Composites the channel over mid-grey 128, so transparent pixels compare as grey and do
        // not inflate the difference: alpha 0 gives 128, alpha 255 gives the channel itself.
        return (value * qAlpha(p) + 128 * (255 - qAlpha(p))) / 255;
    };
    double sum = 0;
    // a and b must be the same size, since only a's dimensions drive the loops.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(onGrey(a.pixel(x, y), c) - onGrey(b.pixel(x, y), c));
    return sum / (3.0 * a.width() * a.height());
}

Variant Named(const std::string& name, std::unique_ptr<Icon> icon) { return {name, std::move(icon)}; }

}  // namespace

// Any pixel with alpha below 128 gets a mask bit of 1 (transparent), for every depth; a 32-bit
// page also keeps the alpha in its pixel values.
Bytes PageOf(const QImage& picture, int bits) {
    const int width = picture.width();
    const int height = picture.height();
    std::vector<int> mask;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) mask.push_back(qAlpha(picture.pixel(x, y)) < 128 ? 1 : 0);
    std::vector<uint32_t> pixels;
    if (bits == 32) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(picture.pixel(x, y));
        return testpages::Dib(width, height, 32, {}, pixels, mask);
    }
    // At 4 or 8 bits each pixel becomes an index into the converted image's colour table, which is
    // written as the page's table.
    const QImage indexed = ConvertToBitDepth(picture, bits == 4 ? BitDepth::Bits4 : BitDepth::Bits8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(static_cast<uint32_t>(indexed.pixelIndex(x, y)));
    const QList<QRgb> table = indexed.colorTable();
    return testpages::Dib(width, height, bits, std::vector<QRgb>(table.begin(), table.end()), pixels, mask);
}

std::unique_ptr<Icon> IconOf(const Pictures& pictures, int bits, const std::string& name) {
    auto icon = std::make_unique<Icon>();
    icon->SetName(name);
    for (const QImage& picture : pictures) icon->AddImage(PageOf(picture, bits));
    return icon;
}

std::string WineShell32() { return "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/shell32.dll"; }

std::vector<Pictures> RealIcons(int count) {
    std::vector<Pictures> icons;
    // Without the module the result is empty, so callers must handle having no real icons.
    if (!std::filesystem::exists(WineShell32())) return icons;
    IconList list;
    IconLibraryFile().LoadFromFile(WineShell32(), list);
    for (int i = 0; i < list.Count() && static_cast<int>(icons.size()) < count; ++i) {
        const Icon& icon = list[i];
        Pictures pictures;
        for (const int side : kSizes)
            for (int p = 0; p < icon.PageCount(); ++p) {
                const PageHeader h = icon.PageFormat(static_cast<uint16_t>(p));
                // For each size it takes the first 32-bit DIB page that is exactly side x side;
                // PNG pages and other depths are passed over.
                if (h.isPng || h.biBitCount != 32 || !h.IsExactly(side, side)) continue;
                pictures.push_back(ReadIconImage(icon.Page(static_cast<uint16_t>(p)), QImage::Format_ARGB32));
                break;
            }
        // An icon lacking any one of the three sizes is skipped entirely, so every returned
        // Pictures has exactly 16, 32 and 48 px pictures in that order.
        if (pictures.size() != std::size(kSizes)) continue;
        // Distinct icons: an icon close to an earlier one, pixel by pixel
        // (another of the same drive or folder), is not taken.
        constexpr double kDistinct = 12;
        if (std::any_of(icons.begin(), icons.end(), [&](const Pictures& earlier) {
                // Only the 32 px pictures are compared; a mean grey-composited difference below 12
                // out of 255 counts as the same icon.
                return PictureDifference(earlier[1], pictures[1]) < kDistinct;
            }))
            continue;
        icons.push_back(std::move(pictures));
    }
    return icons;
}

Pictures Each(const Pictures& pictures, const std::function<QImage(const QImage&)>& change) {
    Pictures out;
    for (const QImage& picture : pictures) out.push_back(change(picture));
    return out;
}

QImage Brightness(const QImage& picture, double factor) {
    return EachPixel(picture, [factor](const QColor& c) {
        // Rounds to nearest and clamps: 200 x 1.05 gives 210, and 250 x 1.05 = 262.5 is clamped to
        // 255.
        const auto scale = [factor](int v) { return std::clamp(static_cast<int>(v * factor + 0.5), 0, 255); };
        return QColor(scale(c.red()), scale(c.green()), scale(c.blue()));
    });
}

QImage TurnHue(const QImage& picture, int degrees) {
    return EachPixel(picture, [degrees](const QColor& c) {
        const int hue = c.hsvHue();
        // hsvHue is -1 for achromatic colours, which have no hue to turn.
        if (hue < 0) return c;  // grey
        // Wraps around the circle: hue 358 turned by 5 gives 363 % 360 = 3.
        return QColor::fromHsv((hue + degrees) % 360, c.hsvSaturation(), c.value());
    });
}

QImage Shift(const QImage& picture, int dx, int dy) {
    // Blank is square, so this assumes a square picture.
    QImage out = Blank(picture.width());
    QPainter painter(&out);
    // Source mode copies alpha too; pixels moved past the edge are lost and the vacated row and
    // column stay transparent.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(dx, dy, picture);
    return out;
}

QImage Mirror(const QImage& picture) { return picture.mirrored(true, false); }

// Expects base as RealIcons gives it: at least two pages, with the 48 px one last.
std::vector<Variant> SimilarVariants(const Pictures& base) {
    std::vector<Variant> out;
    out.push_back(Named("8 bits", IconOf(base, 8)));
    out.push_back(Named("4 bits", IconOf(base, 4)));
    Pictures more = base;
    // The added page is a 64 px upscale of the largest page.
    more.push_back(Scaled(base.back(), 64));
    out.push_back(Named("page added", IconOf(more)));
    out.push_back(Named("page removed", IconOf(Pictures(base.begin(), base.end() - 1))));
    out.push_back(Named("5% brighter", IconOf(Each(base, [](const QImage& p) { return Brightness(p, 1.05); }))));
    out.push_back(Named("5% darker", IconOf(Each(base, [](const QImage& p) { return Brightness(p, 0.95); }))));
    out.push_back(Named("hue +5", IconOf(Each(base, [](const QImage& p) { return TurnHue(p, 5); }))));
    out.push_back(Named("shifted", IconOf(Each(base, [](const QImage& p) { return Shift(p, 1, 1); }))));
    Pictures from32 = base;
    // Replaces the 48 px page with the 32 px picture scaled up, which changes detail but not
    // content.
    from32.back() = Scaled(base[1], 48);
    out.push_back(Named("48 from 32", IconOf(from32)));
    return out;
}

namespace {

// How far the colours of the visible pixels moved, on average: the sum of
// the red, green and blue differences.
double ColourChange(const QImage& before, const QImage& after) {
    double change = 0;
    int visible = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const QRgb a = before.pixel(x, y);
            const QRgb b = after.pixel(x, y);
            // Only pixels visible in before (alpha at least 128) count; the sum of three channel
            // differences ranges from 0 to 765 per pixel.
            if (qAlpha(a) < 128) continue;
            ++visible;
            change += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    // A picture with no visible pixel reports no change, so Recoloured returns nothing for it.
    return visible > 0 ? change / visible : 0;
}

}  // namespace

std::vector<Variant> Recoloured(const Pictures& base) {
    const std::pair<const char*, std::function<QImage(const QImage&)>> changes[] = {
        {"hue +120", [](const QImage& p) { return TurnHue(p, 120); }},
        {"hue +240", [](const QImage& p) { return TurnHue(p, 240); }},
        {"red and blue swapped", [](const QImage& p) { return p.rgbSwapped(); }},
    };
    // A grey icon, or one whose colours hardly move, stays the same icon.
    constexpr double kOtherColours = 90;
    std::vector<Variant> out;
    for (const auto& [name, change] : changes) {
        const Pictures recoloured = Each(base, change);
        // Judged on the largest page only; a change is kept when its visible pixels move on
        // average 90 or more in summed channel difference, which drops grey icons, since TurnHue
        // leaves grey untouched.
        if (ColourChange(base.back(), recoloured.back()) >= kOtherColours)
            out.push_back(Named(name, IconOf(recoloured)));
    }
    return out;
}

namespace {

// A picture of each size drawn by draw on a side x side square.
Pictures Drawn(const std::function<void(QPainter&, int side)>& draw) {
    Pictures pictures;
    for (const int side : kSizes) {
        QImage picture = Blank(side);
        QPainter painter(&picture);
        // Antialiasing gives soft edges with partial alpha, as real icons have.
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, side);
        pictures.push_back(picture);
    }
    return pictures;
}

}  // namespace

std::vector<std::pair<Pictures, Pictures>> MirroredArrows() {
    // Arrows pointing right, in units of a 16-wide square, off centre as
    // arrows in icons often are.
    const std::vector<std::vector<QPointF>> shapes = {
        {{1, 6}, {9, 6}, {9, 2}, {15, 8}, {9, 14}, {9, 10}, {1, 10}},
        {{2, 2}, {12, 8}, {2, 14}, {5, 8}},
        {{1, 7}, {11, 7}, {11, 4}, {15, 8}, {11, 12}, {11, 9}, {1, 9}},
        {{3, 1}, {14, 8}, {3, 15}, {3, 11}, {8, 8}, {3, 5}},
    };
    const QColor colours[] = {QColor(0, 120, 40), QColor(30, 60, 200), QColor(200, 40, 30), QColor(90, 90, 90)};
    std::vector<std::pair<Pictures, Pictures>> arrows;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Pictures right = Drawn([&](QPainter& painter, int side) {
            QPolygonF polygon;
            // Shapes are in 16-unit coordinates scaled to the page: at side 48 the point (9, 6)
            // becomes (27, 18), and the outline is 3 px wide.
            for (const QPointF& point : shapes[i]) polygon << point * side / 16.0;
            painter.setPen(QPen(Qt::black, side / 16.0));
            painter.setBrush(colours[i]);
            painter.drawPolygon(polygon);
        });
        // Each pair holds the right-pointing arrow and its horizontal mirror image, with the same
        // size order.
        arrows.emplace_back(right, Each(right, Mirror));
    }
    return arrows;
}

std::vector<Pictures> GlyphOnBackgrounds() {
    const QColor backgrounds[] = {QColor(30, 80, 200), QColor(40, 160, 60), QColor(220, 60, 40), QColor(240, 200, 40)};
    std::vector<Pictures> out;
    for (const QColor& background : backgrounds) {
        out.push_back(Drawn([&](QPainter& painter, int side) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(background);
            // The rounded square is inset by 1/16 of the side on each edge and spans 14/16 of it.
            painter.drawRoundedRect(QRectF(side / 16.0, side / 16.0, side * 14 / 16.0, side * 14 / 16.0), side / 6.0,
                                    side / 6.0);
            painter.setPen(QPen(Qt::white, side / 8.0));
            // Two white strokes 1/8 of the side wide form the same check-mark glyph on every
            // background.
            painter.drawLine(QPointF(side * 0.3, side * 0.5), QPointF(side * 0.45, side * 0.7));
            painter.drawLine(QPointF(side * 0.45, side * 0.7), QPointF(side * 0.75, side * 0.3));
        }));
    }
    return out;
}

}  // namespace variants

}  // namespace tavrin
