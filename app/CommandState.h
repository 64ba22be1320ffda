#pragma once
// CommandState: which of the main window's commands are enabled, checked
// or shown, the outside editor's caption, the status panels' texts and the
// window caption, decided from plain facts about the document, the view
// and the selection. MainWindow gathers the facts and applies the result.

#include "MainRules.h"
#include "view/ViewMode.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// What the commands' states follow from. The defaults describe an empty
// untitled document with nothing selected.
struct CommandFacts {
    int selectedCount = 0;
    int itemCount = 0;     // items the view holds
    int deletedCount = 0;  // items Undelete would bring back
    int iconCount = 0;     // icons in the document
    ViewMode viewMode = ViewMode::Windows;
    bool libraryModified = false;
    std::string editorPath;  // the outside editor; blank: none
    bool renaming = false;   // the rename box is open
    bool clipboardHoldsPicture = false;
    std::string fileName;  // blank: untitled
    std::vector<std::string> recentFiles;
    bool hintPanelBlank = false;  // the long-hint panel shows nothing
};

// One entry of the recent-files list in the File menu.
struct RecentEntryState {
    bool listed = false;  // the list has a file at this place: caption and hint apply
    bool shown = false;
    std::string caption;
    std::string hint;
};

struct CommandState {
    // File menu.
    bool saveEnabled = false;
    std::array<RecentEntryState, RecentFileList::kMaxCount> recentEntries{};

    // Icon menu.
    bool editWithShown = false;
    bool editWithEnabled = false;
    std::string editWithText;
    std::string editWithHint;
    bool editButtonEnabled = false;  // the tool button of Edit with
    bool deleteEnabled = false;
    bool deleteKeyIsShortcut = false;
    bool undeleteEnabled = false;
    bool deleteImagePageEnabled = false;
    bool selectAllEnabled = false;
    bool invertSelectionEnabled = false;
    bool renameEnabled = false;
    bool iconPropertiesEnabled = false;
    bool saveSelectedEnabled = false;  // Save as ICO, BMP, JPG and PNG
    bool putIntoProgramEnabled = false;
    bool copyImageEnabled = false;
    bool pasteEnabled = false;

    // Tools menu.
    bool eliminateDuplicatesEnabled = false;

    // View menu and tool bar.
    bool specificModeChecked = false;
    bool rawModeChecked = false;
    bool desktopModeChecked = false;
    bool windowsModeChecked = false;
    bool sortByFormatEnabled = false;
    bool formatComboEnabled = false;

    // Status bar and caption.
    std::optional<std::string> hintPanelText;  // set only in place of a blank panel
    std::string iconCountText;
    std::string modifiedText;
    std::string windowCaption;
};

CommandState DecideCommandState(const CommandFacts& facts);

}  // namespace tavrin
