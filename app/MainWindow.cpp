/*
 * Runs the program's main window. It creates the format registry and the Document, wires
 * MainCommands' actions to document and window methods, hosts the icon grid, and answers the
 * document's requests for questions, messages, file and folder choices, editors and processes.
 * Document changes end in ShowChanges, which refreshes the grid and calls UpdateActions.
 * UpdateActions gathers facts from the document, grid, clipboard and status bar into a
 * CommandState, then applies it to the caption, status panels and commands. UpdateActions also
 * runs, throttled, when the event loop goes idle, and a zero-interval timer reads stored pages in
 * slices after the grid paints. Start loads settings and opens the command line's files;
 * closeEvent saves settings and placement.
 */
#include "MainWindow.h"

#include "AboutDialog.h"
#include "ClipboardIcon.h"
#include "CommandState.h"
#include "Document.h"
#include "FileAssociation.h"
#include "FileDialogs.h"
#include "FolderPickerDialog.h"
#include "IconPropertiesDialog.h"
#include "LibraryPropertiesDialog.h"
#include "MainCommands.h"
#include "MakerInfo.h"
#include "OptionsDialog.h"
#include "PutIntoProgramDialog.h"
#include "SearchDialog.h"
#include "Settings.h"
#include "StatusPanels.h"
#include "WindowPlacement.h"

#include "platform/AsciiText.h"
#include "platform/IconNameEncoding.h"
#include "platform/Messages.h"
#include "platform/ProgramFolders.h"
#include "plugins/FormatRegistry.h"
#include "view/IconGridModel.h"
#include "view/IconGridView.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace tavrin {

namespace {

// Action updates run at most this often; a burst of events gets one update.
constexpr int kIdleIntervalMs = 100;
// The bytes of stored pages read in one idle turn: a millisecond or two, so
// that input and painting stay prompt.
constexpr uint64_t kStoredBytesPerTurn = 2 << 20;

// fromStdString reads the bytes as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Paths use the local file-name encoding, which QFile::decodeName reverses elsewhere in this file.
std::string PathOf(const QString& file) { return QFile::encodeName(file).toStdString(); }

}  // namespace

MainWindow::MainWindow(Settings& config, std::string pluginFolder, PluginUserInterface* pluginUi, QWidget* parent)
    : QMainWindow(parent), config_(config) {
    setWindowTitle(tr("Tavrin 1.0"));
    // Only a first size; Start replaces the geometry with the stored placement.
    resize(694, 486);

    // The registry, with the program's plug-ins and the configuration file
    // they may keep keys in.
    registry_ = std::make_unique<FormatRegistry>(pluginUi);
    // Init runs before the Document is made, which receives the registry and this window as its
    // host.
    registry_->Init(pluginFolder, config_.FileName);
    document_ = std::make_unique<Document>(*registry_, *this);

    // The commands must exist before the Connect steps read their actions. The status panels come
    // before the grid, whose selection signal writes to them, and the page reader needs the grid's
    // painted signal.
    commands_ = new MainCommands(*this);
    ConnectFileCommands();
    ConnectIconCommands();
    ConnectViewAndHelpCommands();
    status_ = new StatusPanels(*statusBar());
    CreateGrid();
    CreatePageReader();
    WatchClipboard();

    idleTimer_ = new QTimer(this);
    // Single-shot: ScheduleIdleUpdate starts it with only the time left before the next allowed
    // update.
    idleTimer_->setSingleShot(true);
    connect(idleTimer_, &QTimer::timeout, this, [this] {
        UpdateActions();
        // The loop blocks next because this timer ran, not because of
        // anything new: no further update for that.
        skipNextBlock_ = true;
    });
    lastIdleUpdate_.start();
    // aboutToBlock fires each time the loop runs out of events, so a burst of events ends in one
    // check; with no dispatcher, only direct calls update the commands.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &MainWindow::ScheduleIdleUpdate);
}

MainWindow::~MainWindow() {
    // The grid draws through the document's view model: it goes first.
    delete grid_;
    grid_ = nullptr;
}

// ---- Wiring ----

