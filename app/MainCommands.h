#pragma once
// MainCommands: the main window's commands as Qt actions, placed in the
// menus, the tool bar and the grid's popup menu, with their captions,
// hints, shortcuts and icons. Apply shows a CommandState on them. What a
// command does is wired by the main window.

#include <QObject>
#include <QStyle>

#include <array>
#include <cstdint>
#include <optional>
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
enum class DoubleClickAction;  // int underneath; lupdate misreads ": int" here

class MainCommands : public QObject {
    Q_OBJECT
public:
    explicit MainCommands(QMainWindow& window);

    void Apply(const CommandState& state);
    // Shows the popup's icon entries (on an icon) or its window entries;
    // the default entry is what a double click does.
    void PreparePopup(bool onIcon, bool editorSet, DoubleClickAction doubleClick);

    QToolBar* mainToolBar = nullptr;
    QComboBox* formatCombo = nullptr;
    QToolButton* editButton = nullptr;
    QMenu* gridPopupMenu = nullptr;

    QAction* newAction = nullptr;
    QAction* openAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* saveAsAction = nullptr;
    QAction* newWindowAction = nullptr;
    QAction* optionsAction = nullptr;
    std::array<QAction*, 4> recentFileActions{};
    QAction* exitAction = nullptr;
    QAction* libraryPropertiesAction = nullptr;
    QAction* editWithAction = nullptr;
    QAction* deleteAction = nullptr;
    QAction* undeleteAction = nullptr;
    QAction* deleteImagePageAction = nullptr;
    QAction* selectAllAction = nullptr;
    QAction* invertSelectionAction = nullptr;
    QAction* renameAction = nullptr;
    QAction* iconPropertiesAction = nullptr;
    QAction* putIntoProgramAction = nullptr;
    QAction* copyImageAction = nullptr;
    QAction* pasteAction = nullptr;
    QAction* extractFromFilesAction = nullptr;
    QAction* createFromImagesAction = nullptr;
    QAction* searchAction = nullptr;
    QAction* captureAction = nullptr;
    QAction* eliminateDuplicatesAction = nullptr;
    // Save as ICO, BMP, JPG and PNG, and for other desktops.
    QAction* saveAsIcoAction = nullptr;
    QAction* saveAsBmpAction = nullptr;
    QAction* saveAsJpgAction = nullptr;
    QAction* saveAsPngAction = nullptr;
    QAction* saveAsIcnsAction = nullptr;
    QAction* saveAsIconsetAction = nullptr;
    QAction* saveAsThemeAction = nullptr;
    QAction* specificModeAction = nullptr;
    QAction* rawModeAction = nullptr;
    QAction* desktopModeAction = nullptr;
    QAction* windowsModeAction = nullptr;
    QAction* sortByNameAction = nullptr;
    QAction* sortByImageCountAction = nullptr;
    QAction* sortByFormatAction = nullptr;
    QAction* backgroundColorAction = nullptr;
    QAction* toolBarAction = nullptr;  // the tool bar's own, checked while it shows
    QAction* helpAction = nullptr;
    QAction* checkForUpdateAction = nullptr;
    QAction* sendEmailAction = nullptr;
    QAction* licenseAction = nullptr;
    QAction* aboutAction = nullptr;

private:
    QMenu* viewMenu_ = nullptr;
    // An action with the theme's icon named themeIcon, or else the style's
    // fallback picture (none: no picture).
    QAction* MakeAction(const QString& caption, const QString& hint, const QKeySequence& shortcut,
                        const char* themeIcon = nullptr, std::optional<QStyle::StandardPixmap> fallback = std::nullopt);
    void CreateActions();
    void CreateCaptureAndClipboardActions();
    void CreateMenus();
    void CreateToolBar();
    void AddCaptureAndClipboardItems(QMenu* iconMenu, QMenu* toolsMenu);
    void AddClipboardPopupEntries();
    void ApplyRecentEntries(const CommandState& state);

    // Where the pointer must be for a popup entry to show.
    enum class PopupPlace { OnIcon, Elsewhere, Everywhere };
    struct PopupEntry {
        QAction* entry;
        QAction* command;  // null for a separator line
        PopupPlace place;
    };
    std::vector<PopupEntry> popupEntries_;
    QMainWindow& window_;
};

}  // namespace tavrin
