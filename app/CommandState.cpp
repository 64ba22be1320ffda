/*
 * Turns CommandFacts into a CommandState with pure functions and no widgets. DecideCommandState
 * calls five deciders, each filling its own group of fields: the File menu with its recent list,
 * the outside editor command, the icon commands, the view modes, and the status and caption texts.
 * Each field a decider does not write keeps CommandState's default. Texts are translated in the
 * "MainRules" context, and QT_TRANSLATE_NOOP marks their sources for extraction.
 */
#include "CommandState.h"

#include "platform/AsciiText.h"
#include "platform/FilePath.h"
#include "platform/Messages.h"

namespace tavrin {

namespace {

void DecideFileCommands(const CommandFacts& facts, CommandState& state) {
    state.saveEnabled = facts.libraryModified;
    // Every slot of the fixed array is visited. With three recent files, slots 0 to 2 are listed
    // and the later slots are not, their caption and hint left empty.
    for (size_t index = 0; index < state.recentEntries.size(); ++index) {
        RecentEntryState& entry = state.recentEntries[index];
        entry.listed = index < facts.recentFiles.size();
        if (!entry.listed) continue;
        const std::string& path = facts.recentFiles[index];
        // A listed path that is blank after trimming still gets a caption and hint but stays
        // hidden.
        entry.shown = !Trim(path).empty();
        entry.caption = RecentCaption(static_cast<int>(index), path);
        entry.hint = RecentHint(path);
    }
}

void DecideEditorCommand(const CommandFacts& facts, CommandState& state) {
    // Only the editor's file name goes into the caption and hint. The full path decides below
    // whether the command is shown at all.
    const std::string editor = FileNamePart(facts.editorPath);
    state.editWithText =
        msg::Fill(msg::Translate("MainRules", QT_TRANSLATE_NOOP("MainRules", "Edit with %1")), {editor});
    state.editWithHint = msg::Fill(
        msg::Translate("MainRules", QT_TRANSLATE_NOOP("MainRules", "Edit the currently selected icon with %1")),
        {editor});
    state.editWithShown = !Trim(facts.editorPath).empty();
    // Enabling depends on the selection alone, so a hidden Edit with command can still be enabled.
    state.editWithEnabled = facts.selectedCount == 1;
    // The tool button follows its command, which a hidden command disables.
    state.editButtonEnabled = state.editWithEnabled && state.editWithShown;
}

void DecideIconCommands(const CommandFacts& facts, CommandState& state) {
    const bool any = facts.selectedCount > 0;
    // The commands of one icon follow the selection, wherever the grid is
    // scrolled: the window brings the icon into view when it needs to.
    const bool one = facts.selectedCount == 1;
    state.saveSelectedEnabled = any;
    // A program's icon group takes one icon.
    state.putIntoProgramEnabled = facts.selectedCount == 1;
    state.deleteEnabled = any;
    // While the rename box is open the Delete key belongs to it.
    state.deleteKeyIsShortcut = !facts.renaming;
    state.undeleteEnabled = facts.deletedCount > 0;
    // Both selection commands count the view's items rather than the icons of the document.
    state.selectAllEnabled = facts.itemCount > 0;
    state.invertSelectionEnabled = facts.itemCount > 0;
    state.renameEnabled = one;
    state.iconPropertiesEnabled = one;
    state.deleteImagePageEnabled = one;
    state.copyImageEnabled = any;
    state.pasteEnabled = facts.clipboardHoldsPicture;
    // Finding duplicates needs at least two icons in the document.
    state.eliminateDuplicatesEnabled = facts.iconCount >= 2;
}

void DecideViewCommands(const CommandFacts& facts, CommandState& state) {
    const bool specific = facts.viewMode == ViewMode::Specific;
    state.specificModeChecked = specific;
    state.rawModeChecked = facts.viewMode == ViewMode::Raw;
    state.desktopModeChecked = facts.viewMode == ViewMode::Desktop;
    state.windowsModeChecked = facts.viewMode == ViewMode::Windows;
    // Both only mean something for the chosen image format.
    state.sortByFormatEnabled = specific;
    state.formatComboEnabled = specific;
}

void DecideStatusTexts(const CommandFacts& facts, CommandState& state) {
    // When the panel is not blank, hintPanelText stays unset and the panel keeps its text.
    if (facts.hintPanelBlank)
        state.hintPanelText = msg::Translate("MainRules", QT_TRANSLATE_NOOP("MainRules", "For Help, press F1"));
    state.iconCountText = IconCountText(facts.iconCount);
    state.modifiedText =
        facts.libraryModified ? msg::Translate("MainRules", QT_TRANSLATE_NOOP("MainRules", "Modified")) : "";
    state.windowCaption = WindowCaption(facts.fileName);
}

}  // namespace

// Each decider writes fields no other one writes, so the order of the calls does not change the
// result.
CommandState DecideCommandState(const CommandFacts& facts) {
    CommandState state;
    DecideFileCommands(facts, state);
    DecideEditorCommand(facts, state);
    DecideIconCommands(facts, state);
    DecideViewCommands(facts, state);
    DecideStatusTexts(facts, state);
    return state;
}

}  // namespace tavrin
