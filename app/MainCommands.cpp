#include "MainCommands.h"

#include "CommandState.h"
#include "ToolIcons.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace tavrin {

namespace {

// Popup entries shown both on an icon and elsewhere.
constexpr int kPopupEverywhere = 3;

}  // namespace

MainCommands::MainCommands(QMainWindow& window) : QObject(&window), window_(window) {
    CreateActions();
    CreateCaptureAndClipboardActions();
    CreateMenus();
    CreateToolBar();
}

QAction* MainCommands::NewAction(const char* caption, const char* hint, const QKeySequence& shortcut,
                             const char* themeIcon, int fallback) {
    auto* action = new QAction(caption, &window_);
    action->setStatusTip(hint);
    action->setToolTip(hint);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    if (themeIcon) {
        const QIcon own = fallback >= 0 ? window_.style()->standardIcon(static_cast<QStyle::StandardPixmap>(fallback)) : QIcon();
        action->setIcon(QIcon::fromTheme(themeIcon, own));
    }
    return action;
}

void MainCommands::CreateActions() {
    atFile_New = NewAction("&New", "Create a new icon library", QKeySequence("Ctrl+N"), "document-new",
                           QStyle::SP_FileIcon);
    atFile_Open = NewAction("&Open...", "Open a icon library", QKeySequence("Ctrl+O"), "document-open",
                            QStyle::SP_DialogOpenButton);
    atFile_Save = NewAction("&Save", "Save current icon library", QKeySequence("Ctrl+S"), "document-save",
                            QStyle::SP_DialogSaveButton);
    atFile_Saveas = NewAction("Save &as...",
                              "Save the active icon library with a different name or in a different location", {},
                              "document-save-as", QStyle::SP_DialogSaveButton);
    atFile_NewWindow = NewAction("New &window", "Create a new Tavrin window", QKeySequence("Alt+N"), "window-new",
                                 QStyle::SP_TitleBarNormalButton);
    atFile_Options = NewAction("&Options...", "Allows you view and change options", {}, "preferences-system",
                               QStyle::SP_FileDialogDetailedView);
    for (int tag = 0; tag < 4; ++tag) {
        atFile_Recent[static_cast<size_t>(tag)] = NewAction("", "", {});
        atFile_Recent[static_cast<size_t>(tag)]->setVisible(false);
    }
    atFile_Exit = NewAction("E&xit", "Close the open icon library and then close the product", QKeySequence("Alt+F4"),
                            "application-exit", QStyle::SP_DialogCloseButton);
    atFile_Properties = NewAction("Icon library &properties...", "Icon library properties", {}, "document-properties",
                                  QStyle::SP_FileDialogInfoView);

    atIcon_UserShell = NewAction("Edit with", "Edit the currently selected icon with", {}, "document-edit",
                                 QStyle::SP_FileDialogContentsView);
    atIcon_Delete = NewAction("&Delete", "Remove current selected icon(s) from library", QKeySequence(Qt::Key_Delete),
                              "edit-delete", QStyle::SP_TrashIcon);
    atIcon_Undelete = NewAction("&Undelete", "Reinsert the icons you delete", QKeySequence("Ctrl+Z"), "edit-undo",
                                QStyle::SP_ArrowBack);
    atIcon_DeleteFormat = NewAction("D&elete image page", "Remove a specific image format from an current selected icon",
                                    {});
    // The theme's picture or none: the style's stand-in is a check mark,
    // which in a menu reads as a command that is on.
    atIcon_SelectAll = NewAction("&Select all", "selects all items in the window", QKeySequence("Ctrl+A"),
                                 "edit-select-all");
    atIcon_InvertSelect = NewAction("&Invert select", "Toggles the selected state of all items in the view", {});
    atIcon_Rename = NewAction("&Rename...", "Renames the selected icon", QKeySequence(Qt::Key_F2));
    atIcon_Properties = NewAction("Icon &properties...", "Allows you to view properties for the selected icon",
                                  QKeySequence("Ctrl+P"), "document-properties", QStyle::SP_FileDialogInfoView);

    atTool_Files = NewAction("Extract icons from &files...",
                             "Extract icons from ICO, CUR, ICL, EXE, DLL, CPL, OCX files and add them into current library",
                             QKeySequence(Qt::Key_F6));
    atTool_Images = NewAction("Create icon from &images...",
                              "Create icons from image files in 24 formats and add them into current library",
                              QKeySequence(Qt::Key_F7));
    // Two pictures of their own: the theme's import and picture icons are
    // missing from many themes, and the style's stand-ins are two folders.
    atTool_Files->setIcon(ExtractIconsPicture());
    atTool_Images->setIcon(ImagesPicture());
    atTool_Search = NewAction("&Search icons...", "Search icons in folder and add them into current library",
                              QKeySequence("Ctrl+F"), "edit-find", QStyle::SP_FileDialogContentsView);
    atTool_Clean = NewAction("&Eliminate duplicate icons", "Eliminate duplicate icons from current library",
                             QKeySequence("Ctrl+L"), "edit-clear", QStyle::SP_DialogResetButton);
    atTool_SaveICO = NewAction("Save as &ICO...", "Save current selected icons to  ICO files", {});
    atTool_SaveBMP = NewAction("Save as &BMP...", "Save current selected icons to BMP files", {});
    atTool_SaveJPG = NewAction("Save as &JPG...", "Save current selected icons to JPG files", {});
    atTool_SavePNG = NewAction("Save as &PNG...", "Save current selected icons to PNG files", {});
    atTool_SaveICNS = NewAction("Save as IC&NS...", "Save current selected icons to Apple icon files", {});
    atTool_SaveIconset =
        NewAction("Save as ic&onset...", "Save current selected icons to Apple iconset folders", {});
    atTool_SaveTheme =
        NewAction("Save as icon t&heme...", "Save current selected icons into a freedesktop icon theme folder", {});
    atIcon_PutIntoProgram =
        NewAction("Pu&t into program...", "Put the selected icon into a Windows program as its icon", {});

    atView_Species = NewAction("&Specific mode", "Displays specific image", {}, "view-filter",
                               QStyle::SP_FileDialogListView);
    atView_All = NewAction("&Raw mode", "Displays all image formats included in each icon", {}, "view-list-details",
                           QStyle::SP_FileDialogDetailedView);
    atView_Desktop = NewAction("&Desktop mode (Large)", "Displays a large icon", {}, "user-desktop",
                               QStyle::SP_DesktopIcon);
    atView_Windows = NewAction("&Windows mode (Large && Small)", "Displays both large and small icons", {},
                               "view-list-icons", QStyle::SP_ComputerIcon);
    for (QAction* mode : {atView_Species, atView_All, atView_Desktop, atView_Windows}) mode->setCheckable(true);
    atView_SortName = NewAction("&Name", "Sorts items by name", {});
    atView_SortImageCount = NewAction("Image Count", "Sorts items by images count", {});
    atView_SortFormat = NewAction("Icon Format", "Sorts items by specific image format", {});
    atView_BackColor = NewAction("Change &background color...", "Change background color...", {},
                                 "preferences-desktop-color", QStyle::SP_DesktopIcon);

    atHelp_Help = NewAction("&Help", "Displays the Help Topics dialog box", QKeySequence(Qt::Key_F1), "help-contents",
                            QStyle::SP_DialogHelpButton);
    atHelp_CheckNew = NewAction("Check for a &new version...", "Check for the newest version", {});
    atHelp_SendEmail = NewAction("Send &E-mail to author...", "Send an email to author", {});
    atHelp_License = NewAction("&License agreement", "Displays Tavrin license information", {});
    atHelp_About = NewAction("&About...", "Displays program information, version number and copyright", {},
                             "help-about", QStyle::SP_MessageBoxInformation);

}

