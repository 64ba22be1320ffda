#pragma once
// The built-in importer and exporter of Apple iconsets. A NAME.iconset
// folder is read as one icon NAME whose pages are its PNGs of Apple's
// naming (icon_16x16.png ... icon_512x512@2x.png), one per pixel size: of
// two of one size (icon_16x16@2x.png and icon_32x32.png) the one without
// @2x is kept. Other files of the folder are passed over.
//
// Export: a folder NAME.iconset per icon with one PNG per slot of Apple's naming (icon_16x16.png ...
// icon_512x512@2x.png) whose pixel size the icon has.

#include "DesktopIconPages.h"

namespace tavrin {

class IconsetImporter : public BuiltInImporter {
public:
    IconsetImporter();
    int ReadIcons(const std::string& path, IconList& list) const override;
};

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
