// The states of the main window's commands, decided from plain facts: one
// table per family of rules.

#include "app/CommandState.h"

#include <gtest/gtest.h>

namespace tavrin {

namespace {

// Builds the facts of a three-icon, three-item document in which only the selection count varies.
// The count rules tested further down therefore stay met, and only the selection rules can change
// the outcome.
CommandFacts Selection(int selected) {
    CommandFacts facts;
    facts.selectedCount = selected;
    facts.itemCount = 3;
    facts.iconCount = 3;
    return facts;
}

}  // namespace

// Zero, one and two selected icons. Commands that act on the whole selection need at least one
// icon, and commands that act on a single icon need exactly one, so two selected turns the second
// group off while the first stays on.
TEST(CommandState, SelectionEnablesTheIconCommands) {
    struct Case {
        const char* what;
        CommandFacts facts;
        bool anySelected;  // delete, save as, copy
        bool exactlyOne;   // the commands of one icon, wherever the grid is scrolled
    };
    const Case cases[] = {
        {"nothing selected", Selection(0), false, false},
        {"one selected", Selection(1), true, true},
        {"two selected", Selection(2), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandState state = DecideCommandState(c.facts);
        EXPECT_EQ(state.deleteEnabled, c.anySelected);
        EXPECT_EQ(state.saveSelectedEnabled, c.anySelected);
        EXPECT_EQ(state.copyImageEnabled, c.anySelected);
        EXPECT_EQ(state.renameEnabled, c.exactlyOne);
        EXPECT_EQ(state.iconPropertiesEnabled, c.exactlyOne);
        EXPECT_EQ(state.deleteImagePageEnabled, c.exactlyOne);
        EXPECT_EQ(state.editWithEnabled, c.exactlyOne);
        EXPECT_EQ(state.putIntoProgramEnabled, c.exactlyOne);
    }
}

// In this table, select all and invert selection follow the items in view, undelete follows the
// deleted items, and eliminate duplicates needs two or more icons in the document. The last row
// keeps two icons while no item is in view, so undelete and eliminate hold while selecting does
// not.
TEST(CommandState, CountsEnableSelectingUndeletingAndEliminating) {
    struct Case {
        const char* what;
        int items, deleted, icons;
        bool selecting, undelete, eliminate;
    };
    const Case cases[] = {
        {"empty document", 0, 0, 0, false, false, false},
        {"one icon", 1, 0, 1, true, false, false},
        {"two icons: duplicates possible", 2, 0, 2, true, false, true},
        {"every item deleted, icons still in the document", 0, 2, 2, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandFacts facts;
        facts.itemCount = c.items;
        facts.deletedCount = c.deleted;
        facts.iconCount = c.icons;
        const CommandState state = DecideCommandState(facts);
        EXPECT_EQ(state.selectAllEnabled, c.selecting);
        EXPECT_EQ(state.invertSelectionEnabled, c.selecting);
        EXPECT_EQ(state.undeleteEnabled, c.undelete);
        EXPECT_EQ(state.eliminateDuplicatesEnabled, c.eliminate);
    }
}

TEST(CommandState, ViewModeChecksItsCommandAndOnlySpecificChoosesAFormat) {
    // Each of the four modes in turn: exactly one mode command is checked, and sorting by format
    // and the format box are on only in the specific mode.
    for (const ViewMode mode : {ViewMode::Desktop, ViewMode::Windows, ViewMode::Raw, ViewMode::Specific}) {
        // The enum class has no stream output, so the trace shows the mode's number.
        SCOPED_TRACE(static_cast<int>(mode));
        CommandFacts facts;
        facts.viewMode = mode;
        const CommandState state = DecideCommandState(facts);
        EXPECT_EQ(state.desktopModeChecked, mode == ViewMode::Desktop);
        EXPECT_EQ(state.windowsModeChecked, mode == ViewMode::Windows);
        EXPECT_EQ(state.rawModeChecked, mode == ViewMode::Raw);
        EXPECT_EQ(state.specificModeChecked, mode == ViewMode::Specific);
        EXPECT_EQ(state.sortByFormatEnabled, mode == ViewMode::Specific);
        EXPECT_EQ(state.formatComboEnabled, mode == ViewMode::Specific);
    }
}

// An empty file name puts "Untitled" after the program title, otherwise only the file's last path
// part. Save follows the modified flag alone. The count panel stays empty at zero icons and reads
// "1 icons" for one, with no singular form.
TEST(CommandState, DocumentGivesSaveThePanelsAndTheCaption) {
    struct Case {
        const char* what;
        std::string fileName;
        int icons;
        bool modified;
        bool save;
        std::string countText, modifiedText, caption;
    };
    const Case cases[] = {
        {"empty untitled document", "", 0, false, false, "", "", "Tavrin 1.0 -- Untitled"},
        {"icon file opened as untitled", "", 1, true, true, "1 icons", "Modified", "Tavrin 1.0 -- Untitled"},
        {"saved library", "/x/new.icl", 3, false, false, "3 icons", "", "Tavrin 1.0 -- new.icl"},
        {"changed library", "/x/a.icl", 2, true, true, "2 icons", "Modified", "Tavrin 1.0 -- a.icl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandFacts facts;
        facts.fileName = c.fileName;
        facts.iconCount = c.icons;
        // Item count equals icon count, so the document has nothing deleted and only the listed
        // facts vary.
        facts.itemCount = c.icons;
        facts.libraryModified = c.modified;
        const CommandState state = DecideCommandState(facts);
        EXPECT_EQ(state.saveEnabled, c.save);
        EXPECT_EQ(state.iconCountText, c.countText);
        EXPECT_EQ(state.modifiedText, c.modifiedText);
        EXPECT_EQ(state.windowCaption, c.caption);
    }
}

// Text and hint end with the last part of the editor path, so a path of two blanks leaves "Edit
// with " followed by those blanks. The command's enabled state follows the selection alone, while
// the button needs both a shown command and exactly one selected icon.
TEST(CommandState, OutsideEditorCommandAndItsButton) {
    struct Case {
        std::string editor;
        int selected;
        bool shown, enabled, button;
        std::string text, hint;
    };
    const Case cases[] = {
        {"/usr/bin/editor", 1, true, true, true, "Edit with editor", "Edit the currently selected icon with editor"},
        {"/usr/bin/editor", 0, true, false, false, "Edit with editor", "Edit the currently selected icon with editor"},
        {"/usr/bin/editor", 2, true, false, false, "Edit with editor", "Edit the currently selected icon with editor"},
        // No editor: hidden, and the button (which follows it) is off even
        // with one icon selected.
        {"", 1, false, true, false, "Edit with ", "Edit the currently selected icon with "},
        {"  ", 1, false, true, false, "Edit with   ", "Edit the currently selected icon with   "},
    };
    for (const Case& c : cases) {
        // The path is quoted in the trace, so a blank path stays visible when a case fails.
        SCOPED_TRACE("'" + c.editor + "', selected " + std::to_string(c.selected));
        CommandFacts facts = Selection(c.selected);
        facts.editorPath = c.editor;
        const CommandState state = DecideCommandState(facts);
        EXPECT_EQ(state.editWithShown, c.shown);
        EXPECT_EQ(state.editWithEnabled, c.enabled);
        EXPECT_EQ(state.editButtonEnabled, c.button);
        EXPECT_EQ(state.editWithText, c.text);
        EXPECT_EQ(state.editWithHint, c.hint);
    }
}

// Default facts give the baseline: Delete acts as a shortcut, paste is off and no hint text is
// set. The three facts below then flip each rule in one call.
TEST(CommandState, SingleFactRules) {
    CommandFacts facts;
    EXPECT_TRUE(DecideCommandState(facts).deleteKeyIsShortcut);
    EXPECT_FALSE(DecideCommandState(facts).pasteEnabled);
    EXPECT_EQ(DecideCommandState(facts).hintPanelText, std::nullopt);  // a hint or the selection stays

    facts.renaming = true;  // the rename box takes the Delete key
    facts.clipboardHoldsPicture = true;
    facts.hintPanelBlank = true;
    const CommandState state = DecideCommandState(facts);
    EXPECT_FALSE(state.deleteKeyIsShortcut);
    EXPECT_TRUE(state.pasteEnabled);
    // A blank hint panel gets the standing help text instead of being left alone.
    EXPECT_EQ(state.hintPanelText, "For Help, press F1");
}

// Three listed files, the middle one only blanks.
TEST(CommandState, RecentEntriesShowTheListedFiles) {
    CommandFacts facts;
    facts.recentFiles = {"/a/b/lib.icl", "  ", "/c/two.icl"};
    const CommandState state = DecideCommandState(facts);
    const auto& entries = state.recentEntries;
    // entries[3] is read though only three files are listed, so recentEntries has at least four
    // slots. The unused fourth is neither listed nor shown.
    EXPECT_TRUE(entries[0].listed && entries[0].shown);
    // The caption is '&', the one-based place and the file's last path part, so the digit becomes
    // the entry's mnemonic; the hint carries the full path.
    EXPECT_EQ(entries[0].caption, "&1 lib.icl");
    EXPECT_EQ(entries[0].hint, "Open icon library - /a/b/lib.icl");
    EXPECT_TRUE(entries[1].listed);
    EXPECT_FALSE(entries[1].shown);  // a blank entry stays hidden
    EXPECT_TRUE(entries[2].shown);
    EXPECT_EQ(entries[2].caption, "&3 two.icl");  // numbered by place, not by shown entries
    EXPECT_FALSE(entries[3].listed || entries[3].shown);
}

}  // namespace tavrin
