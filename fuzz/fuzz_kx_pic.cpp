// SoftImage PIC reading; whatever reads is written back through every one
// of our writers (PIC, PIX, RLA, RLE) and read again.

#include "MemoryFile.h"

#include <cstdio>

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The loaders take a file name, so the input is handed over through this file's path.
    kxfuzz::MemoryFile file(data, size);
    INFOSTR* info = isirw_alloc_INFOSTR();
    if (pics_load_image(file.Path(), info) == ER_SUCCESS) {
        // Default options are shared by all four writers.
        const SAVESTR options{};
        const std::string pic = kxfuzz::ScratchPath("pic"), other = kxfuzz::ScratchPath("out");
        if (pics_save_image(pic.c_str(), info, &options) == ER_SUCCESS) {
            INFOSTR* again = isirw_alloc_INFOSTR();
            pics_load_image(pic.c_str(), again);
            isirw_free_INFOSTR(again);
        }
        // PIX, RLE and RLA write in turn to one path, each replacing the last, so the reload below
        // sees only the RLA output.
        pix_save_image(other.c_str(), info, &options);
        rle_save_image(other.c_str(), info, &options);
        if (rla_save_image(other.c_str(), info, &options) == ER_SUCCESS) {
            INFOSTR* again = isirw_alloc_INFOSTR();
            rla_load_image(other.c_str(), again);
            isirw_free_INFOSTR(again);
        }
        std::remove(pic.c_str());
        std::remove(other.c_str());
    }
    // Freed whether or not the load succeeded, since it was allocated before.
    isirw_free_INFOSTR(info);
    return 0;
}