void MainCommands::CreateMenus() {
    QMenu* file = window_.menuBar()->addMenu("&File");
    file->addActions({atFile_New, atFile_Open});
    file->addSeparator();
    file->addActions({atFile_Save, atFile_Saveas});
    file->addSeparator();
    file->addAction(atFile_NewWindow);
    file->addSeparator();
    file->addAction(atFile_Options);
    file->addSeparator();
    for (QAction* recent : atFile_Recent) file->addAction(recent);
    file->addSeparator();
    file->addAction(atFile_Exit);

    QMenu* icon = window_.menuBar()->addMenu("&Icon");
    icon->addAction(atIcon_UserShell);
    icon->addSeparator();
    icon->addActions({atIcon_Delete, atIcon_Undelete, atIcon_DeleteFormat});
    icon->addSeparator();
    icon->addActions({atIcon_SelectAll, atIcon_InvertSelect});
    icon->addSeparator();
    icon->addAction(atIcon_Rename);
    icon->addSeparator();
    icon->addActions({atTool_SaveICO, atTool_SaveBMP, atTool_SaveJPG, atTool_SavePNG, atTool_SaveICNS,
                      atTool_SaveIconset, atTool_SaveTheme, atIcon_PutIntoProgram});
    icon->addSeparator();
    icon->addAction(atIcon_Properties);

    QMenu* tools = window_.menuBar()->addMenu("&Tools");
    tools->addActions({atTool_Files, atTool_Images});
    tools->addSeparator();
    tools->addAction(atTool_Search);
    tools->addSeparator();
    tools->addAction(atTool_Clean);

    QMenu* view = window_.menuBar()->addMenu("&View");
    view->addActions({atView_Species, atView_All, atView_Desktop, atView_Windows});
    view->addSeparator();
    QMenu* arrange = view->addMenu("Arrange Icons By");
    arrange->addActions({atView_SortName, atView_SortImageCount, atView_SortFormat});
    view->addSeparator();
    view->addAction(atView_BackColor);
    viewMenu_ = view;

    QMenu* help = window_.menuBar()->addMenu("&Help");
    help->addAction(atHelp_Help);
    help->addSeparator();
    help->addActions({atHelp_CheckNew, atHelp_SendEmail});
    help->addSeparator();
    help->addAction(atHelp_License);
    help->addSeparator();
    help->addAction(atHelp_About);
    AddCaptureAndClipboardItems(icon, tools);

    // The grid's popup menu. Its entries are its own, so that showing or
    // hiding them leaves the main menu alone; each runs its command.
    gridPopupMenu = new QMenu(&window_);
    const std::pair<QAction*, int> entries[] = {
        {atIcon_UserShell, 1}, {nullptr, 0},         {atIcon_Delete, 1},  {atIcon_Undelete, 1},
        {atIcon_DeleteFormat, 1}, {nullptr, 0},      {atIcon_Rename, 1},  {nullptr, 0},
        {atTool_SaveICO, 1},   {atTool_SaveBMP, 1}, {atTool_SaveJPG, 1}, {atTool_SavePNG, 1},
        {atTool_SaveICNS, 1},  {atTool_SaveIconset, 1}, {atTool_SaveTheme, 1},
        {atIcon_PutIntoProgram, 1},
        {nullptr, 0},          {atIcon_Properties, 1}, {nullptr, 0},     {atView_BackColor, 2},
        {nullptr, 0},          {atFile_Properties, 2}};
    for (const auto& [command, tag] : entries) {
        QAction* entry = command ? gridPopupMenu->addAction(command->icon(), command->text()) : gridPopupMenu->addSeparator();
        if (command) connect(entry, &QAction::triggered, command, &QAction::trigger);
        popupEntries_.push_back({entry, command, tag});
    }
    AddClipboardPopupEntries();
}

