// Icon groups that name one stored image over and over: each mention is a
// private copy, so the readers stop at a budget proportional to the file
// instead of asking for gigabytes. A library that shares images in
// moderation still reads in full.

#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "plugins/sdk/res/ResFile.h"

#include "support/Failure.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

namespace tavrin {

namespace {

Bytes Seed(const std::string& target, const std::string& name) {
    return tools::ReadFile(std::string(FUZZ_CORPUS) + "/" + target + "/seed-" + name);
}

const char* const kTooMuch = "The file's icon groups ask for far more image data than the file holds.";

}  // namespace

TEST(SharedImages, LibrariesNamingOneImageThousandsOfTimesFail) {
    struct Case {
        const char* target;
        const char* file;
        bool pe;
    };
    for (const Case& c : {Case{"fuzz_pe", "groups-share-one-directory.dll", true},
                          Case{"fuzz_ne", "groups-share-one-directory.icl", false}}) {
        const Bytes file = Seed(c.target, c.file);
        ASSERT_FALSE(file.empty()) << c.file;
        IconLibraryFile icl;
        IconList list;
        EXPECT_EQ(FailureOf([&] { c.pe ? icl.ReadPeLibrary(file, list) : icl.ReadNeLibrary(file, list); }), kTooMuch)
            << c.file;
    }
    EXPECT_THROW(
        {
            try {
                ReadResIcons(Seed("fuzz_res", "group-names-one-image-8192-times.res"), "x");
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), kTooMuch);
                throw;
            }
        },
        std::runtime_error);
}

TEST(SharedImages, ModerateSharingStillReads) {
    // 19 groups, each naming one image 60 times (an icon keeps 51 of them).
    const Bytes file = Seed("fuzz_pe", "many-groups-same-image.dll");
    IconLibraryFile icl;
    IconList list;
    int count = 0;
    count = icl.ReadPeLibrary(file, list);
    EXPECT_EQ(count, 19);
    EXPECT_EQ(list[18].PageCount(), Icon::kMaxPages);
}

}  // namespace tavrin
