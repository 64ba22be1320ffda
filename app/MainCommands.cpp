/*
 * Creates the main window's commands and lays them out in the menu bar, the grid's popup menu and
 * the tool bar. The object is a child of the window, and every action is parented to the window.
 * The constructor's order matters: actions exist before menus place them, and the capture and
 * clipboard actions exist before CreateMenus inserts them. The View menu exists before
 * CreateToolBar adds its toggle to it. Popup entries are separate actions that forward to their
 * commands; PreparePopup copies text and enabled state into them before each showing. Apply pushes
 * a computed CommandState onto the actions.
 */
#include "MainCommands.h"

#include "CommandState.h"
#include "DoubleClickAction.h"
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

MainCommands::MainCommands(QMainWindow& window) : QObject(&window), window_(window) {
    CreateActions();
    CreateCaptureAndClipboardActions();
    CreateMenus();
    CreateToolBar();
}

// Every action shows its hint both in the status bar and as a tool tip. A shortcut is set only
// when one is given, and an icon only when a theme icon name is given.
QAction* MainCommands::MakeAction(const QString& caption, const QString& hint, const QKeySequence& shortcut,
                                  const char* themeIcon, std::optional<QStyle::StandardPixmap> fallback) {
    auto* action = new QAction(caption, &window_);
    action->setStatusTip(hint);
    action->setToolTip(hint);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    if (themeIcon) {
        // The theme icon wins when the theme has it. Otherwise the style's standard picture is
        // used, or no picture when no fallback is given.
        const QIcon own = fallback ? window_.style()->standardIcon(*fallback) : QIcon();
        action->setIcon(QIcon::fromTheme(themeIcon, own));
    }
    return action;
}

