// Apple icon files: the element walk, the run-length channels, the masks,
// and the pictures made icon pages. Every picture kept must have the size
// it claims, and a picture decoded here must become a page.

#include "model/Icon.h"
#include "platform/Error.h"
#include "plugins/DesktopIconPages.h"
#include "plugins/IcnsReader.h"

#include "QuietQt.h"

using namespace tavrin;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SilenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IcnsContents contents;
    try {
        contents = ReadIcnsPictures(std::span<const uint8_t>(data, size));
    } catch (const Error&) {
        return 0;
    }
    Icon icon;
    for (const IcnsPicture& picture : contents.pictures) {
        if (!picture.png.empty()) {
            icon.AddImage(picture.png);
            continue;
        }
        if (picture.image.width() != picture.width || picture.image.height() != picture.height) __builtin_trap();
        if (!icon.AddImage(EncodePng(picture.image))) __builtin_trap();
    }
    return 0;
}
