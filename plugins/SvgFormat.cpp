/*
 * Implements the SVG importer: each call opens the document anew and renders it as one square
 * image at the side asked for.
 */
#include "SvgFormat.h"

#include "imaging/SvgDocument.h"
#include "platform/IndexError.h"

#include <algorithm>

namespace tavrin {

namespace {

const BuiltInFacts kSvgFacts = {.fileName = "GraphicsIO.ipl",
                                .extension = "SVG",
                                .description = QT_TRANSLATE_NOOP("FileFilter", "Scalable Vector Graphics"),
                                .aboutKind = PluginKind::Graphics};

// Any index but 0 throws IndexError, as an SVG file holds one image.
void RequireFirstImage(int index) {
    if (index != 0) throw IndexError(index);
}

}  // namespace

SvgImporter::SvgImporter()
    : BuiltInImporter(kSvgFacts, {.pictures = true, .concurrent = true, .scalable = true}, {"SVGZ"}) {}

int SvgImporter::PageCount(const std::string& path, QSize) const {
    // Opening the document is the only check here; the opened document is discarded.
    SvgDocument::Open(path);
    return 1;
}

Bitmap SvgImporter::ReadPage(const std::string& path, int index, QSize largestPage) const {
    RequireFirstImage(index);
    const SvgDocument svg = SvgDocument::Open(path);
    int side = svg.OwnSide();
    // Caps the side without ever enlarging it: an own side of 500 with largestPage 64 x 48 gives
    // 64, and an empty largestPage keeps 500.
    if (!largestPage.isEmpty()) side = std::min(side, std::max(largestPage.width(), largestPage.height()));
    return NamingFile(path, [&] { return svg.Render(side); });
}

std::vector<Bitmap> SvgImporter::RenderImages(const std::string& path, int index, const std::vector<int>& sides) const {
    RequireFirstImage(index);
    // The document is opened once, then rendered once per entry of sides, in their order.
    const SvgDocument svg = SvgDocument::Open(path);
    std::vector<Bitmap> images;
    for (int side : sides) images.push_back(NamingFile(path, [&] { return svg.Render(side); }));
    return images;
}

}  // namespace tavrin