void MainCommands::CreateActions() {
    newAction = MakeAction(tr("&New"), tr("Create a new icon library"), QKeySequence("Ctrl+N"), "document-new",
                           QStyle::SP_FileIcon);
    openAction = MakeAction(tr("&Open..."), tr("Open a icon library"), QKeySequence("Ctrl+O"), "document-open",
                            QStyle::SP_DialogOpenButton);
    saveAction = MakeAction(tr("&Save"), tr("Save current icon library"), QKeySequence("Ctrl+S"), "document-save",
                            QStyle::SP_DialogSaveButton);
    saveAsAction = MakeAction(tr("Save &as..."),
                              tr("Save the active icon library with a different name or in a different location"), {},
                              "document-save-as", QStyle::SP_DialogSaveButton);
    newWindowAction = MakeAction(tr("New &window"), tr("Create a new Tavrin window"), QKeySequence("Alt+N"),
                                 "window-new", QStyle::SP_TitleBarNormalButton);
    optionsAction = MakeAction(tr("&Options..."), tr("Allows you view and change options"), {}, "preferences-system",
                               QStyle::SP_FileDialogDetailedView);
    // The recent-file slots start empty and hidden; ApplyRecentEntries gives them their text and
    // shows them.
    for (QAction*& recent : recentFileActions) {
        recent = MakeAction(QString(), QString(), {});
        recent->setVisible(false);
    }
    // Exit carries Alt+F4 as its shortcut.
    exitAction = MakeAction(tr("E&xit"), tr("Close the open icon library and then close the product"),
                            QKeySequence("Alt+F4"), "application-exit", QStyle::SP_DialogCloseButton);
    libraryPropertiesAction = MakeAction(tr("Icon library &properties..."), tr("Icon library properties"), {},
                                         "document-properties", QStyle::SP_FileDialogInfoView);

    editWithAction = MakeAction(tr("Edit with"), tr("Edit the currently selected icon with"), {}, "document-edit",
                                QStyle::SP_FileDialogContentsView);
    deleteAction = MakeAction(tr("&Delete"), tr("Remove current selected icon(s) from library"),
                              QKeySequence(Qt::Key_Delete), "edit-delete", QStyle::SP_TrashIcon);
    // Undelete takes Ctrl+Z.
    undeleteAction = MakeAction(tr("&Undelete"), tr("Reinsert the icons you delete"), QKeySequence("Ctrl+Z"),
                                "edit-undo", QStyle::SP_ArrowBack);
    // No theme name is given, so this command has no picture.
    deleteImagePageAction =
        MakeAction(tr("D&elete image page"), tr("Remove a specific image format from an current selected icon"), {});
    // The theme's picture or none: the style's stand-in is a check mark,
    // which in a menu reads as a command that is on.
    selectAllAction =
        MakeAction(tr("&Select all"), tr("selects all items in the window"), QKeySequence("Ctrl+A"), "edit-select-all");
    invertSelectionAction =
        MakeAction(tr("&Invert select"), tr("Toggles the selected state of all items in the view"), {});
    // Rename takes F2 and has no picture.
    renameAction = MakeAction(tr("&Rename..."), tr("Renames the selected icon"), QKeySequence(Qt::Key_F2));
    iconPropertiesAction =
        MakeAction(tr("Icon &properties..."), tr("Allows you to view properties for the selected icon"),
                   QKeySequence("Ctrl+P"), "document-properties", QStyle::SP_FileDialogInfoView);

    // Extract takes F6, and Create from images (below) takes F7. Neither gets a theme name here;
    // their pictures are set right after.
    extractFromFilesAction =
        MakeAction(tr("Extract icons from &files..."),
                   tr("Extract icons from ICO, CUR, ICL, EXE, DLL, CPL, OCX files and add them into current library"),
                   QKeySequence(Qt::Key_F6));
    createFromImagesAction = MakeAction(
        tr("Create icon from &images..."),
        tr("Create icons from image files in 24 formats and add them into current library"), QKeySequence(Qt::Key_F7));
    // Two pictures of their own: the theme's import and picture icons are
    // missing from many themes, and the style's stand-ins are two folders.
    extractFromFilesAction->setIcon(ExtractIconsPicture());
    createFromImagesAction->setIcon(ImagesPicture());
    searchAction = MakeAction(tr("&Search icons..."), tr("Search icons in folder and add them into current library"),
                              QKeySequence("Ctrl+F"), "edit-find", QStyle::SP_FileDialogContentsView);
    eliminateDuplicatesAction =
        MakeAction(tr("&Eliminate duplicate icons"), tr("Eliminate duplicate icons from current library"),
                   QKeySequence("Ctrl+L"), "edit-clear", QStyle::SP_DialogResetButton);
    saveAsIcoAction = MakeAction(tr("Save as &ICO..."), tr("Save current selected icons to  ICO files"), {});
    saveAsBmpAction = MakeAction(tr("Save as &BMP..."), tr("Save current selected icons to BMP files"), {});
    saveAsJpgAction = MakeAction(tr("Save as &JPG..."), tr("Save current selected icons to JPG files"), {});
    saveAsPngAction = MakeAction(tr("Save as &PNG..."), tr("Save current selected icons to PNG files"), {});
    saveAsIcnsAction = MakeAction(tr("Save as IC&NS..."), tr("Save current selected icons to Apple icon files"), {});
    saveAsIconsetAction =
        MakeAction(tr("Save as ic&onset..."), tr("Save current selected icons to Apple iconset folders"), {});
    saveAsThemeAction = MakeAction(tr("Save as icon t&heme..."),
                                   tr("Save current selected icons into a freedesktop icon theme folder"), {});
    putIntoProgramAction =
        MakeAction(tr("Pu&t into program..."), tr("Put the selected icon into a Windows program as its icon"), {});

    specificModeAction = MakeAction(tr("&Specific mode"), tr("Displays specific image"), {}, "view-filter",
                                    QStyle::SP_FileDialogListView);
    rawModeAction = MakeAction(tr("&Raw mode"), tr("Displays all image formats included in each icon"), {},
                               "view-list-details", QStyle::SP_FileDialogDetailedView);
    desktopModeAction = MakeAction(tr("&Desktop mode (Large)"), tr("Displays a large icon"), {}, "user-desktop",
                                   QStyle::SP_DesktopIcon);
    windowsModeAction = MakeAction(tr("&Windows mode (Large && Small)"), tr("Displays both large and small icons"), {},
                                   "view-list-icons", QStyle::SP_ComputerIcon);
    // All four view modes are checkable, and Apply sets the check on each one separately from
    // CommandState.
    for (QAction* mode : {specificModeAction, rawModeAction, desktopModeAction, windowsModeAction})
        mode->setCheckable(true);
    sortByNameAction = MakeAction(tr("&Name"), tr("Sorts items by name"), {});
    sortByImageCountAction = MakeAction(tr("Image Count"), tr("Sorts items by images count"), {});
    sortByFormatAction = MakeAction(tr("Icon Format"), tr("Sorts items by specific image format"), {});
    backgroundColorAction = MakeAction(tr("Change &background color..."), tr("Change background color..."), {},
                                       "preferences-desktop-color", QStyle::SP_DesktopIcon);

    helpAction = MakeAction(tr("&Help"), tr("Displays the Help Topics dialog box"), QKeySequence(Qt::Key_F1),
                            "help-contents", QStyle::SP_DialogHelpButton);
    checkForUpdateAction = MakeAction(tr("Check for a &new version..."), tr("Check for the newest version"), {});
    sendEmailAction = MakeAction(tr("Send &E-mail to author..."), tr("Send an email to author"), {});
    licenseAction = MakeAction(tr("&License agreement"), tr("Displays Tavrin license information"), {});
    aboutAction = MakeAction(tr("&About..."), tr("Displays program information, version number and copyright"), {},
                             "help-about", QStyle::SP_MessageBoxInformation);
}