void MainWindow::ConnectFileCommands() {
    const MainCommands& c = *commands_;
    Document& doc = *document_;
    // The lambdas hold the Document by reference; the connections end with this window, their
    // context object.
    connect(c.newAction, &QAction::triggered, this, [&doc] { doc.New(); });
    connect(c.openAction, &QAction::triggered, this, [&doc] { doc.Open(std::string()); });
    connect(c.saveAction, &QAction::triggered, this, [&doc] { doc.SaveIfModified(); });
    connect(c.saveAsAction, &QAction::triggered, this, [&doc] { doc.SaveAs(); });
    connect(c.newWindowAction, &QAction::triggered, this, &MainWindow::NewWindow);
    connect(c.optionsAction, &QAction::triggered, this, &MainWindow::ChangeOptions);
    // Each recent entry's lambda keeps its own slot number, 0 to 3.
    for (int index = 0; index < static_cast<int>(c.recentFileActions.size()); ++index)
        connect(c.recentFileActions[static_cast<size_t>(index)], &QAction::triggered, this,
                [&doc, index] { doc.OpenRecent(index); });
    connect(c.exitAction, &QAction::triggered, this, &QWidget::close);
    connect(c.libraryPropertiesAction, &QAction::triggered, this,
            [this] { ShowLibraryProperties(document_->Icons(), document_->FileName(), this); });
}

void MainWindow::ConnectIconCommands() {
    const MainCommands& c = *commands_;
    Document& doc = *document_;
    connect(c.editWithAction, &QAction::triggered, this, [&doc] {
        // Editing with the editor needs exactly one selected icon; otherwise the command does
        // nothing.
        if (doc.View().SelectedCount() == 1) doc.EditWithEditor();
    });
    const std::pair<QAction*, ExportType> exports[] = {
        {c.saveAsIcoAction, ExportType::Ico},    {c.saveAsBmpAction, ExportType::Bmp},
        {c.saveAsJpgAction, ExportType::Jpg},    {c.saveAsPngAction, ExportType::Png},
        {c.saveAsIcnsAction, ExportType::Icns},  {c.saveAsIconsetAction, ExportType::Iconset},
        {c.saveAsThemeAction, ExportType::Theme}};
    // Lambdas take copies of the pair's parts: clang before 16 cannot
    // capture structured bindings.
    for (const auto& entry : exports) {
        const ExportType type = entry.second;
        connect(entry.first, &QAction::triggered, this, [&doc, type] { doc.ExportSelected(type); });
    }
    connect(c.deleteAction, &QAction::triggered, this, [&doc] { doc.DeleteSelected(); });
    connect(c.undeleteAction, &QAction::triggered, this, [&doc] { doc.Undelete(); });
    // Deleting an image page opens the properties dialog at its Formats page.
    connect(c.deleteImagePageAction, &QAction::triggered, this,
            [this] { ShowSelectedProperties(IconPropertiesPage::Formats); });
    connect(c.selectAllAction, &QAction::triggered, this, [this] {
        document_->View().SelectAll();
        // A selection change needs no format rebuild and no scroll, only a redraw and a command
        // update.
        ShowChanges(false, false);
    });
    connect(c.invertSelectionAction, &QAction::triggered, this, [this] {
        document_->View().InvertSelection();
        ShowChanges(false, false);
    });
    connect(c.renameAction, &QAction::triggered, this, &MainWindow::RenameSelected);
    connect(c.iconPropertiesAction, &QAction::triggered, this,
            [this] { ShowSelectedProperties(IconPropertiesPage::General); });
    connect(c.copyImageAction, &QAction::triggered, this, [&doc] { doc.CopyImage(); });
    connect(c.pasteAction, &QAction::triggered, this, [&doc] { doc.PasteImage(); });
    connect(c.putIntoProgramAction, &QAction::triggered, this, [&doc] { doc.PutIntoProgram(); });
    connect(c.extractFromFilesAction, &QAction::triggered, this,
            [&doc] { doc.ImportChosenFiles(ImportKind::IconFiles); });
    connect(c.createFromImagesAction, &QAction::triggered, this, [&doc] { doc.ImportChosenFiles(ImportKind::Images); });
    connect(c.searchAction, &QAction::triggered, this, [&doc] { doc.SearchFolder(); });
    connect(c.captureAction, &QAction::triggered, this, [&doc] { doc.CaptureScreen(); });
    connect(c.eliminateDuplicatesAction, &QAction::triggered, this, [&doc] { doc.EliminateDuplicates(); });
}