void MainCommands::CreateToolBar() {
    mainToolBar = window_.addToolBar("ToolBar1");  // the title the tool bar menu shows
    mainToolBar->setObjectName("mainToolBar");
    mainToolBar->setMovable(false);
    mainToolBar->setIconSize(QSize(16, 16));
    // Hidden from its own context menu, it comes back from the View menu.
    atView_ToolBar = mainToolBar->toggleViewAction();
    atView_ToolBar->setText(tr("&Toolbar"));
    atView_ToolBar->setStatusTip(tr("Shows or hides the toolbar"));
    viewMenu_->insertAction(viewMenu_->actions().constFirst(), atView_ToolBar);
    viewMenu_->insertSeparator(viewMenu_->actions().at(1));
    mainToolBar->addActions({atFile_New, atFile_Open, atFile_Save});
    mainToolBar->addSeparator();
    formatCombo = new QComboBox(mainToolBar);
    formatCombo->setFixedWidth(144);
    formatCombo->setToolTip("Image format of the specific mode");
    mainToolBar->addWidget(formatCombo);
    mainToolBar->addActions({atView_Species, atView_All, atView_Desktop, atView_Windows});
    mainToolBar->addSeparator();
    mainToolBar->addActions({atTool_Files, atTool_Images, atTool_Search});
    mainToolBar->addSeparator();
    editButton = new QToolButton(mainToolBar);
    editButton->setDefaultAction(atIcon_UserShell);
    editButton->setAutoRaise(true);
    mainToolBar->addWidget(editButton);
    mainToolBar->addAction(atTool_Clean);
    mainToolBar->addSeparator();
    mainToolBar->addAction(atFile_Exit);
}

void MainCommands::CreateCaptureAndClipboardActions() {
    atTool_Capture = NewAction("Capture icon from &screen...",
                               "Capture a part of the screen and add it into current library as an icon", {},
                               "camera-photo", QStyle::SP_DesktopIcon);
    atIcon_Copy = NewAction("&Copy image", "Copy the selected icon's image to the clipboard",
                            QKeySequence("Ctrl+C"), "edit-copy");
    atIcon_Paste = NewAction("&Paste as new icon", "Add the picture on the clipboard into current library as an icon",
                             QKeySequence("Ctrl+V"), "edit-paste");
}

void MainCommands::AddCaptureAndClipboardItems(QMenu* iconMenu, QMenu* toolsMenu) {
    iconMenu->insertAction(atIcon_SelectAll, atIcon_Copy);
    iconMenu->insertAction(atIcon_SelectAll, atIcon_Paste);
    iconMenu->insertSeparator(atIcon_SelectAll);
    toolsMenu->insertAction(atTool_Search, atTool_Capture);
    toolsMenu->insertSeparator(atTool_Search);
}

