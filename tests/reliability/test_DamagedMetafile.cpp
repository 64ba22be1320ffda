// libemf2svg reads a metafile's description wherever the header says it is;
// one that lies outside the header is refused before the library sees it
// (the library runs in a child process, where a sanitizer report would not
// fail any test).

#include "kxgraph/kxgraph.h"

#include <gtest/gtest.h>

#include <string>

TEST(DamagedMetafile, DescriptionOutsideTheHeaderIsRefusedBeforeConversion) {
    struct Case {
        const char* file;
        int code;
    };
    for (const Case& c : {Case{"regression-header-description-overread.emf", ER_BADIMAGE},
                          Case{"seed-solid.emf", ER_SUCCESS}}) {
        const std::string path = std::string(FUZZ_CORPUS) + "/fuzz_kx_emf/" + c.file;
        INFOSTR* info = isirw_alloc_INFOSTR();
        EXPECT_EQ(emf_load_image(path.c_str(), info), c.code) << c.file;
        isirw_free_INFOSTR(info);
    }
}