void MainWindow::ConnectViewAndHelpCommands() {
    const MainCommands& c = *commands_;
    connect(c.specificModeAction, &QAction::triggered, this, &MainWindow::ShowChosenFormat);
    // activated fires only on the user's choice, so FillFormatCombo setting the index does not
    // show a format by itself.
    connect(c.formatCombo, &QComboBox::activated, this, &MainWindow::ShowChosenFormat);
    const std::pair<QAction*, ViewMode> modes[] = {{c.rawModeAction, ViewMode::Raw},
                                                   {c.desktopModeAction, ViewMode::Desktop},
                                                   {c.windowsModeAction, ViewMode::Windows}};
    for (const auto& entry : modes) {
        const ViewMode mode = entry.second;
        connect(entry.first, &QAction::triggered, this, [this, mode] {
            document_->View().SetViewMode(mode, 32, 32, 8);
            ShowChanges(false, false);
        });
    }
    const std::pair<QAction*, SortMode> sorts[] = {{c.sortByNameAction, SortMode::Name},
                                                   {c.sortByImageCountAction, SortMode::ImageCount},
                                                   {c.sortByFormatAction, SortMode::Format}};
    for (const auto& entry : sorts) {
        const SortMode sortMode = entry.second;
        connect(entry.first, &QAction::triggered, this, [this, sortMode] {
            document_->View().Resort(sortMode);
            // A new order scrolls the grid back to the top.
            ShowChanges(false, true);
        });
    }
    connect(c.backgroundColorAction, &QAction::triggered, this, &MainWindow::ChooseBackColor);
    connect(c.helpAction, &QAction::triggered, this, [this] { OpenHelpPage("overview.htm"); });
    connect(c.licenseAction, &QAction::triggered, this, [this] { OpenHelpPage("license.htm"); });
    connect(c.checkForUpdateAction, &QAction::triggered, this, &MainWindow::OpenProjectPage);
    // Both commands open the same project page.
    connect(c.sendEmailAction, &QAction::triggered, this, &MainWindow::OpenProjectPage);
    connect(c.aboutAction, &QAction::triggered, this, [this] { ShowAbout(this); });
}

void MainWindow::CreateGrid() {
    auto* clientPane = new QWidget(this);
    auto* layout = new QVBoxLayout(clientPane);
    layout->setContentsMargins(1, 1, 1, 1);
    grid_ = new IconGridView(clientPane);
    // The grid draws from the document's view model, the same one every command changes.
    grid_->SetSource(&document_->View());
    layout->addWidget(grid_);
    setCentralWidget(clientPane);
    connect(grid_, &IconGridView::filesDropped, this, [this](const QStringList& files) {
        std::vector<std::string> names;
        // Dropped names become local paths and are imported in one call.
        for (const QString& file : files) names.push_back(PathOf(file));
        document_->ImportFiles(names);
    });
    connect(grid_, &IconGridView::selectionChanged, this, &MainWindow::ShowSelectionInfo);
    connect(grid_, &IconGridView::mousePressed, this, &MainWindow::ShowPopup);
    // DoubleClick is read at each use, so a change made in the options applies without
    // reconnecting.
    const auto doubleClickAction = [this] {
        if (document_->DoubleClick == DoubleClickAction::EditWithEditor)
            document_->EditWithEditor();
        else
            ShowSelectedProperties(IconPropertiesPage::General);
    };
    connect(grid_, &IconGridView::doubleClicked, this, [this, doubleClickAction] {
        // The double click's action depends on PrepareDrag's answer; Enter, below, goes straight
        // to the action.
        if (grid_->PrepareDrag()) doubleClickAction();
    });
    // Enter on the grid does what a double click on an icon does.
    connect(grid_, &IconGridView::activated, this, doubleClickAction);
    // Focus goes to the grid so keys reach it from the start.
    grid_->setFocus();
}

