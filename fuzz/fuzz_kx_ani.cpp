// Animated cursors: RIFF chunks, the play sequence and rates, and every
// frame through the icon decoder.

#include "MemoryFile.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kxfuzz::LoadAndFree(ani_load_image, data, size);
    return 0;
}
