// libemf2svg reads a metafile's description wherever the header says it is;
// one that lies outside the header is refused before the library sees it
// (the library runs in a child process, where a sanitizer report would not
// fail any test). ImageMagick, which renders the converted picture, sizes
// its drawing buffers from the figures drawn.

#include "kxgraph/kxgraph.h"

#include <gtest/gtest.h>

#include <magick/MagickCore.h>

#include <string>

namespace tavrin {

TEST(DamagedMetafile, DescriptionOutsideTheHeaderIsRefusedBeforeConversion) {
    struct Case {
        const char* file;
        int code;
    };
    for (const Case& c :
         {Case{"regression-header-description-overread.emf", ER_BADIMAGE}, Case{"seed-solid.emf", ER_SUCCESS}}) {
        const std::string path = std::string(FUZZ_CORPUS) + "/fuzz_kx_emf/" + c.file;
        INFOSTR* info = isirw_alloc_INFOSTR();
        EXPECT_EQ(emf_load_image(path.c_str(), info), c.code) << c.file;
        isirw_free_INFOSTR(info);
    }
}

// A rounded rectangle with a corner radius of four million made ImageMagick
// ask for 1.3 TB in one block (a sanitizer build aborts on that; a plain
// one depends on the kernel refusing it). Such requests are now refused.
TEST(DamagedMetafile, HugeFiguresCannotAskForHugeBlocks) {
    const std::string path = std::string(FUZZ_CORPUS) + "/fuzz_kx_emf/regression-rounded-rectangle-huge-radius.emf";
    INFOSTR* info = isirw_alloc_INFOSTR();
    EXPECT_EQ(emf_load_image(path.c_str(), info), ER_SUCCESS);  // the rest of the picture still renders
    isirw_free_INFOSTR(info);

    void* block = AcquireQuantumMemory(size_t(3) << 30, 1);
    EXPECT_EQ(block, nullptr) << "a 3 GiB block was granted";
    if (block != nullptr) RelinquishMagickMemory(block);
}

}  // namespace tavrin
