/*
 * Bridges the picture part's C callback to an Icon: the Icon goes in as the context pointer, and
 * AddPage copies each page into it during the call.
 */
#include "PictureReader.h"

#include "model/Icon.h"
#include "platform/Error.h"

#include <array>

namespace tavrin {

namespace {

void AddPage(void* context, const uint8_t* bytes, size_t size) { static_cast<Icon*>(context)->AddImage(bytes, size); }

}  // namespace

void PictureReader::FirstIcon(const std::string& file, Icon& icon) {
    const auto read = reinterpret_cast<TavrinPictureIcon>(part_.Entry());
    std::array<char, 256> error{};
    if (read(file.c_str(), AddPage, &icon, error.data(), error.size()) == 0) throw Error(error.data());
}

}  // namespace tavrin
