#include "platform/AsciiText.h"
#include "platform/FilePath.h"

#include <gtest/gtest.h>

namespace tavrin {

TEST(FilePath, ChangeFileExt) {
    EXPECT_EQ(ChangeFileExt("/opt/tavrin/bin/tavrin", ".ini"), "/opt/tavrin/bin/tavrin.ini");
    EXPECT_EQ(ChangeFileExt("/opt/x.y/tavrin.exe", ".ini"), "/opt/x.y/tavrin.ini");
}

TEST(FilePath, ExtensionsAndUpperCase) {
    EXPECT_EQ(ExtractFileExt("/a.b/c"), "");
    EXPECT_EQ(ExtractFileExt("/a/c.tar.GZ"), ".GZ");
    EXPECT_EQ(ExtractFileExt("name."), ".");
    EXPECT_EQ(UpperCaseAscii("ico\xe9"), "ICO\xe9");
}

}  // namespace tavrin