void MainCommands::CreateMenus() {
    QMenu* file = window_.menuBar()->addMenu(tr("&File"));
    file->addActions({newAction, openAction});
    file->addSeparator();
    file->addActions({saveAction, saveAsAction});
    file->addSeparator();
    file->addAction(newWindowAction);
    file->addSeparator();
    file->addAction(optionsAction);
    file->addSeparator();
    // Hidden recent-file actions take no room in the menu; only the ones ApplyRecentEntries shows
    // appear between the two separators.
    for (QAction* recent : recentFileActions) file->addAction(recent);
    file->addSeparator();
    file->addAction(exitAction);

    QMenu* icon = window_.menuBar()->addMenu(tr("&Icon"));
    icon->addAction(editWithAction);
    icon->addSeparator();
    icon->addActions({deleteAction, undeleteAction, deleteImagePageAction});
    icon->addSeparator();
    icon->addActions({selectAllAction, invertSelectionAction});
    icon->addSeparator();
    icon->addAction(renameAction);
    icon->addSeparator();
    icon->addActions({saveAsIcoAction, saveAsBmpAction, saveAsJpgAction, saveAsPngAction, saveAsIcnsAction,
                      saveAsIconsetAction, saveAsThemeAction, putIntoProgramAction});
    icon->addSeparator();
    icon->addAction(iconPropertiesAction);

    QMenu* tools = window_.menuBar()->addMenu(tr("&Tools"));
    tools->addActions({extractFromFilesAction, createFromImagesAction});
    tools->addSeparator();
    tools->addAction(searchAction);
    tools->addSeparator();
    tools->addAction(eliminateDuplicatesAction);

    QMenu* view = window_.menuBar()->addMenu(tr("&View"));
    view->addActions({specificModeAction, rawModeAction, desktopModeAction, windowsModeAction});
    view->addSeparator();
    QMenu* arrange = view->addMenu(tr("Arrange Icons By"));
    arrange->addActions({sortByNameAction, sortByImageCountAction, sortByFormatAction});
    view->addSeparator();
    view->addAction(backgroundColorAction);
    // The View menu is kept so that CreateToolBar can put the toolbar toggle at its top.
    viewMenu_ = view;

    QMenu* help = window_.menuBar()->addMenu(tr("&Help"));
    help->addAction(helpAction);
    help->addSeparator();
    help->addActions({checkForUpdateAction, sendEmailAction});
    help->addSeparator();
    help->addAction(licenseAction);
    help->addSeparator();
    help->addAction(aboutAction);
    // This runs after the Icon and Tools menus are complete, because it inserts entries before
    // selectAllAction and searchAction, which must already be in those menus.
    AddCaptureAndClipboardItems(icon, tools);

    // The grid's popup menu. Its entries are its own, so that showing or
    // hiding them leaves the main menu alone; each runs its command.
    gridPopupMenu = new QMenu(&window_);
    // Separator lines (null) show only off the icons.
    constexpr PopupPlace kOnIcon = PopupPlace::OnIcon;
    constexpr PopupPlace kElsewhere = PopupPlace::Elsewhere;
    // Each row pairs a command with where its entry shows; a null command stands for a separator.
    // With PreparePopup's rule, OnIcon entries show only when the click is on an icon, and
    // Elsewhere entries only when it is not.
    const std::pair<QAction*, PopupPlace> entries[] = {{editWithAction, kOnIcon},
                                                       {nullptr, kElsewhere},
                                                       {deleteAction, kOnIcon},
                                                       {undeleteAction, kOnIcon},
                                                       {deleteImagePageAction, kOnIcon},
                                                       {nullptr, kElsewhere},
                                                       {renameAction, kOnIcon},
                                                       {nullptr, kElsewhere},
                                                       {saveAsIcoAction, kOnIcon},
                                                       {saveAsBmpAction, kOnIcon},
                                                       {saveAsJpgAction, kOnIcon},
                                                       {saveAsPngAction, kOnIcon},
                                                       {saveAsIcnsAction, kOnIcon},
                                                       {saveAsIconsetAction, kOnIcon},
                                                       {saveAsThemeAction, kOnIcon},
                                                       {putIntoProgramAction, kOnIcon},
                                                       {nullptr, kElsewhere},
                                                       {iconPropertiesAction, kOnIcon},
                                                       {nullptr, kElsewhere},
                                                       {backgroundColorAction, kElsewhere},
                                                       {nullptr, kElsewhere},
                                                       {libraryPropertiesAction, kElsewhere}};
    for (const auto& [command, place] : entries) {
        // Each entry copies its command's icon and text when it is created; PreparePopup refreshes
        // the text and enabled state before every showing.
        QAction* entry =
            command ? gridPopupMenu->addAction(command->icon(), command->text()) : gridPopupMenu->addSeparator();
        // Triggering the entry triggers the command, so the popup runs exactly what the menu entry
        // runs.
        if (command) connect(entry, &QAction::triggered, command, &QAction::trigger);
        // Separators are recorded too, with no command, so that PreparePopup can show or hide
        // them.
        popupEntries_.push_back({entry, command, place});
    }
    AddClipboardPopupEntries();
}

