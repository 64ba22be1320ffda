/*
 * Checks the path helpers: replacing or appending an extension, taking the extension of the last
 * path part, and upper-casing ASCII letters only.
 */
#include "platform/AsciiText.h"
#include "platform/FilePath.h"

#include <gtest/gtest.h>

namespace tavrin {

TEST(FilePath, WithExtension) {
    EXPECT_EQ(WithExtension("/opt/tavrin/bin/tavrin", ".ini"), "/opt/tavrin/bin/tavrin.ini");
    // The dot in the folder name "x.y" is not taken as the extension; only the final name's ".exe"
    // is replaced.
    EXPECT_EQ(WithExtension("/opt/x.y/tavrin.exe", ".ini"), "/opt/x.y/tavrin.ini");
}

TEST(FilePath, ExtensionsAndUpperCase) {
    EXPECT_EQ(FileExtension("/a.b/c"), "");
    EXPECT_EQ(FileExtension("/a/c.tar.GZ"), ".GZ");
    EXPECT_EQ(FileExtension("name."), ".");
    EXPECT_EQ(FileExtension("/icons/.ico"), ".ico");  // a name of a dot and an extension only
    // The byte outside ASCII is left as it is.
    EXPECT_EQ(UpperCaseAscii("ico\xe9"), "ICO\xe9");
}

}  // namespace tavrin
