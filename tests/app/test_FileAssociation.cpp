/*
 * Tests how the icon library file type is registered with the desktop. `IclFileAssociation` builds
 * the association from a program path, and its `OpenCommand`, `Keys` and `DesktopEntry` give the
 * texts to be written. `Register` writes under `DataHome`, so each test points `DataHome` at a
 * temporary folder before calling it. When the program lies in an installed tree and the system
 * desktop entry is found through `XDG_DATA_DIRS`, `SystemDesktopFile` is set at construction, and
 * `Register` then removes the user's own entry and type rather than writing them.
 */
#include "app/FileAssociation.h"

#include "platform/Error.h"
#include "platform/ProgramFolders.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <QDir>

#include <filesystem>

#include <gtest/gtest.h>

namespace tavrin {

// A leading dot is added when missing and not doubled when present.
TEST(FileAssociation, ExtensionAndKeyLayout) {
    EXPECT_EQ(FileAssociation("icl").Extension, ".icl");
    EXPECT_EQ(FileAssociation(".icl").Extension, ".icl");
    const FileAssociation icl = IclFileAssociation("/opt/tavrin/tavrin");
    // Both the program path and the `%1` placeholder are wrapped in double quotes, so a path with
    // spaces stays one argument.
    EXPECT_EQ(icl.OpenCommand, "\"/opt/tavrin/tavrin\" \"%1\"");
    // `Keys` is compared as an ordered vector, so both the order of the keys and their
    // backslash-separated paths must match.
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
    // The path holds a space, a `$` and double quotes, the characters the Exec line must escape.
    const FileAssociation icl = IclFileAssociation("/home/u/My $HOME \"apps\"/tavrin");
    const std::string entry = icl.DesktopEntry();
    // In the file text, each `$` and `"` inside the quoted path gets two backslashes. For example,
    // `"apps"` becomes `\\"apps\\"`, and the quoted path is followed by `%f`.
    EXPECT_NE(entry.find("Exec=\"/home/u/My \\\\$HOME \\\\\"apps\\\\\"/tavrin\" %f\n"), std::string::npos) << entry;
    // The MimeType list ends with a semicolon, as desktop entry lists must.
    EXPECT_NE(entry.find("MimeType=application/x-icl;\n"), std::string::npos);
}

// desktop-file-validate and update-mime-database judge what we wrote.
TEST(FileAssociation, RegisterWritesFilesTheDesktopAccepts) {
    FileAssociation icl = IclFileAssociation("/opt/tavrin/tavrin");
    // `DataHome` is redirected, so `Register` writes only inside the test's temporary path.
    icl.DataHome = testpages::TempPath("xdg-data");
    icl.Register();

    const std::string desktop = icl.DataHome + "/applications/tavrin-icl.desktop";
    const auto valid = tools::Run("desktop-file-validate", {desktop});
    // Exit code 0 means the validator accepted the entry; its output and errors are printed when
    // it did not.
    EXPECT_EQ(valid.exitCode, 0) << std::string(valid.out.begin(), valid.out.end()) << valid.err;

    const Bytes globs = tools::ReadFile(icl.DataHome + "/mime/globs2");
    const std::string text(globs.begin(), globs.end());
    // `globs2` is the rebuilt MIME database; this line in it shows the written type was taken up
    // with its `*.icl` pattern.
    EXPECT_NE(text.find("application/x-icl:*.icl"), std::string::npos) << text;
}

TEST(FileAssociation, UnwritableDataFolderFails) {
    const std::string blocker = testpages::TempPath("blocker");
    // A plain file named where `Register` must create folders makes the folder creation fail.
    tools::WriteFile(blocker, Bytes{1});  // a file where a folder must go
    FileAssociation icl = IclFileAssociation("/opt/tavrin/tavrin");
    icl.DataHome = blocker;
    try {
        icl.Register();
        // Reached only when `Register` returned without throwing.
        ADD_FAILURE() << "registered";
    } catch (const FileError& e) {
        // `rfind(prefix, 0) == 0` is the starts-with test. The message must begin with the fixed
        // text, and the context must begin with the blocker path and a slash, the path that could
        // not be made beneath it.
        EXPECT_EQ(std::string(e.what()).rfind("Create key failed: ", 0), 0u) << e.what();
        EXPECT_EQ(e.Context().rfind(blocker + "/", 0), 0u) << e.Context();
    }
}

// An installed program defers to the package's desktop entry: it writes no
// entry or type of its own and removes those an earlier, not installed
// program wrote, so that the user's menu and handlers hold one Tavrin.
TEST(FileAssociation, AnInstalledProgramUsesTheSystemEntry) {
    const std::string prefix = testpages::TempPath("usr");
    // The private lib folder beside `bin` marks a program under this prefix as installed.
    std::filesystem::create_directories(prefix + "/bin/" + kInstalledPrivateLibFolder);
    const std::string systemEntry = prefix + "/share/applications/" TAVRIN_APP_ID ".desktop";
    std::filesystem::create_directories(prefix + "/share/applications");
    // Only the entry's path is checked here, so one byte of content is enough.
    tools::WriteFile(systemEntry, Bytes{'x'});

    const std::string dataHome = testpages::TempPath("user-data");
    FileAssociation earlier = IclFileAssociation("/home/u/build/bin/tavrin");
    earlier.DataHome = dataHome;
    // A program outside the prefix counts as not installed and writes its own entry first, so the
    // later `Register` has something to remove.
    earlier.Register();
    ASSERT_TRUE(std::filesystem::exists(dataHome + "/applications/tavrin-icl.desktop"));

    // Search folders are tried in order; the first does not exist, which shows a missing folder is
    // passed over.
    setenv("XDG_DATA_DIRS", ("/nonexistent:" + prefix + "/share").c_str(), 1);
    // `SystemDesktopFile` is found when the association is built, so `XDG_DATA_DIRS` must be set
    // before this call.
    FileAssociation installed = IclFileAssociation(prefix + "/bin/tavrin");
    EXPECT_EQ(installed.SystemDesktopFile, systemEntry);
    installed.DataHome = dataHome;
    installed.Register();
    EXPECT_FALSE(std::filesystem::exists(dataHome + "/applications/tavrin-icl.desktop"));
    EXPECT_FALSE(std::filesystem::exists(dataHome + "/mime/packages/tavrin-icl.xml"));

    // Without the system entry (a program copied by hand), or for a program
    // that is not installed, the program writes its own as before.
    setenv("XDG_DATA_DIRS", "/nonexistent", 1);
    EXPECT_TRUE(IclFileAssociation(prefix + "/bin/tavrin").SystemDesktopFile.empty());
    setenv("XDG_DATA_DIRS", (prefix + "/share").c_str(), 1);
    // The prefix's share folder is searched, but this program has no private lib folder beside it,
    // so it is not treated as installed.
    EXPECT_TRUE(IclFileAssociation("/home/u/build/bin/tavrin").SystemDesktopFile.empty());
    // Unset so that later tests see the default search folders.
    unsetenv("XDG_DATA_DIRS");
}

}  // namespace tavrin
