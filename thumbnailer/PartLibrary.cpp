#include "PartLibrary.h"

#include "platform/Error.h"

#include <dlfcn.h>

#include <filesystem>

namespace tavrin {

namespace {

// The program's library folder: ../lib from the folder of the running program.
std::filesystem::path LibraryFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw Error("the thumbnailer cannot find its own folder: " + error.message());
    return program.parent_path().parent_path() / "lib";
}

}  // namespace

void* PartLibrary::Entry() {
    if (entry_ != nullptr) return entry_;
    if (library_ == nullptr) {
        const std::string path = (LibraryFolder() / fileName_).string();
        library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (library_ == nullptr) throw Error(std::string("a part of the thumbnailer cannot be loaded: ") + dlerror());
    entry_ = dlsym(library_, entryName_);
    if (entry_ == nullptr) throw Error(std::string("a part of the thumbnailer is incomplete: ") + dlerror());
    return entry_;
}

}  // namespace tavrin