void MainCommands::CreateToolBar() {
    // The title is what the tool bar's context menu shows.
    mainToolBar = window_.addToolBar(tr("Main toolbar"));  // the title the tool bar menu shows
    mainToolBar->setObjectName("mainToolBar");
    mainToolBar->setMovable(false);
    mainToolBar->setIconSize(QSize(16, 16));
    // Hidden from its own context menu, it comes back from the View menu.
    toolBarAction = mainToolBar->toggleViewAction();
    toolBarAction->setText(tr("&Toolbar"));
    toolBarAction->setStatusTip(tr("Shows or hides the toolbar"));
    // The toggle goes before the first View entry (Specific mode). The separator then goes before
    // index 1, between the toggle and the mode entries.
    viewMenu_->insertAction(viewMenu_->actions().constFirst(), toolBarAction);
    viewMenu_->insertSeparator(viewMenu_->actions().at(1));
    mainToolBar->addActions({newAction, openAction, saveAction});
    mainToolBar->addSeparator();
    // The combo is a child of the tool bar with a fixed 144 px width; Apply enables or disables
    // it.
    formatCombo = new QComboBox(mainToolBar);
    formatCombo->setFixedWidth(144);
    formatCombo->setToolTip(tr("Image format of the specific mode"));
    formatCombo->setAccessibleName(tr("Image format"));
    mainToolBar->addWidget(formatCombo);
    mainToolBar->addActions({specificModeAction, rawModeAction, desktopModeAction, windowsModeAction});
    mainToolBar->addSeparator();
    mainToolBar->addActions({extractFromFilesAction, createFromImagesAction, searchAction});
    mainToolBar->addSeparator();
    // Edit is a separate tool button rather than a plain action entry, so that Apply can set its
    // enabled state on its own.
    editButton = new QToolButton(mainToolBar);
    editButton->setDefaultAction(editWithAction);
    editButton->setAutoRaise(true);
    mainToolBar->addWidget(editButton);
    mainToolBar->addAction(eliminateDuplicatesAction);
    mainToolBar->addSeparator();
    mainToolBar->addAction(exitAction);
}

