#pragma once
// The built-in exporter of Apple iconsets: a folder NAME.iconset per icon
// with one PNG per slot of Apple's naming (icon_16x16.png ...
// icon_512x512@2x.png) whose pixel size the icon has.

#include "DesktopIconPages.h"

namespace tavrin {

class IconsetExporter : public DesktopIconExporter {
public:
    IconsetExporter();

protected:
    std::string FormatName() const override { return QT_TRANSLATE_NOOP("Messages", "An iconset"); }
    std::string SizesText() const override;
    bool HoldsSize(int size) const override;
    void WriteIcon(const Icon& icon, const std::map<int, int>& pages, const ExportRequest& request, int number,
                   DesktopExport* state) const override;
};

}  // namespace tavrin