void MainWindow::CreatePageReader() {
    pageReader_ = new QTimer(this);
    pageReader_->setSingleShot(true);
    // Interval 0: a turn runs once pending events are handled, so input and painting come between
    // slices.
    pageReader_->setInterval(0);
    connect(pageReader_, &QTimer::timeout, this, [this] {
        // Each turn reads up to kStoredBytesPerTurn, 2 << 20 = 2,097,152 bytes. While
        // ReadStoredPages returns true the timer restarts; once it returns false, storedPagesRead
        // is emitted.
        if (document_->ReadStoredPages(kStoredBytesPerTurn))
            pageReader_->start();
        else
            emit storedPagesRead();
    });
    connect(grid_, &IconGridView::painted, this, [this] {
        // Every paint restarts reading if stored pages remain and no turn is pending, so newly
        // stored pages are picked up without another trigger.
        if (document_->HasStoredPages() && !pageReader_->isActive()) pageReader_->start();
    });
}

void MainWindow::WatchClipboard() {
    // Whether a picture waits on the clipboard is asked when the clipboard
    // changes, not on every idle update (on X11 asking is a round trip).
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        // The answer is kept in clipboardHoldsPicture_, which GatherCommandFacts reads.
        const auto check = [this, clipboard] { clipboardHoldsPicture_ = HoldsPicture(clipboard->mimeData()); };
        connect(clipboard, &QClipboard::dataChanged, this, check);
        // One check now, so the first update knows the clipboard as it is at start.
        check();
    }
}

void MainWindow::Start(const QStringList& arguments) {
    // Settings load before the window is placed or any file opens.
    document_->LoadSettings(config_);
    if (config_.GetBool("IconShell", "IsRegICL")) RegisterIclFileType();

    PlaceAtStart();
    for (const QString& argument : arguments) {
        // Arguments are taken in order: "-left" puts this window in the right half of the screen,
        // and every other argument is opened as a library path.
        if (IsLeftArgument(argument.toStdString())) {
            PlaceBeside(ScreenHalf::Right);
        } else {
            document_->Open(PathOf(argument));
        }
    }
    // One update once all arguments are done.
    UpdateActions();
}

