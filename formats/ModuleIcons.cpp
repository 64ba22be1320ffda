#include "ModuleIcons.h"

#include "formats/uICL.h"
#include "platform/IconImageDecoder.h"

bool TModuleIcons::Load(const std::string& fileName) {
    icons_.Clear();
    TKxIcl reader;
    int count = 0;
    if (reader.LoadFromFile(fileName, icons_, count)) return true;
    icons_.Clear();
    return false;
}

TIconHandle TModuleIcons::Rendered(int i, int size) const {
    if (i < 0 || i >= Count()) return {};
    const TKxIcon& icon = icons_.Items(i);
    const auto side = static_cast<uint16_t>(size);
    const QImage image = DecodeIconImage(icon.Page(static_cast<uint16_t>(icon.NearestPage(side, side))));
    if (image.isNull()) return {};
    if (image.width() == size && image.height() == size) return TIconHandle::FromImage(image);
    return TIconHandle::FromImage(image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

TIcon TModuleIcons::SmallIcon(int i) const {
    TIcon icon;
    if (i < 0 || i >= Count()) return icon;
    const TKxIcon& source = icons_.Items(i);
    const int nearest[] = {source.NearestPage(kSmallSize, kSmallSize)};
    icon.LoadFromStream(IcoStream(source, nearest));
    return icon;
}
