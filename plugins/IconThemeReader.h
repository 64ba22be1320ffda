#pragma once
// Which picture files make up the icons of a freedesktop icon theme, found
// without reading the pictures. The theme's folders come from its
// index.theme (Directories and ScaledDirectories, each with its Size,
// Scale and Type) or, without one or when it lists none, from the plain
// layout hicolor uses:
// size folders (48x48, 32x32@2x, scalable) holding pictures directly or in
// context folders (apps, devices, ...). Each icon name is one icon; its
// pictures are the files of that name (.png, .xpm, .svg, .svgz) in every
// folder of the theme.
//
// Nothing here leaves the theme: a folder listed as absolute or with ".."
// is passed over. A folder that cannot be listed is reported and the rest
// read; the number of files looked at is capped.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrin {

enum class ThemePictureKind { Png, Xpm, Svg };

struct ThemePicture {
    std::string path;
    ThemePictureKind kind = ThemePictureKind::Png;
    int pixels = 0;  // the folder's size times its scale
    bool scalable = false;
};

struct ThemeIconFiles {
    std::string name;
    std::vector<ThemePicture> pictures;  // in the order of the theme's folders
};

// What was passed over, and why: a folder that could not be listed.
struct ThemeSkipped {
    std::string what;
    std::string reason;
};

struct ThemeFolderContents {
    std::vector<ThemeIconFiles> icons;  // by name
    std::vector<int> sizes;             // the pixel sizes of the theme's fixed folders, smallest first
    std::vector<ThemeSkipped> skipped;
};

// The most files of a theme looked at; the rest is passed over (and said so).
inline constexpr int kMaxThemeFiles = 100000;
// The most folders of index.theme read, and its largest size.
inline constexpr int kMaxThemeFolders = 1024;
inline constexpr uint64_t kLargestThemeIndex = 256 * 1024;

// The items of a list key of index.theme ("a, b,c"), blanks trimmed, empty ones left out.
std::vector<std::string> SplitThemeList(const std::string& list);

// path: the theme's folder, or its index.theme. Raises Error when a folder
// is no icon theme; an index.theme of a folder that is none (a GTK theme's)
// gives nothing.
ThemeFolderContents ReadThemeFolder(const std::string& root);

}  // namespace tavrin
