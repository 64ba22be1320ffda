#pragma once
// The first icon of a file, the one the program lists first: its pages'
// headers, and each page's bytes on demand. Only what the file's kind needs
// is read: of a PE module the resource directories up to its first icon
// group, that group's page headers and later the one page asked for; icon
// and cursor files whole; pictures through the picture part, which alone
// loads ImageMagick.

#include "PictureReader.h"

#include "formats/PeResources.h"
#include "model/Icon.h"
#include "platform/PageHeader.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrin {

class FirstIcon {
public:
    // Finds the first icon of file. False, with the reason in error, when
    // the file cannot be read or holds no icon.
    bool Open(const std::string& file, std::string& error);

    // The header of every page, in the icon's order.
    const std::vector<PageHeader>& Headers() const { return headers_; }
    // The bytes of page index. Throws Error when they cannot be read (a
    // module that changed since Open).
    Bytes Page(int index) const;

private:
    void Load(const std::string& file);
    void LoadIconFile(const std::string& file);
    void LoadAnimatedCursor(const std::string& file);
    void LoadLibrary(const std::string& file);
    void LoadPicture(const std::string& file);
    // Keeps icon whole as the first icon.
    void Hold(std::unique_ptr<Icon> icon);

    PictureReader pictures_;
    std::unique_ptr<Icon> icon_;         // the icon in memory, or
    PeResources module_;                 // the module its pages lie in,
    std::vector<FileRange> pageRanges_;  // and where
    std::vector<PageHeader> headers_;
};

}  // namespace tavrin