void MainCommands::CreateCaptureAndClipboardActions() {
    captureAction = MakeAction(tr("Capture icon from &screen..."),
                               tr("Capture a part of the screen and add it into current library as an icon"), {},
                               "camera-photo", QStyle::SP_DesktopIcon);
    // Copy and paste name a theme icon but no fallback, so they show the theme's picture or none.
    copyImageAction = MakeAction(tr("&Copy image"), tr("Copy the selected icon's image to the clipboard"),
                                 QKeySequence("Ctrl+C"), "edit-copy");
    pasteAction =
        MakeAction(tr("&Paste as new icon"), tr("Add the picture on the clipboard into current library as an icon"),
                   QKeySequence("Ctrl+V"), "edit-paste");
}

void MainCommands::AddCaptureAndClipboardItems(QMenu* iconMenu, QMenu* toolsMenu) {
    // Both actions are inserted before Select all, followed by a separator. The Icon menu then
    // runs: delete group, separator, Copy, Paste, separator, Select all.
    iconMenu->insertAction(selectAllAction, copyImageAction);
    iconMenu->insertAction(selectAllAction, pasteAction);
    iconMenu->insertSeparator(selectAllAction);
    // The Tools menu then runs: Extract, Create, separator, Capture, separator, Search.
    toolsMenu->insertAction(searchAction, captureAction);
    toolsMenu->insertSeparator(searchAction);
}

void MainCommands::AddClipboardPopupEntries() {
    // The popup: after the page entry, copy (on an icon) and paste (anywhere).
    auto at = std::find_if(popupEntries_.begin(), popupEntries_.end(),
                           [this](const PopupEntry& e) { return e.command == deleteImagePageAction; });
    if (at != popupEntries_.end()) ++at;
    // When the delete-page entry is missing or last, before is null, and insertAction then appends
    // the new entries at the end of the popup.
    QAction* before = at != popupEntries_.end() ? at->entry : nullptr;
    std::vector<PopupEntry> added;
    for (const auto& [command, place] :
         {std::pair{copyImageAction, PopupPlace::OnIcon}, std::pair{pasteAction, PopupPlace::Everywhere}}) {
        // These entries are made as separate actions owned by the popup, so that insertAction can
        // place them.
        auto* entry = new QAction(command->icon(), command->text(), gridPopupMenu);
        gridPopupMenu->insertAction(before, entry);
        connect(entry, &QAction::triggered, command, &QAction::trigger);
        added.push_back({entry, command, place});
    }
    // popupEntries_ is kept in the same order as the popup's entries.
    popupEntries_.insert(at, added.begin(), added.end());
}

