/*
 * Tests the main window's rules without a window: when a library counts as modified, the caption,
 * question and status texts, the recent-file list and how it is stored, how a stored view mode and
 * colours are decoded, how open-dialog filters are built and shown, and how the `-left` argument
 * is recognised. Each is a free function or a small class that returns a value, so each case
 * checks one input against one result.
 */
#include "app/MainRules.h"
#include "app/Settings.h"

#include "support/PageBuilder.h"

#include <gtest/gtest.h>

namespace tavrin {

TEST(MainRules, LibraryModified) {
    // The arguments are the modified flag, the icon count and the file name.
    EXPECT_FALSE(IsLibraryModified(false, 0, ""));   // empty untitled document
    // A name of only spaces counts as untitled, so an untitled document holding icons is modified.
    EXPECT_TRUE(IsLibraryModified(false, 1, "  "));  // untitled with icons
    // A named file with icons but with the flag off is not modified.
    EXPECT_FALSE(IsLibraryModified(false, 1, "/x/a.icl"));
    EXPECT_TRUE(IsLibraryModified(true, 0, "/x/a.icl"));
}

TEST(MainRules, Texts) {
    EXPECT_EQ(WindowCaption(""), "Tavrin 1.0 -- Untitled");
    EXPECT_EQ(WindowCaption("/home/u/NAME.icl"), "Tavrin 1.0 -- NAME.icl");
    EXPECT_EQ(SaveChangesQuestion(" "), "Icon library [Untitled] has changed. Do you want to save the changes?");
    EXPECT_EQ(IconCountText(0), "");
    EXPECT_EQ(IconCountText(1), "1 icons");
    // The name is padded with spaces before the dash, and the byte size is grouped by thousands
    // with a comma: 3262 becomes 3,262.
    EXPECT_EQ(SelectionInfoText("Folder", 3, 3262), "Folder   - images(3) size(3,262)");
    // The index is zero-based and shown one higher after the `&` accelerator: 2 gives `&3`.
    EXPECT_EQ(RecentCaption(2, "/a/b/lib.icl"), "&3 lib.icl");
    EXPECT_EQ(RecentHint("/a/b/lib.icl"), "Open icon library - /a/b/lib.icl");
}

TEST(MainRules, RecentFilesRule) {
    RecentFileList recent;
    for (const char* path : {"/1.icl", "/2.icl", "/3.icl", "/4.icl", "/5.icl"}) recent.Add(path);
    // The list holds four paths; adding a fifth drops the oldest, `/1.icl`.
    EXPECT_EQ(recent.Items(), (std::vector<std::string>{"/2.icl", "/3.icl", "/4.icl", "/5.icl"}));
    // A path matching an entry without regard to case is neither moved nor re-spelled.
    recent.Add("/3.ICL");  // listed already, in another case: stays in place
    EXPECT_EQ(recent.Items()[1], "/3.icl");
    EXPECT_EQ(recent.Count(), 4);
    recent.Delete(0);
    // Index 7 is past the end; the front after both deletes shows nothing more was removed.
    recent.Delete(7);
    EXPECT_EQ(recent.Items().front(), "/3.icl");

    Settings config(testpages::TempPath("recent-rule.ini"));
    recent.Save(config);
    // After the deletes the list is `/3`, `/4`, `/5`, so `FileName2` holds `/5.icl` and
    // `FileName3` holds nothing.
    EXPECT_EQ(config.GetString("Recent", "FileName2"), "/5.icl");
    EXPECT_EQ(config.GetString("Recent", "FileName3"), "");
    config.SetString("Recent", "FileName3", "/3.Icl");  // a duplicate is read once
    RecentFileList loaded;
    loaded.Load(config);
    EXPECT_EQ(loaded.Items(), (std::vector<std::string>{"/3.icl", "/4.icl", "/5.icl"}));
}

TEST(MainRules, StartViewMode) {
    // Each pair is a stored value and the mode it gives. 258 gives 2, as 2 does, while
    // out-of-range values such as 3, -1 and 99 give mode 1.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {-1, 1}, {256 + 2, 2}, {99, 1}};
    for (const auto& [stored, mode] : cases) EXPECT_EQ(static_cast<int>(StartViewMode(stored)), mode) << stored;
}

TEST(MainRules, ColoursAreStoredBlueGreenRed) {
    EXPECT_EQ(ColorToConfig(0xFFFFFF), 16777215);
    // The red and blue bytes swap places: 0x123456 is stored as 0x563412, and reading swaps them
    // back.
    EXPECT_EQ(ColorToConfig(0x123456), 0x563412);
    EXPECT_EQ(ColorFromConfig(0x563412), 0x123456u);
    EXPECT_EQ(ColorFromConfig(-2147483643), 0xFFFFFFu);  // a system colour: the window's white
}

TEST(MainRules, OpenFilter) {
    const std::string fixed =
        "Icon Library (*.ICL)|*.icl|Icon (*.ICO,*.CUR,*.ANI)|*.ico;*.cur;*.ani|Application (*.EXE,*.DLL)|*.exe;*.dll";
    // Any file may be picked last: files without extension are read by their content.
    const std::string anyFile = "|All files (*)|*";
    // Built-in icon importers and importers without an extension are not listed.
    EXPECT_EQ(BuildOpenFilter({{"ICL", "Icon Library", {}}, {"ico", "Icon", {"cur"}}, {"", "Screen", {}}}),
              fixed + anyFile);
    // One more importer: no "All support files" entry yet.
    EXPECT_EQ(BuildOpenFilter({{"CPL", "Module", {"OCX"}}}), fixed + "|Module (*.CPL,*.OCX)|*.CPL;*.OCX" + anyFile);
    // With two or more added importers, an "All support files" entry comes first. It lists the
    // fixed patterns capitalised (`*.Icl`) and the importers' patterns as given, before the fixed
    // entries and the importers' own.
    EXPECT_EQ(BuildOpenFilter({{"CPL", "Module", {"OCX"}}, {"bmp", "Bitmap", {}}}),
              "All support files|*.Icl;*.Ico;*.Cur;*.Ani;*.Exe;*.Dll;*.CPL;*.OCX;*.bmp|" + fixed +
                  "|Module (*.CPL,*.OCX)|*.CPL;*.OCX|Bitmap (*.bmp)|*.bmp" + anyFile);
}

TEST(MainRules, DialogFiltersShowEachPatternOnce) {
    // The label's own list is replaced by the patterns, lower-cased and space-separated.
    EXPECT_EQ(DialogFilters("Apple Icon (*.ICNS)|*.icns"), std::vector<std::string>{"Apple Icon (*.icns)"});
    // Patterns equal without regard to case are kept once: `*.Icl;*.ico;*.ICL` gives `*.icl
    // *.ico`.
    EXPECT_EQ(DialogFilters("A|*.Icl;*.ico;*.ICL|B|*.x"), (std::vector<std::string>{"A (*.icl *.ico)", "B (*.x)"}));
    EXPECT_EQ(DialogFilters("Module (*.CPL,*.OCX)|*.CPL;*.OCX|Icon (*.ico)|*.ico|All files (*)|*"),
              (std::vector<std::string>{"Module (*.cpl *.ocx)", "Icon (*.ico)", "All files (*)"}));
}

TEST(MainRules, LeftArgumentInAnyCase) {
    // The leading dash is required, and the rest matches in any case.
    for (const char* arg : {"-left", "-LEFT", "-LeFt"}) EXPECT_TRUE(IsLeftArgument(arg));
    EXPECT_FALSE(IsLeftArgument("left"));
}

}  // namespace tavrin
