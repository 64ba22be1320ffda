/*
 * Wraps libXcursor's loaders for a single file and for theme lookup. Every image they return is
 * copied into XcursorData, and libXcursor's copy is freed. Theme lookups first make sure the
 * per-process themes folder exists and that XCURSOR_PATH names it.
 */
#include "XcursorOracle.h"

#include <X11/Xcursor/Xcursor.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace tavrin::xcursor_oracle {

namespace {

XcursorData Convert(XcursorImages* images) {
    XcursorData data;
    // libXcursor returns null when it rejects a file or finds nothing; that case yields empty
    // data, with nothing to free.
    if (!images) return data;
    for (int i = 0; i < images->nimage; ++i) {
        const ::XcursorImage& image = *images->images[i];
        tavrin::XcursorImage copy{image.size, image.width, image.height, image.xhot, image.yhot, image.delay, {}};
        // Copies width×height ARGB pixels. The product is computed in size_t so it cannot overflow
        // int.
        copy.argb.assign(image.pixels, image.pixels + size_t(image.width) * image.height);
        data.images.push_back(std::move(copy));
    }
    XcursorImagesDestroy(images);
    return data;
}

}  // namespace

XcursorData LoadFile(const std::string& file) { return Convert(XcursorFilenameLoadAllImages(file.c_str())); }

XcursorData LoadFromTheme(const std::string& theme, const std::string& name, int size) {
    // Called only for its side effect: the folder and XCURSOR_PATH must be set before libXcursor
    // is asked.
    ThemesRoot();
    return Convert(XcursorLibraryLoadImages(name.c_str(), theme.c_str(), size));
}

const std::string& ThemesRoot() {
    // Removed with everything in it when the test program ends.
    struct Root {
        std::string path;
        Root() {
            const auto folder =
                std::filesystem::temp_directory_path() / ("tavrin-cursor-themes-" + std::to_string(getpid()));
            // Clears anything left by an earlier process that had the same pid.
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            setenv("XCURSOR_PATH", folder.c_str(), 1);
            path = folder.string();
        }
        ~Root() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    // A function-local static, so the folder is made on first use and removed at program exit.
    static const Root root;
    return root.path;
}

}  // namespace tavrin::xcursor_oracle