void MainWindow::PlaceAtStart() {
    const WindowPlacement start = StartPlacement(LoadWindowPlacement(config_), AvailableScreens(), FrameMargins());
    setGeometry(start.normal);
    // The normal geometry is set before maximising, so a later restore returns to it.
    if (start.maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::PlaceBeside(ScreenHalf half) {
    // A maximised window goes back to its normal size first; one never
    // shown at it has only the geometry it was given.
    const bool enlarged = isMaximized() || isFullScreen();
    const QRect normal = enlarged && normalGeometry().isValid() ? normalGeometry() : geometry();
    // Leaving the maximised and full-screen states first lets the geometry below take effect.
    setWindowState(windowState() & ~Qt::WindowStates(Qt::WindowMaximized | Qt::WindowFullScreen));
    const QMargins frame = FrameMargins();
    // FrameInHalf places the outer size, client plus frame, in a half of the first available
    // screen; removing the frame then gives the client geometry setGeometry takes.
    const QRect placed = FrameInHalf(normal.size().grownBy(frame), AvailableScreens().front(), half);
    setGeometry(placed.marginsRemoved(frame));
}

// ---- Commands of the window ----

void MainWindow::NewWindow() {
    // The new window takes the right half (-left), this one the left.
    StartProcess(QCoreApplication::applicationFilePath(), {"-left"});
    PlaceBeside(ScreenHalf::Left);
    // repaint paints at once, before this handler returns.
    repaint();
}

void MainWindow::ChangeOptions() {
    ShowOptions(config_, this);
    // These reread the values the options dialog may have changed; DbClickAction keeps only its
    // low byte, as StartViewMode does.
    document_->EditorPath = config_.GetString("IconShell", "AppName");
    document_->DoubleClick = static_cast<DoubleClickAction>(config_.GetInteger("IconShell", "DbClickAction") & 0xFF);
    document_->PicturePages = config_.GetString("IconShell", "PicturePages");
    if (config_.GetBool("IconShell", "IsRegICL")) RegisterIclFileType();
    // The commands follow the new editor path and double-click choice at once.
    UpdateActions();
}

void MainWindow::RegisterIclFileType() {
    FileAssociation assign = IclFileAssociation(PathOf(QCoreApplication::applicationFilePath()));
    const QByteArray dataHome = qgetenv("TAVRIN_DATA_HOME");
    // A non-empty TAVRIN_DATA_HOME environment variable replaces the association's DataHome.
    if (!dataHome.isEmpty()) assign.DataHome = dataHome.toStdString();
    try {
        assign.Register();
    } catch (const Error&) {
        // Failures are silent: the association is simply not made.
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!document_->MayClose()) {
        // Ignoring keeps the window open and saves neither settings nor placement.
        event->ignore();
        return;
    }
    document_->SaveSettings(config_);
    // A maximised window remembers the size it goes back to.
    const bool maximized = isMaximized();
    // Only the maximised flag is stored: a full-screen window saves its normal geometry as not
    // maximised.
    SaveWindowPlacement(config_, {maximized || isFullScreen() ? normalGeometry() : geometry(), maximized});
    event->accept();
}

void MainWindow::RenameSelected() {
    if (document_->View().SelectedCount() != 1) return;
    // Exactly one icon must be selected; it is scrolled into view before the grid starts the
    // inline edit.
    const int item = FirstSelected();
    if (item < 0) return;
    BringIntoView(item);
    grid_->BeginEdit(item, true);
}

void MainWindow::ShowSelectedProperties(IconPropertiesPage page) {
    if (document_->View().SelectedCount() != 1) return;
    const int item = FirstSelected();
    if (item < 0) return;
    ShowIconProperties(document_->View().Icons(item), page, this);
    // Passing true rebuilds the format combo after the dialog, whose changes may touch the icon's
    // formats.
    ShowChanges(true, false);
}

void MainWindow::ChooseBackColor() {
    // A cancelled colour dialog leaves the background as it was.
    if (const std::optional<QColor> colour = ChooseColor()) {
        document_->View().SetBackColor(*colour);
        grid_->Refresh();
    }
}

void MainWindow::OpenHelpPage(const QString& page) {
    // Beside the program in a build tree, under share/tavrin once installed.
    const ProgramFolders folders =
        ProgramFolders::Of(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    OpenUrl(QUrl::fromLocalFile(QDir(QFile::decodeName(folders.Help.c_str())).filePath(page)));
}

void MainWindow::OpenProjectPage() {
    if (std::string(kProjectAddress).empty())
        ShowMessage(msg::kNoProjectAddress);
    else
        OpenUrl(QUrl(kProjectAddress));
}

// ---- The grid ----

void MainWindow::ShowChanges(bool rebuildFormats, bool scrollToTop) {
    // Rebuilding refills the combo; in specific mode the chosen format is shown again, which
    // refreshes the grid itself.
    if (rebuildFormats) {
        FillFormatCombo();
        if (document_->View().ViewMode() == ViewMode::Specific)
            ShowChosenFormat();
        else
            grid_->Refresh();
    } else {
        grid_->Refresh();
    }
    if (scrollToTop) grid_->ScrollTo(GridEnd::Top);
    // Every change of the document ends here: the status bar, the caption
    // and the commands follow it at once.
    UpdateActions();
}

void MainWindow::FillFormatCombo() {
    QComboBox* combo = commands_->formatCombo;
    int chosen = 0;
    // FormatChoices also reports, through chosen, which entry to select; each item's data holds
    // the format number ShowChosenFormat reads back.
    const std::vector<FormatChoice> choices = document_->FormatChoices(chosen);
    combo->clear();
    for (const FormatChoice& choice : choices) combo->addItem(Q(choice.caption), choice.number);
    // An empty list leaves no current entry.
    if (combo->count() > 0) combo->setCurrentIndex(chosen);
}

void MainWindow::ShowChosenFormat() {
    const QComboBox* combo = commands_->formatCombo;
    // Nothing happens with an empty combo or with no entry chosen.
    if (combo->count() == 0 || combo->currentIndex() < 0) return;
    document_->ShowFormat(combo->currentData().toInt());
    grid_->Refresh();
}

void MainWindow::ShowSelectionInfo() {
    // The text is kept so UpdateActions can tell when the selection info changed without a signal.
    shownSelectionInfo_ = document_->SelectionInfo();
    status_->Hint().setText(NameToText(shownSelectionInfo_));
}

int MainWindow::FirstSelected() const {
    const IconGridModel& view = document_->View();
    for (int i = 0; i < view.Count(); ++i)
        if (view.Selected(i)) return i;
    // -1 when nothing is selected.
    return -1;
}

void MainWindow::BringIntoView(int item) {
    // When GetItemPos reports true, the grid does not scroll.
    if (grid_->GetItemPos(item)) return;
    const GridLayout& layout = grid_->Layout();
    // Raw mode's rows hold cells of their pictures' sizes; the other modes
    // lay out equal cells.
    const bool raw = document_->View().ViewMode() == ViewMode::Raw;
    // The thumb position is a row: raw mode asks the layout for the item's row, and the other
    // modes divide by the column count, so item 17 with 8 columns is row 2.
    grid_->VScroll(ScrollCode::ThumbPosition, raw ? layout.RowOfIndex(item) : item / layout.Columns());
}

void MainWindow::ShowPopup(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& point) {
    if (button != Qt::RightButton) return;
    const GridHit hit = grid_->HitTest(point.x(), point.y());
    // The pointer is on an icon only when it hits a cell, on a part other than Elsewhere.
    const bool onIcon = hit.index >= 0 && hit.part != CellPart::Elsewhere;
    // The item under the pointer becomes the only selection, unless
    // several are selected already.
    if (document_->View().SelectedCount() <= 1) grid_->MouseUp(button, modifiers, point);
    // The commands are updated before the popup is prepared, so its entries match the new
    // selection.
    UpdateActions();
    // The editor counts as set when its path is not blank.
    commands_->PreparePopup(onIcon, !Trim(document_->EditorPath).empty(), document_->DoubleClick);
    commands_->gridPopupMenu->popup(grid_->mapToGlobal(point));
}

// ---- Idle update ----

void MainWindow::ScheduleIdleUpdate() {
    // exchange clears the skip flag as it reads it; a pending timer already covers this turn.
    if (std::exchange(skipNextBlock_, false) || idleTimer_->isActive()) return;
    const qint64 since = lastIdleUpdate_.elapsed();
    // If less than the interval has passed since the last update, the timer waits out the rest: 30
    // ms since gives a 70 ms timer.
    if (since >= kIdleIntervalMs)
        UpdateActions();
    else
        idleTimer_->start(static_cast<int>(kIdleIntervalMs - since));
}

CommandFacts MainWindow::GatherCommandFacts() const {
    CommandFacts facts = document_->Facts();
    facts.renaming = grid_->IsEditing();
    facts.clipboardHoldsPicture = clipboardHoldsPicture_;
    // Whitespace alone counts as a blank hint panel.
    facts.hintPanelBlank = status_->Hint().text().trimmed().isEmpty();
    return facts;
}

void MainWindow::UpdateActions() {
    // The clock restarts whoever calls, so direct calls also delay the next idle update.
    lastIdleUpdate_.restart();
    // A change no command reported (a rename in the grid) shows here.
    if (document_->SelectionInfo() != shownSelectionInfo_) ShowSelectionInfo();
    const CommandState state = DecideCommandState(GatherCommandFacts());
    // The caption arrives as local 8-bit text.
    setWindowTitle(QString::fromLocal8Bit(state.windowCaption));
    status_->Apply(state);
    commands_->Apply(state);
}

bool MainWindow::event(QEvent* event) {
    // The long hint of the command under the mouse goes to panel 0.
    if (event->type() == QEvent::StatusTip) {
        status_->Hint().setText(static_cast<QStatusTipEvent*>(event)->tip());
        // Returning true keeps QMainWindow from also showing the tip as a status-bar message.
        return true;
    }
    return QMainWindow::event(event);
}

// ---- Dialogs ----

DocumentHost::Answer MainWindow::AskYesNoCancel(const std::string& text) {
    const auto answer =
        QMessageBox::question(this, tr("Confirm"), Q(msg::Translate(text)),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) return Answer::Yes;
    // Any answer other than Yes or No, such as closing the box, counts as Cancel.
    return answer == QMessageBox::No ? Answer::No : Answer::Cancel;
}

// A fixed message of the program arrives in English and is translated
// here; a composed one was made from its translated template already.
void MainWindow::ShowMessage(const std::string& text) {
    QMessageBox::information(this, tr("Tavrin"), Q(msg::Translate(text)));
}

std::vector<std::string> MainWindow::ChooseOpenFiles(const std::string& filter, bool multiple,
                                                     const std::string& suggested) {
    return ChooseFilesToOpen(this, filter, multiple, suggested);
}

std::string MainWindow::ChooseSaveFile(const std::string& filter, const std::string& defaultExt,
                                       const std::string& suggested, const std::function<void()>& options) {
    return ChooseFileToSave(this, filter, defaultExt, suggested, options);
}

// Both pickers start in the folder last chosen in either, this run or an
// earlier one.
std::string MainWindow::ChooseExportFolder(const std::function<void()>& options) {
    QString folder = LastFolder();
    // A cancelled picker gives an empty string, and the folder is remembered only when one is
    // chosen.
    if (!SelectExportFolder(folder, this, options)) return {};
    RememberFolder(folder);
    return PathOf(folder);
}

bool MainWindow::ChooseSearchFolder(std::string& folder, bool& includeSub) {
    QString chosen = LastFolder();
    // On cancel, false is returned and folder is left as it was.
    if (!SelectFolder(chosen, includeSub, this)) return false;
    RememberFolder(chosen);
    folder = PathOf(chosen);
    return true;
}

QString MainWindow::LastFolder() const { return QFile::decodeName(config_.GetString("Recent", "FolderName").c_str()); }

void MainWindow::RememberFolder(const QString& folder) { config_.SetString("Recent", "FolderName", PathOf(folder)); }

bool MainWindow::RunEditor(const std::string& program, const std::string& file) {
    // The window waits for the editor, as it would for a modal dialog.
    QProcess process;
    process.start(Q(program), {QFile::decodeName(file.c_str())});
    // The result is false only when the editor does not start; once started, any exit code counts
    // as success, and the wait has no time limit.
    if (!process.waitForStarted()) return false;
    process.waitForFinished(-1);
    return true;
}

void MainWindow::SearchFolder(FormatRegistry& registry, IconList& list, const std::string& folder, bool includeSub) {
    tavrin::SearchFolder(registry, list, folder, includeSub, this);
}

void MainWindow::ImportFileList(FormatRegistry& registry, IconList& list, const std::vector<std::string>& files,
                                const std::vector<int>& pageSizes) {
    tavrin::ImportFileList(registry, list, files, pageSizes, this);
}

std::optional<IconGroupTarget> MainWindow::ChooseIconGroup(const std::vector<ProgramIconGroup>& groups) {
    return tavrin::ChooseIconGroup(groups, this);
}

std::optional<QColor> MainWindow::ChooseColor() {
    const QColor colour = QColorDialog::getColor(lastColor_, this);
    if (!colour.isValid()) return std::nullopt;
    // The last colour chosen is where the next dialog starts; a cancel leaves it unchanged.
    lastColor_ = colour;
    return colour;
}

void MainWindow::StartProcess(const QString& program, const QStringList& arguments) {
    QProcess::startDetached(program, arguments);  // not verified, as a shell start is not
}

QSize MainWindow::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the size is 1024 by 768.
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

std::vector<QRect> MainWindow::AvailableScreens() const { return AvailableScreenAreas(ScreenSize()); }

QMargins MainWindow::FrameMargins() const {
    const QWindow* window = windowHandle();
    const QMargins reported = window != nullptr ? window->frameMargins() : QMargins();
    // Null margins, as when no window handle exists yet, give kUsualFrame.
    return reported.isNull() ? kUsualFrame : reported;
}

void MainWindow::OpenUrl(const QUrl& url) {
    // The desktop's opener says when it found no browser (QDesktopServices
    // does not), and the person is told; it may run as long as the browser.
    auto* opener = new QProcess(this);
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    const std::string shown = url.toDisplayString(QUrl::PreferLocalFile).toStdString();
    connect(opener, &QProcess::errorOccurred, this, [this, opener, shown](QProcess::ProcessError error) {
        // After FailedToStart no finished signal comes, so the message and deletion happen here;
        // other errors are followed by finished.
        if (error != QProcess::FailedToStart) return;  // finished follows
        ShowMessage(msg::NoBrowser(shown));
        opener->deleteLater();
    });
    connect(opener, &QProcess::finished, this, [this, opener, shown](int code, QProcess::ExitStatus status) {
        // A crash or a non-zero exit code is reported as no browser, and in both outcomes the
        // process deletes itself later.
        if (status != QProcess::NormalExit || code != 0) ShowMessage(msg::NoBrowser(shown));
        opener->deleteLater();
    });
    // xdg-open gets the fully encoded address, with its output discarded.
    opener->start("xdg-open", {url.toString(QUrl::FullyEncoded)});
}

}  // namespace tavrin
