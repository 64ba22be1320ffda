// The icon and cursor file importer, from the file on disk to the list.

#include "platform/ErrorAdapter.h"
#include "model/IconList.h"
#include "plugins/IcoFormat.h"

#include "QuietQt.h"

#include <unistd.h>

#include <cstdio>
#include <string>

using namespace tavrin;

namespace {

// The process id keeps parallel fuzzing processes from sharing one file; the path is built once
// and reused to write, import and remove the input.
std::string InputPath() {
    static const std::string path = "/tmp/fuzz_icoimport_" + std::to_string(getpid()) + ".ico";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SilenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The importer reads from a path, so the input goes to disk first; a short write would leave a
    // different file, and the run is skipped.
    FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (file == nullptr) return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    std::fclose(file);
    if (!written) return 0;

    IcoImporter importer;
    IconList list;
    int count = 0;
    std::string failure;
    // The count must match the list only when ReadIcons ends without a failure.
    if (CaptureFailure(failure, [&] { count = importer.ReadIcons(InputPath(), list); }) && count != list.Count())
        __builtin_trap();
    // Page choice runs on whatever was imported, even after a failed import.
    for (int i = 0; i < list.Count(); ++i) list[i].NearestPage(16, 16);
    std::remove(InputPath().c_str());
    return 0;
}
