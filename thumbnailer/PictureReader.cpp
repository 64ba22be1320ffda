#include "PictureReader.h"

#include "PicturePart.h"

#include "model/Icon.h"
#include "platform/Error.h"

#include <dlfcn.h>

#include <array>
#include <cstring>

namespace tavrin {

namespace {

void AddPage(void* context, const uint8_t* bytes, size_t size) {
    static_cast<Icon*>(context)->AddImage(bytes, size);
}

}  // namespace

PictureReader::~PictureReader() {
    if (library_ != nullptr) dlclose(library_);
}

void PictureReader::Open() {
    if (entry_ != nullptr) return;
    // Found like the program's other libraries: through the run path
    // ($ORIGIN/../lib) of the executable that asks.
    library_ = dlopen(TAVRIN_PICTURE_PART_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) throw Error(std::string("the picture reader cannot be loaded: ") + dlerror());
    entry_ = dlsym(library_, TAVRIN_PICTURE_PART_ENTRY);
    if (entry_ == nullptr) throw Error(std::string("the picture reader is incomplete: ") + dlerror());
}

void PictureReader::FirstIcon(const std::string& file, Icon& icon) {
    Open();
    const auto read = reinterpret_cast<TavrinPictureIcon>(entry_);
    std::array<char, 256> error{};
    if (read(file.c_str(), AddPage, &icon, error.data(), error.size()) == 0) throw Error(error.data());
}

}  // namespace tavrin
