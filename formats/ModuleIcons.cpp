/*
 * Loads a module's icons through IconLibraryFile and renders one icon at a fixed size from its
 * page nearest that size. The render is split into colour and mask at half opacity. SmallIcon
 * instead hands that nearest page on as an ICO stream.
 */
#include "ModuleIcons.h"
#include "model/IcoFile.h"

#include "formats/IconLibraryFile.h"
#include "platform/IconImageDecoder.h"

namespace tavrin {

bool ModuleIcons::Load(const std::string& fileName) {
    icons_.Clear();
    // Most files asked about (an ELF plug-in) hold no icons: that is an
    // answer here, not a fault.
    try {
        IconLibraryFile().LoadFromFile(fileName, icons_);
        return true;
    } catch (const std::exception&) {
        // LoadFromFile may have appended icons before it raised, so the list is cleared again.
        icons_.Clear();
        return false;
    }
}

ColourAndMask ModuleIcons::Rendered(int i, int size) const {
    if (i < 0 || i >= Count()) return {};
    return Rendered(icons_[i], size);
}

ColourAndMask ModuleIcons::Rendered(const Icon& icon, int size) {
    const auto side = static_cast<uint16_t>(size);
    const QImage image = DecodeIconImage(icon.Page(static_cast<uint16_t>(icon.NearestPage(side, side))));
    if (image.isNull()) return {};
    // A page already of the asked size is used as it is. Any other page is stretched to a square
    // without keeping its aspect, then split.
    if (image.width() == size && image.height() == size) return SplitAtHalfOpacity(image);
    return SplitAtHalfOpacity(image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

DecodedIcon ModuleIcons::SmallIcon(int i) const {
    DecodedIcon icon;
    if (i < 0 || i >= Count()) return icon;
    const Icon& source = icons_[i];
    const int nearest[] = {source.NearestPage(kSmallSize, kSmallSize)};
    icon.LoadFromStream(IcoStream(source, nearest));
    return icon;
}

}  // namespace tavrin
