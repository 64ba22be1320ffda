#include "platform/ProgramFolders.h"

#include "support/PageBuilder.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace tavrin {

namespace {

namespace fs = std::filesystem;

// A folder laid out like an installed prefix: bin/ and our private
// libraries' folder.
std::string InstalledPrefix(const std::string& name) {
    const fs::path prefix = testpages::TempPath(name);
    fs::create_directories(prefix / "bin");
    fs::create_directories((prefix / "bin" / kInstalledPrivateLibFolder).lexically_normal());
    return prefix.string();
}

}  // namespace

TEST(ProgramFolders, AnInstalledProgramLooksBesideItsPrivateLibraries) {
    const std::string prefix = InstalledPrefix("usr");
    const ProgramFolders folders = ProgramFolders::Of(prefix + "/bin");
    EXPECT_TRUE(folders.Installed);
    EXPECT_EQ(folders.Program, prefix + "/bin");
    // The plug-ins sit in our private folder under the prefix's lib/.
    const std::string privateLibs = (fs::path(prefix) / "bin" / kInstalledPrivateLibFolder).lexically_normal().string();
    EXPECT_EQ(privateLibs.rfind(prefix + "/lib/", 0), 0u) << privateLibs;
    EXPECT_EQ(folders.Plugins, privateLibs + "/plugins");
    EXPECT_EQ(folders.Help, prefix + "/share/tavrin/help");
    EXPECT_EQ(folders.Translations, prefix + "/share/tavrin/translations");
    EXPECT_EQ(folders.Libraries, privateLibs);
}

TEST(ProgramFolders, AnyOtherProgramLooksInItsOwnFolder) {
    // A build tree: build/bin beside build/lib, without our private folder.
    const fs::path build = testpages::TempPath("build");
    fs::create_directories(build / "bin");
    fs::create_directories(build / "lib");
    const ProgramFolders folders = ProgramFolders::Of((build / "bin").string());
    EXPECT_FALSE(folders.Installed);
    EXPECT_EQ(folders.Plugins, (build / "bin").string());
    EXPECT_EQ(folders.Help, (build / "bin" / "help").string());
    EXPECT_EQ(folders.Translations, (build / "bin" / "translations").string());
    EXPECT_EQ(folders.Libraries, (build / "lib").string());

    // No folder: no plug-ins at all, never the working folder.
    const ProgramFolders none = ProgramFolders::Of("");
    EXPECT_FALSE(none.Installed);
    EXPECT_TRUE(none.Plugins.empty());
}

TEST(ProgramFolders, UserConfigFileFollowsXdgConfigHome) {
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome != nullptr ? savedHome : "";
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_CONFIG_HOME", "/elsewhere/config", 1);
    EXPECT_EQ(UserConfigFile(), "/elsewhere/config/tavrin/tavrin.ini");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(UserConfigFile(), "/home/someone/.config/tavrin/tavrin.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserConfigFile(), "/home/someone/.config/tavrin/tavrin.ini");
    setenv("HOME", home.c_str(), 1);
}

}  // namespace tavrin
