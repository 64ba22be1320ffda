#pragma once
// The way to pictures: the picture part (PicturePart.h), opened the first
// time a picture is asked for.

#include "PartLibrary.h"
#include "PicturePart.h"

#include <string>

namespace tavrin {

class Icon;

class PictureReader {
public:
    // Adds the pages of the first icon the image importers make of file to
    // icon (none when the file gives no icon). Throws Error with the
    // importer's message, or when the picture part cannot be opened.
    void FirstIcon(const std::string& file, Icon& icon);

private:
    PartLibrary part_{TAVRIN_PICTURE_PART_LIBRARY, TAVRIN_PICTURE_PART_ENTRY};
};

}  // namespace tavrin
