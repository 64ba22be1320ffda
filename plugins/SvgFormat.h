#pragma once
// The built-in importer of SVG and SVGZ pictures (imaging/SvgDocument):
// one image, drawn from its vector at whatever size is asked.

#include "BuiltIn.h"

namespace tavrin {

class SvgImporter : public BuiltInImporter {
public:
    SvgImporter();

    // One, once the file has been read and librsvg takes it.
    int PageCount(const std::string& path, QSize largestPage) const override;
    // The picture on a transparent square of its own size (its longer
    // side), no larger than largestPage's longer side when one is given.
    Bitmap ReadPage(const std::string& path, int index, QSize largestPage) const override;
    std::vector<Bitmap> RenderImages(const std::string& path, int index, const std::vector<int>& sides) const override;
};

}  // namespace tavrin
