#pragma once
// One of the thumbnailer's parts: a library of ours that the program opens
// the first time it needs it and whose one entry it calls. It lies where
// the program's other libraries lie (ProgramFolders::Libraries: ../lib in
// a build tree, the private library folder when installed), and is opened
// by that absolute path, so
// that neither the library search path nor a dlopen wrapped by another
// library (a sanitizer's) decides which file is opened. It stays open
// until the program ends: libraries that bring Qt or ImageMagick with them
// are not safe to unload.

#include <string>

namespace tavrin {

class PartLibrary {
public:
    PartLibrary(const char* fileName, const char* entryName) : fileName_(fileName), entryName_(entryName) {}
    PartLibrary(const PartLibrary&) = delete;
    PartLibrary& operator=(const PartLibrary&) = delete;

    // The address of the entry, the library opened if it is not yet.
    // Throws Error when the library cannot be opened or lacks the entry.
    void* Entry();

private:
    const char* fileName_;
    const char* entryName_;
    void* library_ = nullptr;
    void* entry_ = nullptr;
};

}  // namespace tavrin