void MainCommands::AddClipboardPopupEntries() {
    // The popup: after the page entry, copy (on an icon) and paste (anywhere).
    auto at = std::find_if(popupEntries_.begin(), popupEntries_.end(),
                           [this](const PopupEntry& e) { return e.command == atIcon_DeleteFormat; });
    if (at != popupEntries_.end()) ++at;
    QAction* before = at != popupEntries_.end() ? at->entry : nullptr;
    std::vector<PopupEntry> added;
    for (const auto& [command, tag] : {std::pair{atIcon_Copy, 1}, std::pair{atIcon_Paste, kPopupEverywhere}}) {
        auto* entry = new QAction(command->icon(), command->text(), gridPopupMenu);
        gridPopupMenu->insertAction(before, entry);
        connect(entry, &QAction::triggered, command, &QAction::trigger);
        added.push_back({entry, command, tag});
    }
    popupEntries_.insert(at, added.begin(), added.end());
}

void MainCommands::PreparePopup(bool onIcon, bool editorSet, uint8_t doubleClickAction) {
    gridPopupMenu->setDefaultAction(nullptr);
    for (const PopupEntry& e : popupEntries_) {
        e.entry->setVisible(e.tag == kPopupEverywhere || (e.tag == 1 ? onIcon : !onIcon));
        if (!e.command) continue;
        e.entry->setText(e.command->text());
        e.entry->setEnabled(e.command->isEnabled());
        if (e.command == atIcon_UserShell && !editorSet) e.entry->setVisible(false);
        if (e.entry->isVisible() && ((e.command == atIcon_Properties && doubleClickAction == 1) ||
                                     (e.command == atIcon_UserShell && doubleClickAction == 0)))
            gridPopupMenu->setDefaultAction(e.entry);
    }
}

void MainCommands::ApplyRecentEntries(const CommandState& state) {
    for (size_t tag = 0; tag < atFile_Recent.size(); ++tag) {
        QAction* action = atFile_Recent[tag];
        const RecentEntryState& entry = state.recentEntries[tag];
        action->setVisible(entry.shown);
        if (!entry.listed) continue;
        action->setText(QString::fromLocal8Bit(entry.caption));
        action->setStatusTip(QString::fromLocal8Bit(entry.hint));
        action->setToolTip(action->statusTip());
    }
}

void MainCommands::Apply(const CommandState& state) {
    atIcon_Delete->setShortcut(state.deleteKeyIsShortcut ? QKeySequence(Qt::Key_Delete) : QKeySequence());
    formatCombo->setEnabled(state.formatComboEnabled);

    atFile_Save->setEnabled(state.saveEnabled);
    ApplyRecentEntries(state);
    atIcon_UserShell->setText(QString::fromLocal8Bit(state.editWithText));
    atIcon_UserShell->setStatusTip(QString::fromLocal8Bit(state.editWithHint));
    atIcon_UserShell->setVisible(state.editWithShown);
    atIcon_UserShell->setEnabled(state.editWithEnabled);
    // After its command, whose every change resets the button as well.
    editButton->setEnabled(state.editButtonEnabled);
    for (QAction* save : {atTool_SaveICO, atTool_SaveBMP, atTool_SaveJPG, atTool_SavePNG, atTool_SaveICNS,
                          atTool_SaveIconset, atTool_SaveTheme})
        save->setEnabled(state.saveSelectedEnabled);
    atIcon_Delete->setEnabled(state.deleteEnabled);
    atIcon_Undelete->setEnabled(state.undeleteEnabled);
    atIcon_SelectAll->setEnabled(state.selectAllEnabled);
    atIcon_InvertSelect->setEnabled(state.invertSelectionEnabled);
    atIcon_Rename->setEnabled(state.renameEnabled);
    atIcon_Properties->setEnabled(state.iconPropertiesEnabled);
    atIcon_PutIntoProgram->setEnabled(state.putIntoProgramEnabled);
    atIcon_DeleteFormat->setEnabled(state.deleteImagePageEnabled);
    atTool_Clean->setEnabled(state.eliminateDuplicatesEnabled);
    atView_Species->setChecked(state.specificModeChecked);
    atView_All->setChecked(state.rawModeChecked);
    atView_Desktop->setChecked(state.desktopModeChecked);
    atView_Windows->setChecked(state.windowsModeChecked);
    atView_SortFormat->setEnabled(state.sortByFormatEnabled);
    atIcon_Copy->setEnabled(state.copyImageEnabled);
    atIcon_Paste->setEnabled(state.pasteEnabled);
}

}  // namespace tavrin