void MainCommands::PreparePopup(bool onIcon, bool editorSet, DoubleClickAction doubleClick) {
    // Clearing the default first means that a default from an earlier showing never stays when
    // nothing matches this time.
    gridPopupMenu->setDefaultAction(nullptr);
    for (const PopupEntry& e : popupEntries_) {
        // For example, a click on an icon shows the OnIcon and Everywhere entries; a click on
        // empty grid space shows the Elsewhere and Everywhere entries, separators included.
        e.entry->setVisible(e.place == PopupPlace::Everywhere || (e.place == PopupPlace::OnIcon) == onIcon);
        // Separators have no command; only their visibility is set.
        if (!e.command) continue;
        e.entry->setText(e.command->text());
        e.entry->setEnabled(e.command->isEnabled());
        // Without an editor set, the Edit entry stays hidden even on an icon.
        if (e.command == editWithAction && !editorSet) e.entry->setVisible(false);
        // The default entry, which is shown in bold, is the one a double-click would run, and only
        // when that entry is visible. For example, with ShowProperties and a click on an icon,
        // Properties becomes the default; off an icon, Properties is hidden, so no entry is the
        // default.
        if (e.entry->isVisible() &&
            ((e.command == iconPropertiesAction && doubleClick == DoubleClickAction::ShowProperties) ||
             (e.command == editWithAction && doubleClick == DoubleClickAction::EditWithEditor)))
            gridPopupMenu->setDefaultAction(e.entry);
    }
}

void MainCommands::ApplyRecentEntries(const CommandState& state) {
    // state.recentEntries is indexed in step with recentFileActions.
    for (size_t index = 0; index < recentFileActions.size(); ++index) {
        QAction* action = recentFileActions[index];
        const RecentEntryState& entry = state.recentEntries[index];
        action->setVisible(entry.shown);
        // shown sets visibility. An entry that is not listed keeps its earlier caption and hint.
        if (!entry.listed) continue;
        // Captions and hints arrive as bytes in the local 8-bit encoding.
        action->setText(QString::fromLocal8Bit(entry.caption));
        action->setStatusTip(QString::fromLocal8Bit(entry.hint));
        action->setToolTip(action->statusTip());
    }
}

// Every enabled or checked state comes from state. Menus and tool bar follow their actions
// directly, and the popup follows through PreparePopup.
void MainCommands::Apply(const CommandState& state) {
    // With an empty key sequence, pressing Delete no longer triggers the delete command.
    deleteAction->setShortcut(state.deleteKeyIsShortcut ? QKeySequence(Qt::Key_Delete) : QKeySequence());
    formatCombo->setEnabled(state.formatComboEnabled);

    saveAction->setEnabled(state.saveEnabled);
    ApplyRecentEntries(state);
    editWithAction->setText(QString::fromLocal8Bit(state.editWithText));
    editWithAction->setStatusTip(QString::fromLocal8Bit(state.editWithHint));
    editWithAction->setVisible(state.editWithShown);
    editWithAction->setEnabled(state.editWithEnabled);
    // After its command, whose every change resets the button as well.
    editButton->setEnabled(state.editButtonEnabled);
    // The seven save-as commands share one flag; Put into program has its own.
    for (QAction* save : {saveAsIcoAction, saveAsBmpAction, saveAsJpgAction, saveAsPngAction, saveAsIcnsAction,
                          saveAsIconsetAction, saveAsThemeAction})
        save->setEnabled(state.saveSelectedEnabled);
    deleteAction->setEnabled(state.deleteEnabled);
    undeleteAction->setEnabled(state.undeleteEnabled);
    selectAllAction->setEnabled(state.selectAllEnabled);
    invertSelectionAction->setEnabled(state.invertSelectionEnabled);
    renameAction->setEnabled(state.renameEnabled);
    iconPropertiesAction->setEnabled(state.iconPropertiesEnabled);
    putIntoProgramAction->setEnabled(state.putIntoProgramEnabled);
    deleteImagePageAction->setEnabled(state.deleteImagePageEnabled);
    eliminateDuplicatesAction->setEnabled(state.eliminateDuplicatesEnabled);
    // The four mode checks are set one by one, so which modes appear checked is entirely up to the
    // state.
    specificModeAction->setChecked(state.specificModeChecked);
    rawModeAction->setChecked(state.rawModeChecked);
    desktopModeAction->setChecked(state.desktopModeChecked);
    windowsModeAction->setChecked(state.windowsModeChecked);
    sortByFormatAction->setEnabled(state.sortByFormatEnabled);
    copyImageAction->setEnabled(state.copyImageEnabled);
    pasteAction->setEnabled(state.pasteEnabled);
}

}  // namespace tavrin
