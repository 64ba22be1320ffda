#pragma once
// MainWindow: the main window around one open icon library (the document):
// its menus, tool bar and status bar, and the document's life from New and
// Open to Save and closing. The decisions themselves live in MainRules and,
// for the states of the commands, in CommandState.
//
// Message boxes, file dialogs, the colour dialog, starting a process and
// the screen size go through the virtual hooks below, so that tests can
// answer them.

#include "MainRules.h"

#include <QMainWindow>
#include <QMessageBox>

#include <QElapsedTimer>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QUrl;
class QToolBar;
class QToolButton;

namespace tavrin {

class PluginUserInterface;
struct CommandFacts;
struct CommandState;
class Settings;
class FormatRegistry;
class Icon;
class IconList;
class IconGridView;
class IconGridModel;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // programFolder: where the registry looks for plug-in libraries ("": none).
    // pluginUi: the dialogs importers and exporters may open (none: they open nothing).
    MainWindow(Settings& config, std::string programFolder, PluginUserInterface* pluginUi = nullptr,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The rest of creation: settings, file association, the command line.
    // Separate from the constructor so that the hooks of a subclass apply.
    void FormCreate(const QStringList& arguments);

    std::string FileName;
    RecentFileList RecentFiles;
    std::string AppName;
    uint8_t DoubleClickAction = 1;

    IconList& Document() const { return *document_; }
    IconGridModel& View() const { return *view_; }
    IconGridView* Grid() const { return grid_; }
    FormatRegistry& Registry() const { return *registry_; }

    bool LibraryModified() const;
    bool SaveLibrary(bool prompt);
    bool OpenLibrary(std::string name);
    std::string BuildOpenFilter() const;
    void LoadSettings();
    void SaveSettings();
    void RefreshView(bool rebuildFormats, bool scrollToTop);
    void FillFormatCombo();
    void ShowSelectionInfo();
    Icon* FirstSelectedIcon() const;
    void RegisterIclFileType();
    void ImportFiles(const QStringList& files);

    // The idle update of every action, the caption and the status panels.
    void UpdateActions();
    void LayOutStatusPanels();

    // Components.
    QToolBar* mainToolBar = nullptr;
    QComboBox* formatCombo = nullptr;
    QToolButton* editButton = nullptr;
    QStatusBar* mainStatusBar = nullptr;
    std::array<QLabel*, 3> statusPanels{};
    QWidget* clientPane = nullptr;
    QMenu* gridPopupMenu = nullptr;

    // Actions.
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
    QAction* atTool_Files = nullptr;
    QAction* atTool_Images = nullptr;
    QAction* atTool_Search = nullptr;
    QAction* atTool_Clean = nullptr;
    QAction* atTool_SaveICO = nullptr;
    QAction* atTool_SaveBMP = nullptr;
    QAction* atTool_SaveJPG = nullptr;
    QAction* atTool_SavePNG = nullptr;
    QAction* atView_Species = nullptr;
    QAction* atView_All = nullptr;
    QAction* atView_Desktop = nullptr;
    QAction* atView_Windows = nullptr;
    QAction* atView_SortName = nullptr;
    QAction* atView_SortImageCount = nullptr;
    QAction* atView_SortFormat = nullptr;
    QAction* atView_BackColor = nullptr;
    QAction* atHelp_Help = nullptr;
    QAction* atHelp_CheckNew = nullptr;
    QAction* atHelp_SendEmail = nullptr;
    QAction* atHelp_License = nullptr;
    QAction* atHelp_About = nullptr;
    // Screen capture and the clipboard.
    QAction* atTool_Capture = nullptr;
    QAction* atIcon_Copy = nullptr;
    QAction* atIcon_Paste = nullptr;

    // Command handlers.
    void atFile_NewExecute();
    void atFile_OpenExecute();
    void atFile_SaveExecute();
    void atFile_SaveasExecute();
    void atFile_NewWindowExecute();
    void atFileRecentExecute(int tag);
    void atFile_OptionsExecute();
    void atFile_PropertiesExecute();
    void atIcon_DeleteExecute();
    void atIcon_UndeleteExecute();
    void atIcon_SelectAllExecute();
    void atIcon_InvertSelectExecute();
    void atIcon_RenameExecute();
    void atIcon_PropertiesExecute();
    void atIcon_DeleteFormatExecute();
    void atTool_CleanExecute();
    void EditWithUserShell();
    // Tag 1 ICO, 2 BMP, 3 JPG, 4 PNG.
    void atToolSaveAsExecute(int tag);
    void atView_ModeExecute(uint8_t mode);
    void atView_SortExecute(uint8_t sortMode);
    void atView_BackColorExecute();
    void FormatComboCloseUp();
    void GridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& point);
    // Shows the popup's icon entries (on an icon) or its window entries.
    void PreparePopup(bool onIcon);
    void atTool_SearchExecute();
    void atHelp_HelpExecute();
    void atHelp_LicenseExecute();
    void atHelp_CheckNewExecute();
    void atHelp_SendEmailExecute();
    void atHelp_AboutExecute();
    // A page of the help beside the program.
    QUrl HelpPage(const QString& page) const;
    // Runs the screen-capture importer; the capture becomes an icon at the
    // end of the document.
    void atTool_CaptureExecute();
    // The selected icon's page nearest 32 x 32 goes on the clipboard.
    void atIcon_CopyExecute();
    // The clipboard's picture becomes a one-page icon at the end.
    void atIcon_PasteExecute();

protected:
    // Hooks. Dialog filters are "Description|*.a;*.b|..." lists.
    virtual QMessageBox::StandardButton AskYesNoCancel(const QString& text);
    virtual void ShowMessage(const QString& text);
    // Empty when cancelled.
    virtual QStringList ChooseOpenFiles(const std::string& filter, bool multiple);
    virtual QString ChooseSaveFile(const std::string& filter, const std::string& defaultExt);
    virtual std::optional<QColor> ChooseColor();
    // A folder for several exported files; empty when cancelled.
    virtual QString ChooseFolder();
    // Runs the outside editor on file and waits for it; false when it
    // cannot be started.
    virtual bool RunEditor(const QString& program, const QString& file);
    virtual void StartProcess(const QString& program, const QStringList& arguments);
    virtual QSize ScreenSize() const;
    // The folder picker of the search, with "Include sub-directories";
    // false when cancelled.
    virtual bool ChooseSearchFolder(QString& folder, bool& includeSub);
    // The desktop's browser or mail program.
    virtual void OpenUrl(const QUrl& url);

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateGrid();
    QAction* NewAction(const char* caption, const char* hint, const QKeySequence& shortcut,
                       const char* themeIcon = nullptr, int fallback = -1);
    void EmptyDocument();
    void AppendNewItems(int count);
    // UpdateActions in three steps: the facts, the rules, the widgets.
    CommandFacts GatherCommandFacts() const;
    void ApplyCommandState(const CommandState& state);
    void ApplyRecentEntries(const CommandState& state);
    // The first selected item the grid shows on screen, or -1.
    int FirstVisibleSelected() const;
    void ScheduleIdleUpdate();
    void CreateCaptureAndClipboardActions();
    void AddCaptureAndClipboardItems(QMenu* iconMenu, QMenu* toolsMenu);
    void AddClipboardPopupEntries();
    void AppendIcon(std::unique_ptr<Icon> icon);
    bool clipboardHoldsPicture_ = false;

    struct PopupEntry {
        QAction* entry;
        QAction* command;  // null for a separator line
        int tag;           // 1: icon entry; otherwise a window entry
    };
    std::vector<PopupEntry> popupEntries_;

    Settings& config_;
    std::string programFolder_;
    std::unique_ptr<FormatRegistry> registry_;
    std::unique_ptr<IconList> document_;
    std::unique_ptr<IconGridModel> view_;
    IconGridView* grid_ = nullptr;
    QTimer* idleTimer_ = nullptr;
    QElapsedTimer lastIdleUpdate_;
    bool skipNextBlock_ = false;
    QColor lastColor_ = Qt::white;
};

}  // namespace tavrin
