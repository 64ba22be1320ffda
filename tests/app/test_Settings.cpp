/*
 * Tests Settings, a store of a fixed set of keys read from an ini file, each key with a kind,
 * integer or string. When the file is missing or a value does not fit its kind, the key keeps its
 * default. Lookups ignore case in both section and key, and setters do nothing for a key of the
 * other kind or an unknown one. Saving, which also happens on destruction, writes every known key
 * and keeps sections the store does not know. ConfigFilePath picks where the file lives from the
 * program's path and the environment.
 */
#include "app/Settings.h"

#include "platform/Error.h"
#include "platform/ProgramFolders.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tavrin {

namespace {

// Writes the text byte for byte to a temporary path and returns that path, ready to hand to
// Settings.
std::string Ini(const std::string& name, const std::string& text) {
    const std::string path = testpages::TempPath(name);
    tools::WriteFile(path, Bytes(text.begin(), text.end()));
    return path;
}

// Reads a file back whole as a string so that saved lines can be searched.
std::string Text(const std::string& path) {
    const Bytes b = tools::ReadFile(path);
    return std::string(b.begin(), b.end());
}

}  // namespace

// The folder "none" is never created, so nothing is read and all 16 known keys hold their
// defaults.
TEST(Settings, DefaultsWithoutAFile) {
    Settings config(testpages::TempPath("none/tavrin.ini"));
    EXPECT_EQ(config.GetInteger("IconView", "ViewMode"), 1);
    EXPECT_EQ(config.GetInteger("IconView", "BackColor"), 16777215);
    EXPECT_EQ(config.GetInteger("IconShell", "DbClickAction"), 1);
    EXPECT_EQ(config.GetString("Recent", "FileName3"), "");
    EXPECT_EQ(config.GetString("Recent", "FolderName"), "");
    EXPECT_FALSE(config.GetBool("IconShell", "IsRegICL"));
    EXPECT_EQ(config.GetString("IconShell", "PicturePages"), "");
    EXPECT_EQ(config.Items().size(), 16u);
}

// Each bad value falls back to its own key's default: "x" for an integer key gives 1, and "yes"
// for a flag gives false.
TEST(Settings, LoadsValuesAndFallsBackPerKind) {
    {
        Settings config(Ini("load.ini",
                            "[IconView]\nViewMode=2\nBackColor=0\n[IconShell]\nIsRegICL=yes\n"
                            "DbClickAction=x\n[Recent]\nFileName0=/home/u/a.icl\n"));
        EXPECT_EQ(config.GetInteger("IconView", "ViewMode"), 2);
        EXPECT_EQ(config.GetInteger("IconView", "BackColor"), 0);
        EXPECT_FALSE(config.GetBool("IconShell", "IsRegICL"));  // "yes" is not an integer
        EXPECT_EQ(config.GetInteger("IconShell", "DbClickAction"), 1);
        EXPECT_EQ(config.GetString("recent", "FILENAME0"), "/home/u/a.icl");
    }
    // 2 is not 0 or 1, but as an integer it reads as true.
    Settings two(Ini("two.ini", "[IconShell]\nIsRegICL=2\n"));
    EXPECT_TRUE(two.GetBool("IconShell", "IsRegICL"));
}

// Reading a string key or an unknown key as an integer gives 0, and neither wrong-kind nor unknown
// setters change or add anything.
TEST(Settings, GettersAndSettersRespectTheKind) {
    Settings config(testpages::TempPath("kinds.ini"));
    EXPECT_EQ(config.GetInteger("Recent", "FileName0"), 0);  // a string key
    EXPECT_EQ(config.GetInteger("Nowhere", "Nothing"), 0);
    config.SetString("IconView", "ViewMode", "3");  // an integer key: nothing happens
    EXPECT_EQ(config.GetInteger("IconView", "ViewMode"), 1);
    config.SetInteger("Invented", "Key", 5);  // no item is created
    EXPECT_EQ(config.Find("Invented", "Key"), nullptr);
    // Lowercase section and key names still reach IconView/ViewMode.
    config.SetInteger("iconview", "viewmode", 0);
    EXPECT_EQ(config.GetInteger("IconView", "ViewMode"), 0);
}

// The file starts with a section Settings does not know and a flag stored as 2; after the save
// both the foreign line and the normalised flag "IsRegICL=1" must be present.
TEST(Settings, SavingWritesEveryKeyAndKeepsOthers) {
    const std::string path = Ini("save.ini", "[PlugIn_Jpeg_SavePara]\nQuality=50\n[IconShell]\nIsRegICL=2\n");
    {
        Settings config(path);
        config.SetString("Recent", "FileName3", "/x/new.icl");
        config.SetInteger("IconView", "BackColor", -2147483643);
    }  // saved on destruction
    const std::string text = Text(path);
    // Keys never set, such as FileName0 and AppName, are still written with empty values; on
    // failure the whole file is printed.
    for (const char* line : {"Quality=50", "IsRegICL=1", "FileName0=", "FileName3=/x/new.icl", "ViewMode=1",
                             "BackColor=-2147483643", "AppName=", "DbClickAction=1"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// Environment variables are set and unset inside the test and cleared at the end, so later tests
// see neither.
TEST(Settings, FilePathRule) {
    const std::string folder = testpages::TempPath("prog");
    std::filesystem::create_directories(folder);
    unsetenv("TAVRIN_CONFIG");
    setenv("XDG_CONFIG_HOME", testpages::TempPath("xdg").c_str(), 1);
    // Beside the program when its folder is writable.
    EXPECT_EQ(ConfigFilePath(folder + "/tavrin"), folder + "/tavrin.ini");
    // Otherwise under the user's configuration folder.
    EXPECT_EQ(ConfigFilePath("/nonexistent/bin/tavrin"), testpages::TempPath("xdg") + "/tavrin/tavrin.ini");
    // An installed program, even in a folder it may write (run by root),
    // keeps its configuration under the user's configuration folder.
    const std::string prefix = testpages::TempPath("installed");
    // A folder named kInstalledPrivateLibFolder beside the program marks it as installed, even
    // though that folder is writable.
    std::filesystem::create_directories(prefix + "/bin/" + kInstalledPrivateLibFolder);
    EXPECT_EQ(ConfigFilePath(prefix + "/bin/tavrin"), testpages::TempPath("xdg") + "/tavrin/tavrin.ini");
    // The environment overrides both.
    setenv("TAVRIN_CONFIG", "/somewhere/else.ini", 1);
    EXPECT_EQ(ConfigFilePath(folder + "/tavrin"), "/somewhere/else.ini");
    unsetenv("TAVRIN_CONFIG");
    unsetenv("XDG_CONFIG_HOME");
}

// The destructor creates the missing "deep/er" folders before it writes.
TEST(Settings, AMissingFolderIsCreatedAndAnUnwritableFileLosesTheSettingsQuietly) {
    const std::string nested = testpages::TempPath("deep/er/tavrin.ini");
    {
        Settings config(nested);
        config.SetInteger("IconView", "ViewMode", 2);
    }
    EXPECT_NE(Text(nested).find("ViewMode=2"), std::string::npos);

    // A file where the folder should be: nothing can be written.
    const std::string blocker = Ini("blocker", "x");
    Settings config(blocker + "/tavrin.ini");
    config.SetInteger("IconView", "ViewMode", 0);
    // The path runs through a file, so no folder can be made; Save throws FileError, and the
    // blocking file keeps its single byte.
    EXPECT_THROW(config.Save(), FileError);  // and the destructor's save says nothing
    EXPECT_EQ(Text(blocker), "x");
}

}  // namespace tavrin
