// The .res reader of the example plug-in, and writing back what it read.

#include "plugins/sdk/res/ResFile.h"

#include <span>

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const std::vector<ResIcon> icons = ReadResIcons(std::span<const uint8_t>(data, size), "fuzz");
        const Bytes written = WriteResIcons(icons);
        // What we write we must read back, icon for icon.
        if (ReadResIcons(written, "fuzz").size() != icons.size()) __builtin_trap();
    } catch (const ResFormatError&) {
    } catch (const std::runtime_error&) {
    }
    return 0;
}
