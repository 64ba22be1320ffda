#pragma once
// MainWindow: the window around one Document. It builds the menus, the tool
// bar, the status bar and the icon grid, wires each command to the
// document, and answers the document's questions with message boxes and
// dialogs. The decisions live in Document, MainRules and CommandState.
//
// The dialogs, starting a process and the screens are virtual, so that
// tests can answer them.

#include "DocumentHost.h"
#include "WindowPlacement.h"

#include <QColor>
#include <QElapsedTimer>
#include <QMainWindow>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTimer;
class QUrl;

namespace tavrin {

class Document;
enum class IconPropertiesPage;
class FormatRegistry;
class IconGridView;
class MainCommands;
class StatusPanels;
class PluginUserInterface;
class Settings;
struct CommandFacts;

class MainWindow : public QMainWindow, public DocumentHost {
    Q_OBJECT
public:
    // pluginFolder: where the registry looks for plug-in libraries ("": none).
    // pluginUi: the dialogs importers and exporters may open (none: they open nothing).
    MainWindow(Settings& config, std::string pluginFolder, PluginUserInterface* pluginUi = nullptr,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The rest of creation: settings, file association, the command line.
    // Separate from the constructor so that the hooks of a subclass apply.
    void Start(const QStringList& arguments);

    Document& Doc() const { return *document_; }
    MainCommands& Commands() const { return *commands_; }
    IconGridView* Grid() const { return grid_; }

    // The idle update of every action, the caption and the status panels,
    // and of the selection's text when it changed.
    void UpdateActions();
    void ShowSelectionInfo();
    StatusPanels& Status() const { return *status_; }

    // DocumentHost: message boxes and dialogs.
    Answer AskYesNoCancel(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    std::vector<std::string> ChooseOpenFiles(const std::string& filter, bool multiple,
                                             const std::string& suggested) override;
    std::string ChooseSaveFile(const std::string& filter, const std::string& defaultExt, const std::string& suggested,
                               const std::function<void()>& options) override;
    std::string ChooseExportFolder(const std::function<void()>& options) override;
    bool ChooseSearchFolder(std::string& folder, bool& includeSub) override;
    bool RunEditor(const std::string& program, const std::string& file) override;
    void SearchFolder(FormatRegistry& registry, IconList& list, const std::string& folder, bool includeSub) override;
    void ImportFileList(FormatRegistry& registry, IconList& list, const std::vector<std::string>& files,
                        const std::vector<int>& pageSizes) override;
    std::optional<IconGroupTarget> ChooseIconGroup(const std::vector<ProgramIconGroup>& groups) override;
    void ShowChanges(bool rebuildFormats, bool scrollToTop) override;

signals:
    // The pages the opened library had left in its file are all read.
    void storedPagesRead();

protected:
    virtual std::optional<QColor> ChooseColor();
    virtual void StartProcess(const QString& program, const QStringList& arguments);
    virtual QSize ScreenSize() const;
    // Each screen's available area (without panels and docks), the primary
    // screen's first; never empty.
    virtual std::vector<QRect> AvailableScreens() const;
    // The window manager's frame around the window: as reported once the
    // window is shown, a usual one before.
    virtual QMargins FrameMargins() const;
    // The desktop's browser; a message when none could be started.
    virtual void OpenUrl(const QUrl& url);

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ConnectFileCommands();
    void ConnectIconCommands();
    void ConnectViewAndHelpCommands();
    void CreateGrid();
    // Once the grid has been painted, the pages still in the library file
    // are read a little at a time whenever the window is idle.
    void CreatePageReader();
    void WatchClipboard();
    void NewWindow();
    void ChangeOptions();
    void RegisterIclFileType();
    // Rename, Properties and Delete image page act on the selected icon,
    // wherever the grid is scrolled; the rename box brings it into view.
    void RenameSelected();
    void ShowSelectedProperties(IconPropertiesPage page);
    void ChooseBackColor();
    void ShowChosenFormat();
    void FillFormatCombo();
    void ShowPopup(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& point);
    void OpenHelpPage(const QString& page);
    // About's address, for "Check for a new version" and "Send E-mail to author".
    void OpenProjectPage();
    // The first selected item, or -1.
    int FirstSelected() const;
    // Scrolls the grid so that it shows item.
    void BringIntoView(int item);
    CommandFacts GatherCommandFacts() const;
    void ScheduleIdleUpdate();
    // The remembered placement, or the first one, before any command-line request.
    void PlaceAtStart();
    // One of two windows side by side (New window), on the primary screen.
    void PlaceBeside(ScreenHalf half);
    // The folder the folder pickers start in, and the one chosen last.
    QString LastFolder() const;
    void RememberFolder(const QString& folder);

    Settings& config_;
    std::unique_ptr<FormatRegistry> registry_;
    std::unique_ptr<Document> document_;
    MainCommands* commands_ = nullptr;
    StatusPanels* status_ = nullptr;
    IconGridView* grid_ = nullptr;
    QTimer* idleTimer_ = nullptr;
    QTimer* pageReader_ = nullptr;
    QElapsedTimer lastIdleUpdate_;
    bool skipNextBlock_ = false;
    bool clipboardHoldsPicture_ = false;
    QColor lastColor_ = Qt::white;
    // The document's selection text the hint panel was last given.
    std::string shownSelectionInfo_;
};

}  // namespace tavrin
