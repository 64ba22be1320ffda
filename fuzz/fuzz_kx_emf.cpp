// Enhanced metafiles: our header check, libemf2svg and the SVG renderer.

#include "MemoryFile.h"

using namespace tavrin;

// libemf2svg itself leaks a few bytes per conversion; that is not ours to fix.
extern "C" const char* __lsan_default_suppressions() { return "leak:libemf2svg.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kxfuzz::LoadAndFree(emf_load_image, data, size);
    return 0;
}
