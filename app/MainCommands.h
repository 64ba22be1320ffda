#pragma once
// MainCommands: the main window's commands as Qt actions, placed in the
// menus, the tool bar and the grid's popup menu, with their captions,
// hints, shortcuts and icons. Apply shows a CommandState on them. What a
// command does is wired by the main window.

#include <QObject>

#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QComboBox;
class QKeySequence;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace tavrin {

struct CommandState;

class MainCommands : public QObject {
    Q_OBJECT
public:
    explicit MainCommands(QMainWindow& window);

    void Apply(const CommandState& state);
    // Shows the popup's icon entries (on an icon) or its window entries;
    // the default entry is what a double click does.
    void PreparePopup(bool onIcon, bool editorSet, uint8_t doubleClickAction);

    QToolBar* mainToolBar = nullptr;
    QComboBox* formatCombo = nullptr;
    QToolButton* editButton = nullptr;
    QMenu* gridPopupMenu = nullptr;

    QAction* atFile_New = nullptr;
    QAction* atFile_Open = nullptr;
    QAction* atFile_Save = nullptr;
    QAction* atFile_Saveas = nullptr;
    QAction* atFile_NewWindow = nullptr;
    QAction* atFile_Options = nullptr;
    std::array<QAction*, 4> atFile_Recent{};
    QAction* atFile_Exit = nullptr;
    QAction* atFile_Properties = nullptr;
    QAction* atIcon_UserShell = nullptr;
    QAction* atIcon_Delete = nullptr;
    QAction* atIcon_Undelete = nullptr;
    QAction* atIcon_DeleteFormat = nullptr;
    QAction* atIcon_SelectAll = nullptr;
    QAction* atIcon_InvertSelect = nullptr;
    QAction* atIcon_Rename = nullptr;
    QAction* atIcon_Properties = nullptr;
    QAction* atIcon_PutIntoProgram = nullptr;
    QAction* atIcon_Copy = nullptr;
    QAction* atIcon_Paste = nullptr;
    QAction* atTool_Files = nullptr;
    QAction* atTool_Images = nullptr;
    QAction* atTool_Search = nullptr;
    QAction* atTool_Capture = nullptr;
    QAction* atTool_Clean = nullptr;
    // Save as ICO, BMP, JPG and PNG, and for other desktops.
    QAction* atTool_SaveICO = nullptr;
    QAction* atTool_SaveBMP = nullptr;
    QAction* atTool_SaveJPG = nullptr;
    QAction* atTool_SavePNG = nullptr;
    QAction* atTool_SaveICNS = nullptr;
    QAction* atTool_SaveIconset = nullptr;
    QAction* atTool_SaveTheme = nullptr;
    QAction* atView_Species = nullptr;
    QAction* atView_All = nullptr;
    QAction* atView_Desktop = nullptr;
    QAction* atView_Windows = nullptr;
    QAction* atView_SortName = nullptr;
    QAction* atView_SortImageCount = nullptr;
    QAction* atView_SortFormat = nullptr;
    QAction* atView_BackColor = nullptr;
    QAction* atView_ToolBar = nullptr;  // the tool bar's own, checked while it shows
    QAction* atHelp_Help = nullptr;
    QAction* atHelp_CheckNew = nullptr;
    QAction* atHelp_SendEmail = nullptr;
    QAction* atHelp_License = nullptr;
    QAction* atHelp_About = nullptr;

private:
    QMenu* viewMenu_ = nullptr;
    QAction* NewAction(const char* caption, const char* hint, const QKeySequence& shortcut,
                       const char* themeIcon = nullptr, int fallback = -1);
    void CreateActions();
    void CreateCaptureAndClipboardActions();
    void CreateMenus();
    void CreateToolBar();
    void AddCaptureAndClipboardItems(QMenu* iconMenu, QMenu* toolsMenu);
    void AddClipboardPopupEntries();
    void ApplyRecentEntries(const CommandState& state);

    struct PopupEntry {
        QAction* entry;
        QAction* command;  // null for a separator line
        int tag;           // 1: icon entry; otherwise a window entry
    };
    std::vector<PopupEntry> popupEntries_;
    QMainWindow& window_;
};

}  // namespace tavrin
