#pragma once
// The built-in importer and exporter of freedesktop icon themes.
//
// A theme (its folder, or its index.theme) is read as one icon per icon
// name, named so, whose pages are its pictures in the theme's folders (see
// IconThemeReader), one per pixel size: PNG pages as they are, XPM ones
// made PNG.
//
// Export: the chosen folder becomes the theme, with NxN/apps/NAME.png per square page size and an
// index.theme listing those folders. Exporting into an existing theme adds
// to it: its other files, sections and keys stay, and a picture of the same
// name is replaced.

#include "DesktopIconPages.h"

#include <vector>

namespace tavrin {

class IconThemeImporter : public BuiltInImporter {
public:
    IconThemeImporter();
    int ReadIcons(const std::string& path, IconList& list) const override;
};

class IconThemeExporter : public DesktopIconExporter {
public:
    IconThemeExporter();

protected:
    std::string FormatName() const override { return QT_TRANSLATE_NOOP("Messages", "An icon theme"); }
    std::string SizesText() const override { return QT_TRANSLATE_NOOP("Messages", "1 or more"); }
    bool HoldsSize(int size) const override { return size > 0; }
    std::unique_ptr<DesktopExport> BeginExport(const ExportRequest& request) const override;
    void WriteIcon(const Icon& icon, const std::map<int, int>& pages, const ExportRequest& request, int number,
                   DesktopExport* state) const override;
};

// Adds the folder of size (e.g. "48x48/apps") to the theme's index.theme,
// creating the file when it is missing; keys and sections already there
// stay. Throws FileError when the file cannot be read or written.
void AddToThemeIndex(const std::string& root, const std::string& sizeFolder, int size);

// A folder of a theme: its path in the theme, its size, and whether it
// holds scalable pictures (listed as Scalable, drawn from 8 to 1024).
struct ThemeFolder {
    std::string path;
    int size = 0;
    bool scalable = false;
};
// The same for several folders in one write of the index.
void AddToThemeIndex(const std::string& root, const std::vector<ThemeFolder>& folders);

}  // namespace tavrin
