// Enhanced metafiles: our header check, libemf2svg and the SVG renderer.

#include "KxFuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kxfuzz::LoadAndFree(emf_load_image, data, size);
    return 0;
}
