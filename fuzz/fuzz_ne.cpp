// Icon libraries in the 16-bit NE form: header checks, the resource table
// with its alignment shift, group directories and the resident-name table.

#include "formats/IconLibraryFile.h"
#include "model/IconList.h"

#include <span>

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IconList list;
    try {
        IconLibraryFile().ReadNeLibrary(std::span<const uint8_t>(data, size), list);
    } catch (const std::exception&) {
        // refused with a message
    }
    return 0;
}
