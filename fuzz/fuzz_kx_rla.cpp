// Wavefront RLA: header, scanline table and run-length channels.

#include "MemoryFile.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kxfuzz::LoadAndFree(rla_load_image, data, size);
    return 0;
}
