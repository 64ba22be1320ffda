// tavrin-cli packs images into a library through the registry: one icon per
// image, multi-image files numbered from 1.
#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "support/Tools.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin {

// Packs a 40 x 30 PNG and a three-frame 8 x 8 GIF made by ImageMagick; the GIF gives one icon per
// frame, named with _1 to _3.
TEST(CliImages, PackTurnsImagesIntoIcons) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string png = folder + "/Sun.png";
    const std::string gif = folder + "/Spin.gif";
    const std::string icl = folder + "/out.icl";
    ASSERT_EQ(tools::Run("convert", {"-size", "40x30", "xc:orange", png}).exitCode, 0);
    ASSERT_EQ(tools::Run("convert", {"-size", "8x8", "xc:red", "xc:lime", "xc:blue", gif}).exitCode, 0);

    const tools::Result r = tools::Run(TAVRIN_CLI, {"pack", "-o", icl, png, gif});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    IconLibraryFile reader;
    IconList list;
    reader.LoadFromFile(icl, list);
    ASSERT_EQ(list.Count(), 4);
    const char* names[] = {"Sun", "Spin_1", "Spin_2", "Spin_3"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list[i].Name(), names[i]);
    EXPECT_EQ(list[0].PageFormat(0).biWidth, 40);
    // biHeight 60 is twice the 30-pixel height, image and mask together.
    EXPECT_EQ(list[0].PageFormat(0).biHeight, 60);

    // And back out as one BMP file per page.
    const std::string out = folder + "/bmp";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(out)));
    const tools::Result e = tools::Run(TAVRIN_CLI, {"export", "--format", "bmp", "--out", out, icl});
    ASSERT_EQ(e.exitCode, 0) << e.err;
    const tools::Result id =
        tools::Run("identify", {"-format", "%w %h\n", out + "/Sun_40_30_24b.BMP", out + "/Spin_3_8_8_24b.BMP"});
    ASSERT_EQ(id.exitCode, 0) << id.err;
    EXPECT_EQ(std::string(id.out.begin(), id.out.end()), "40 30\n8 8\n");
}

}  // namespace tavrin
