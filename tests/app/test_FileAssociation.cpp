#include "app/FileAssociation.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tavrin {

TEST(FileAssociation, ExtensionAndKeyLayout) {
    EXPECT_EQ(FileAssociation("icl").Extension, ".icl");
    EXPECT_EQ(FileAssociation(".icl").Extension, ".icl");
    const FileAssociation icl = IclFileAssociation("/opt/tavrin/tavrin");
    EXPECT_EQ(icl.OpenCommand, "\"/opt/tavrin/tavrin\" \"%1\"");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {".icl", "Icon Library"},
        {"Icon Library", "Icon Library"},
        {"Icon Library\\DefaultIcon", "%1"},
        {"Icon Library\\Shell", "Open"},
        {"Icon Library\\Shell\\Open\\Command", "\"/opt/tavrin/tavrin\" \"%1\""},
    };
    EXPECT_EQ(icl.Keys(), expected);
}

TEST(FileAssociation, ExecLineQuotesThePathSafely) {
    const FileAssociation icl = IclFileAssociation("/home/u/My $HOME \"apps\"/tavrin");
    const std::string entry = icl.DesktopEntry();
    EXPECT_NE(entry.find("Exec=\"/home/u/My \\\\$HOME \\\\\"apps\\\\\"/tavrin\" %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("MimeType=application/x-icl;\n"), std::string::npos);
}

// desktop-file-validate and update-mime-database judge what we wrote.
TEST(FileAssociation, RegisterWritesFilesTheDesktopAccepts) {
    FileAssociation icl = IclFileAssociation("/opt/tavrin/tavrin");
    icl.DataHome = testpages::TempPath("xdg-data");
    ASSERT_TRUE(icl.Register()) << icl.LastError;

    const std::string desktop = icl.DataHome + "/applications/tavrin-icl.desktop";
    const auto valid = tools::Run("desktop-file-validate", {desktop});
    EXPECT_EQ(valid.exitCode, 0) << std::string(valid.out.begin(), valid.out.end()) << valid.err;

    const Bytes globs = tools::ReadFile(icl.DataHome + "/mime/globs2");
    const std::string text(globs.begin(), globs.end());
    EXPECT_NE(text.find("application/x-icl:*.icl"), std::string::npos) << text;
}

TEST(FileAssociation, UnwritableDataFolderFails) {
    const std::string blocker = testpages::TempPath("blocker");
    tools::WriteFile(blocker, Bytes{1});  // a file where a folder must go
    FileAssociation icl = IclFileAssociation("/opt/tavrin/tavrin");
    icl.DataHome = blocker;
    EXPECT_FALSE(icl.Register());
    EXPECT_EQ(icl.LastError.rfind("Create key failed", 0), 0u) << icl.LastError;
}

}  // namespace tavrin
