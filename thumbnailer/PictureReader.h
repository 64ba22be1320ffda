#pragma once
// The thumbnailer's way to pictures: the picture part (PicturePart.h),
// opened the first time a picture is asked for and kept open.

#include <string>

namespace tavrin {

class Icon;

class PictureReader {
public:
    PictureReader() = default;
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    // Adds the pages of the first icon the image importers make of file to
    // icon (none when the file gives no icon). Throws Error with the
    // importer's message, or when the picture part cannot be opened.
    void FirstIcon(const std::string& file, Icon& icon);

private:
    void Open();

    void* library_ = nullptr;
    void* entry_ = nullptr;
};

}  // namespace tavrin
