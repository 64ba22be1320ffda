// Linux cursor themes: the name table gives every role its own names, and
// a theme written is found by libXcursor's theme lookup under each role's
// main name and every alias, with its sizes, hotspots and frames; missing
// roles are reported and left out; an existing theme is updated in place.

#include "XcursorOracle.h"

#include "formats/CursorThemeWriter.h"
#include "formats/LinuxCursorNames.h"

#include "platform/Error.h"
#include "platform/IniFile.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace tavrin {

namespace {

namespace fs = std::filesystem;

TEST(LinuxCursorNames, EveryRoleHasNamesNoOtherRoleUses) {
    const auto& table = AllLinuxCursorNames();
    ASSERT_EQ(table.size(), kCursorRoleCount);
    std::set<std::string> mains;
    std::set<std::string> all;
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].role, AllCursorRoles()[i]);
        EXPECT_EQ(&LinuxCursorNamesOf(table[i].role), &table[i]);
        mains.insert(table[i].mainName);
        EXPECT_TRUE(all.insert(table[i].mainName).second) << table[i].mainName;
        for (const std::string& alias : table[i].aliases) {
            EXPECT_TRUE(all.insert(alias).second) << alias << " names two roles";
            EXPECT_EQ(alias.find_first_of("/."), std::string::npos) << alias;
        }
    }
    // So every link points at a file, never at another link.
    for (const auto& names : table) {
        for (const std::string& alias : names.aliases) EXPECT_EQ(mains.count(alias), 0u) << alias;
    }
}

// The installed themes' links that this table takes over agree with it:
// where a theme links an alias of ours to one of our main names (or to a
// name of the same role), it is that role's.
TEST(LinuxCursorNames, AgreesWithTheLinksOfInstalledThemes) {
    std::map<std::string, CursorRole> roleOf;
    for (const auto& names : AllLinuxCursorNames()) {
        roleOf.emplace(names.mainName, names.role);
        for (const std::string& alias : names.aliases) roleOf.emplace(alias, names.role);
    }
    int compared = 0;
    for (const char* theme : {"breeze_cursors", "DMZ-White", "whiteglass", "Adwaita"}) {
        const fs::path folder = fs::path("/usr/share/icons") / theme / "cursors";
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.is_symlink()) continue;
            const std::string name = entry.path().filename().string();
            const std::string target = fs::read_symlink(entry.path()).filename().string();
            if (!roleOf.count(name) || !roleOf.count(target)) continue;
            EXPECT_EQ(roleOf.at(name), roleOf.at(target)) << theme << ": " << name << " -> " << target;
            ++compared;
        }
    }
    if (compared == 0) GTEST_SKIP() << "no cursor theme installed";
    EXPECT_GT(compared, 40);
}

XcursorImage Square(uint32_t size, uint32_t hot, uint32_t delay, uint32_t colour) {
    return {size, size, size, hot, hot, delay, std::vector<uint32_t>(size_t(size) * size, colour)};
}

// A cursor per role, told apart by colour and hotspot; the wait cursor
// animated in two sizes.
std::map<CursorRole, XcursorData> Cursors(const std::set<CursorRole>& leaveOut = {}) {
    std::map<CursorRole, XcursorData> cursors;
    uint32_t n = 0;
    for (const CursorRole role : AllCursorRoles()) {
        ++n;
        if (leaveOut.count(role)) continue;
        const uint32_t colour = 0xff000000u | n * 0x0a0b0c;
        XcursorData& cursor = cursors[role];
        if (role == CursorRole::Wait) {
            for (const uint32_t size : {24u, 48u}) {
                for (const uint32_t delay : {30u, 60u})
                    cursor.images.push_back(Square(size, size / 2, delay, colour + delay));
            }
        } else {
            cursor.images = {Square(24, n, 0, colour), Square(32, n + 1, 0, colour)};
        }
    }
    return cursors;
}

// The images a cursor holds of one nominal size, in order.
XcursorData OfSize(const XcursorData& cursor, uint32_t size) {
    XcursorData only;
    for (const XcursorImage& image : cursor.images) {
        if (image.nominalSize == size) only.images.push_back(image);
    }
    return only;
}

class CursorThemeTest : public testing::Test {
protected:
    std::string Dir(const std::string& theme) const { return xcursor_oracle::ThemesRoot() + "/" + theme; }
};

