#pragma once
// The importer contract: the icons of a file read at once, or its images
// read one by one. An importer keeps no state between calls: every method
// is const, failures are thrown as Error, and one whose capabilities say
// `concurrent` may be called from several threads at once.

#include "RegistryItem.h"

#include <QSize>

#include <string>
#include <vector>

namespace tavrin {

class Bitmap;
class IconList;

// What an importer can do, asked without knowing its class.
struct ImportCapabilities {
    bool iconLists = false;   // ReadIcons gives a file's icons
    bool pictures = false;    // PageCount and ReadPage give a file's images, each made an icon
    bool multiImage = false;  // the icons made of one file's images are numbered in their names
    bool libraries = false;   // icon libraries and modules, which IconLibraryFile also reads lazily and in outline
    bool screen = false;      // reads no file: ReadPage captures the screen through the user interface
    bool concurrent = false;  // may be called from several threads at once
    bool scalable = false;    // RenderImages draws an image anew at any size (a vector picture)
};

class Importer : public RegistryItem {
public:
    virtual ImportCapabilities Capabilities() const = 0;

    // Appends the icons of path to list and returns their number. On a
    // failure (thrown) the icons already appended may stay.
    virtual int ReadIcons(const std::string& path, IconList& list) const;

    // largestPage: the largest icon page the caller makes of each image; a
    // built-in may then decode the picture at a reduced scale, never below
    // that. Empty: the whole picture.
    // The number of images of path.
    virtual int PageCount(const std::string& path, QSize largestPage) const;
    // Image index (from 0) of path.
    virtual Bitmap ReadPage(const std::string& path, int index, QSize largestPage) const;
    // Image index of path drawn from its vector once per side, each a
    // square of that side (transparent around the image), straight alpha.
    virtual std::vector<Bitmap> RenderImages(const std::string& path, int index, const std::vector<int>& sides) const;

protected:
    Importer() = default;
};

}  // namespace tavrin
