#include "PartLibrary.h"

#include "platform/Error.h"

#include <dlfcn.h>

namespace tavrin {

void* PartLibrary::Entry() {
    if (entry_ != nullptr) return entry_;
    if (library_ == nullptr) library_ = dlopen(fileName_, RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) throw Error(std::string("a part of the thumbnailer cannot be loaded: ") + dlerror());
    entry_ = dlsym(library_, entryName_);
    if (entry_ == nullptr) throw Error(std::string("a part of the thumbnailer is incomplete: ") + dlerror());
    return entry_;
}

}  // namespace tavrin