TEST_F(CursorThemeTest, EveryNameAndAliasFoundByLibXcursorWithItsSizesHotspotsAndFrames) {
    const auto cursors = Cursors();
    const CursorThemeReport report = WriteCursorTheme(Dir("complete"), "Complete", cursors, "Adwaita");
    EXPECT_TRUE(report.missing.empty());
    EXPECT_EQ(report.written.size(), kCursorRoleCount);
    for (const auto& names : AllLinuxCursorNames()) {
        const XcursorData& cursor = cursors.at(names.role);
        std::vector<std::string> all{names.mainName};
        all.insert(all.end(), names.aliases.begin(), names.aliases.end());
        for (const std::string& name : all) {
            for (const uint32_t size : {cursor.images.front().nominalSize, cursor.images.back().nominalSize}) {
                EXPECT_EQ(xcursor_oracle::LoadFromTheme("complete", name, static_cast<int>(size)), OfSize(cursor, size))
                    << name << " at " << size;
            }
        }
        for (const std::string& alias : names.aliases) {
            EXPECT_EQ(fs::read_symlink(Dir("complete") + "/cursors/" + alias), names.mainName);
        }
    }
    IniFile index(Dir("complete") + "/index.theme");
    EXPECT_EQ(index.ReadString("Icon Theme", "Name", ""), "Complete");
    EXPECT_EQ(index.ReadString("Icon Theme", "Inherits", ""), "Adwaita");
    EXPECT_FALSE(index.ReadString("Icon Theme", "Comment", "").empty());
}

TEST_F(CursorThemeTest, MissingRolesReportedAndNoneOfTheirNamesWritten) {
    const std::set<CursorRole> leaveOut{CursorRole::Help, CursorRole::NWPen, CursorRole::Person};
    auto cursors = Cursors(leaveOut);
    cursors[CursorRole::Pin] = {};  // a cursor without images is a missing one
    const CursorThemeReport report = WriteCursorTheme(Dir("partial"), "Partial", cursors);
    EXPECT_EQ(report.missing,
              (std::vector<CursorRole>{CursorRole::Help, CursorRole::NWPen, CursorRole::Pin, CursorRole::Person}));
    EXPECT_EQ(report.written.size(), kCursorRoleCount - 4);
    for (const CursorRole role : report.missing) {
        const auto& names = LinuxCursorNamesOf(role);
        EXPECT_FALSE(fs::exists(fs::symlink_status(Dir("partial") + "/cursors/" + names.mainName))) << names.mainName;
        for (const std::string& alias : names.aliases)
            EXPECT_FALSE(fs::exists(fs::symlink_status(Dir("partial") + "/cursors/" + alias)));
        EXPECT_TRUE(xcursor_oracle::LoadFromTheme("partial", names.mainName, 24).images.empty());
    }
    EXPECT_FALSE(IniFile(Dir("partial") + "/index.theme").ValueExists("Icon Theme", "Inherits"));
}

// A theme folder from elsewhere: its own files and keys stay; a cursor
// file that was a link (default -> left_ptr) becomes a file, and the file
// it pointed to becomes the alias, so no link loops.
TEST_F(CursorThemeTest, ExistingThemeUpdatedNotWiped) {
    const std::string dir = Dir("updated");
    fs::create_directories(dir + "/cursors");
    const std::string oldIndex = "[Icon Theme]\nName=Old\nExtra=1\n";
    tools::WriteFile(dir + "/index.theme", Bytes(oldIndex.begin(), oldIndex.end()));
    tools::WriteFile(dir + "/cursors/left_ptr", {1, 2, 3});
    fs::create_symlink("left_ptr", dir + "/cursors/default");
    tools::WriteFile(dir + "/cursors/zoom-in", {4, 5, 6});

    const auto cursors = Cursors();
    WriteCursorTheme(dir, "New", cursors);
    EXPECT_FALSE(fs::is_symlink(dir + "/cursors/default"));
    EXPECT_EQ(fs::read_symlink(dir + "/cursors/left_ptr"), "default");
    EXPECT_EQ(tools::ReadFile(dir + "/cursors/zoom-in"), (Bytes{4, 5, 6}));
    EXPECT_EQ(xcursor_oracle::LoadFromTheme("updated", "left_ptr", 24), OfSize(cursors.at(CursorRole::Arrow), 24));
    IniFile index(dir + "/index.theme");
    EXPECT_EQ(index.ReadString("Icon Theme", "Name", ""), "New");
    EXPECT_EQ(index.ReadString("Icon Theme", "Extra", ""), "1");

    // Written again over itself: the same theme.
    WriteCursorTheme(dir, "New", cursors);
    EXPECT_EQ(xcursor_oracle::LoadFromTheme("updated", "watch", 48), OfSize(cursors.at(CursorRole::Wait), 48));
}

TEST_F(CursorThemeTest, UnwritableCursorLeavesNothingWritten) {
    auto cursors = Cursors();
    cursors[CursorRole::Hand].images[1].xhot = 999;
    EXPECT_THROW(WriteCursorTheme(Dir("refused"), "Refused", cursors), Error);
    EXPECT_FALSE(fs::exists(Dir("refused")));
}

TEST_F(CursorThemeTest, FolderThatCannotBeMadeNamedInTheError) {
    const std::string file = Dir("plain-file");
    tools::WriteFile(file, {0});
    try {
        WriteCursorTheme(file, "X", Cursors());
        FAIL();
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
}

}  // namespace

}  // namespace tavrin
