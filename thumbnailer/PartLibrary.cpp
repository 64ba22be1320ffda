/*
 * Opens a part library by absolute path the first time its entry is asked for and resolves that
 * entry, keeping both handles so that later calls return the stored address at once.
 */
#include "PartLibrary.h"

#include "platform/Error.h"
#include "platform/ProgramFolders.h"

#include <dlfcn.h>

#include <filesystem>

namespace tavrin {

namespace {

std::filesystem::path LibraryFolder() {
    const ProgramFolders folders = ProgramFolders::OfRunningProgram();
    // Without the program's folder the library folder cannot be relied on, so this fails rather
    // than opening a relative path.
    if (folders.Program.empty()) throw Error("the thumbnailer cannot find its own folder");
    return folders.Libraries;
}

}  // namespace

void* PartLibrary::Entry() {
    if (entry_ != nullptr) return entry_;
    // A failed dlopen leaves library_ null and is tried again on the next call. A failed dlsym
    // keeps the library open and retries only the lookup.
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
