#include "MainWindow.h"
#include "imaging/BitmapPages.h"

#include "ClipboardIcon.h"
#include "CommandState.h"
#include "AboutDialog.h"
#include "FolderPickerDialog.h"
#include "SearchDialog.h"
#include "IconPropertiesDialog.h"
#include "LibraryPropertiesDialog.h"
#include "OptionsDialog.h"
#include "MakerInfo.h"
#include "SaveIconAs.h"
#include "Settings.h"
#include "FileAssociation.h"

#include "formats/IconLibraryFile.h"
#include "model/ImageFormat.h"
#include "model/LibraryStatistics.h"
#include "model/IconList.h"
#include "platform/FilePath.h"
#include "platform/Bitmap.h"
#include "platform/IconNameEncoding.h"
#include "platform/AsciiText.h"
#include "plugins/FormatRegistry.h"
#include "plugins/IcoFormat.h"
#include "plugins/ScreenCaptureImporter.h"
#include "view/IconGridModel.h"
#include "view/IconGridView.h"

#include <QAbstractEventDispatcher>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <algorithm>
#include <span>
#include <utility>

namespace tavrin {

namespace {

// Action updates run at most this often; a burst of events gets one update.
constexpr int kIdleIntervalMs = 100;

// Popup entries shown both on an icon and elsewhere.
constexpr int kPopupEverywhere = 3;

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::string PathOf(const QString& file) { return QFile::encodeName(file).toStdString(); }

}  // namespace

MainWindow::MainWindow(Settings& config, std::string programFolder, PluginUserInterface* pluginUi, QWidget* parent)
    : QMainWindow(parent), config_(config), programFolder_(std::move(programFolder)) {
    setWindowTitle("Tavrin 1.0");
    resize(694, 486);

    // The registry, with the program's folder for plug-ins and the
    // configuration file they may keep keys in.
    registry_ = std::make_unique<FormatRegistry>(pluginUi);
    registry_->Init(programFolder_, config_.FileName);

    document_ = std::make_unique<IconList>();
    view_ = std::make_unique<IconGridModel>();
    view_->SetSource(document_.get());

    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateGrid();

    idleTimer_ = new QTimer(this);
    idleTimer_->setSingleShot(true);
    connect(idleTimer_, &QTimer::timeout, this, [this] {
        UpdateActions();
        // The loop blocks next because this timer ran, not because of
        // anything new: no further update for that.
        skipNextBlock_ = true;
    });
    lastIdleUpdate_.start();
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &MainWindow::ScheduleIdleUpdate);
}

MainWindow::~MainWindow() {
    // The grid draws through the view model: it goes first.
    delete grid_;
    grid_ = nullptr;
}

QAction* MainWindow::NewAction(const char* caption, const char* hint, const QKeySequence& shortcut,
                             const char* themeIcon, int fallback) {
    auto* action = new QAction(caption, this);
    action->setStatusTip(hint);
    action->setToolTip(hint);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    if (themeIcon) {
        const QIcon own = fallback >= 0 ? style()->standardIcon(static_cast<QStyle::StandardPixmap>(fallback)) : QIcon();
        action->setIcon(QIcon::fromTheme(themeIcon, own));
    }
    return action;
}

void MainWindow::CreateActions() {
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
        connect(atFile_Recent[static_cast<size_t>(tag)], &QAction::triggered, this,
                [this, tag] { atFileRecentExecute(tag); });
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
    atIcon_SelectAll = NewAction("&Select all", "selects all items in the window", QKeySequence("Ctrl+A"),
                                 "edit-select-all", QStyle::SP_DialogApplyButton);
    atIcon_InvertSelect = NewAction("&Invert select", "Toggles the selected state of all items in the view", {});
    atIcon_Rename = NewAction("&Rename...", "Renames the selected icon", QKeySequence(Qt::Key_F2));
    atIcon_Properties = NewAction("Icon &properties...", "Allows you to view properties for the selected icon",
                                  QKeySequence("Ctrl+P"), "document-properties", QStyle::SP_FileDialogInfoView);

    atTool_Files = NewAction("Extract icons from &files...",
                             "Extract icons from ICO, CUR, ICL, EXE, DLL, CPL, OCX files and add them into current library",
                             QKeySequence(Qt::Key_F6), "document-import", QStyle::SP_DirOpenIcon);
    atTool_Images = NewAction("Create icon from &images...",
                              "Create icons from image files in 24 formats and add them into current library",
                              QKeySequence(Qt::Key_F7), "image-x-generic", QStyle::SP_DirIcon);
    atTool_Search = NewAction("&Search icons...", "Search icons in folder and add them into current library",
                              QKeySequence("Ctrl+F"), "edit-find", QStyle::SP_FileDialogContentsView);
    atTool_Clean = NewAction("&Eliminate duplicate icons", "Eliminate duplicate icons from current library",
                             QKeySequence("Ctrl+L"), "edit-clear", QStyle::SP_DialogResetButton);
    atTool_SaveICO = NewAction("Save as &ICO...", "Save current selected icons to  ICO files", {});
    atTool_SaveBMP = NewAction("Save as &BMP...", "Save current selected icons to BMP files", {});
    atTool_SaveJPG = NewAction("Save as &JPG...", "Save current selected icons to JPG files", {});
    atTool_SavePNG = NewAction("Save as &PNG...", "Save current selected icons to PNG files", {});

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

    connect(atFile_New, &QAction::triggered, this, &MainWindow::atFile_NewExecute);
    connect(atFile_Open, &QAction::triggered, this, &MainWindow::atFile_OpenExecute);
    connect(atFile_Save, &QAction::triggered, this, &MainWindow::atFile_SaveExecute);
    connect(atFile_Saveas, &QAction::triggered, this, &MainWindow::atFile_SaveasExecute);
    connect(atFile_NewWindow, &QAction::triggered, this, &MainWindow::atFile_NewWindowExecute);
    connect(atFile_Options, &QAction::triggered, this, &MainWindow::atFile_OptionsExecute);
    connect(atFile_Exit, &QAction::triggered, this, &QWidget::close);
    connect(atFile_Properties, &QAction::triggered, this, &MainWindow::atFile_PropertiesExecute);
    connect(atIcon_UserShell, &QAction::triggered, this, [this] {
        if (view_->SelectedCount() == 1) EditWithUserShell();
    });
    const std::array<QAction*, 4> saves{atTool_SaveICO, atTool_SaveBMP, atTool_SaveJPG, atTool_SavePNG};
    for (int tag = 1; tag <= 4; ++tag)
        connect(saves[static_cast<size_t>(tag - 1)], &QAction::triggered, this, [this, tag] { atToolSaveAsExecute(tag); });
    connect(atIcon_Delete, &QAction::triggered, this, &MainWindow::atIcon_DeleteExecute);
    connect(atIcon_Undelete, &QAction::triggered, this, &MainWindow::atIcon_UndeleteExecute);
    connect(atIcon_DeleteFormat, &QAction::triggered, this, &MainWindow::atIcon_DeleteFormatExecute);
    connect(atIcon_SelectAll, &QAction::triggered, this, &MainWindow::atIcon_SelectAllExecute);
    connect(atIcon_InvertSelect, &QAction::triggered, this, &MainWindow::atIcon_InvertSelectExecute);
    connect(atIcon_Rename, &QAction::triggered, this, &MainWindow::atIcon_RenameExecute);
    connect(atIcon_Properties, &QAction::triggered, this, &MainWindow::atIcon_PropertiesExecute);
    connect(atTool_Files, &QAction::triggered, this, [this] {
        std::string filter;
        registry_->GetOpenFilter(2, nullptr, filter);
        ImportFiles(ChooseOpenFiles(filter, true));
    });
    connect(atTool_Images, &QAction::triggered, this, [this] {
        std::string filter;
        registry_->GetOpenFilter(1, nullptr, filter);
        ImportFiles(ChooseOpenFiles(filter, true));
    });
    connect(atTool_Clean, &QAction::triggered, this, &MainWindow::atTool_CleanExecute);
    connect(atView_Species, &QAction::triggered, this, &MainWindow::FormatComboCloseUp);
    connect(atView_All, &QAction::triggered, this, [this] { atView_ModeExecute(kModeRaw); });
    connect(atView_Desktop, &QAction::triggered, this, [this] { atView_ModeExecute(kModeDesktop); });
    connect(atView_Windows, &QAction::triggered, this, [this] { atView_ModeExecute(kModeWindows); });
    connect(atView_SortName, &QAction::triggered, this, [this] { atView_SortExecute(kSortName); });
    connect(atView_SortImageCount, &QAction::triggered, this, [this] { atView_SortExecute(kSortImageCount); });
    connect(atView_SortFormat, &QAction::triggered, this, [this] { atView_SortExecute(kSortFormat); });
    connect(atView_BackColor, &QAction::triggered, this, &MainWindow::atView_BackColorExecute);

    // Search and help.
    connect(atTool_Search, &QAction::triggered, this, &MainWindow::atTool_SearchExecute);
    connect(atHelp_Help, &QAction::triggered, this, &MainWindow::atHelp_HelpExecute);
    connect(atHelp_License, &QAction::triggered, this, &MainWindow::atHelp_LicenseExecute);
    connect(atHelp_CheckNew, &QAction::triggered, this, &MainWindow::atHelp_CheckNewExecute);
    connect(atHelp_SendEmail, &QAction::triggered, this, &MainWindow::atHelp_SendEmailExecute);
    connect(atHelp_About, &QAction::triggered, this, &MainWindow::atHelp_AboutExecute);
    CreateCaptureAndClipboardActions();
}

void MainWindow::CreateMenus() {
    QMenu* file = menuBar()->addMenu("&File");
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

    QMenu* icon = menuBar()->addMenu("&Icon");
    icon->addAction(atIcon_UserShell);
    icon->addSeparator();
    icon->addActions({atIcon_Delete, atIcon_Undelete, atIcon_DeleteFormat});
    icon->addSeparator();
    icon->addActions({atIcon_SelectAll, atIcon_InvertSelect});
    icon->addSeparator();
    icon->addAction(atIcon_Rename);
    icon->addSeparator();
    icon->addActions({atTool_SaveICO, atTool_SaveBMP, atTool_SaveJPG, atTool_SavePNG});
    icon->addSeparator();
    icon->addAction(atIcon_Properties);

    QMenu* tools = menuBar()->addMenu("&Tools");
    tools->addActions({atTool_Files, atTool_Images});
    tools->addSeparator();
    tools->addAction(atTool_Search);
    tools->addSeparator();
    tools->addAction(atTool_Clean);

    QMenu* view = menuBar()->addMenu("&View");
    view->addActions({atView_Species, atView_All, atView_Desktop, atView_Windows});
    view->addSeparator();
    QMenu* arrange = view->addMenu("Arrange Icons By");
    arrange->addActions({atView_SortName, atView_SortImageCount, atView_SortFormat});
    view->addSeparator();
    view->addAction(atView_BackColor);

    QMenu* help = menuBar()->addMenu("&Help");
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
    gridPopupMenu = new QMenu(this);
    const std::pair<QAction*, int> entries[] = {
        {atIcon_UserShell, 1}, {nullptr, 0},         {atIcon_Delete, 1},  {atIcon_Undelete, 1},
        {atIcon_DeleteFormat, 1}, {nullptr, 0},      {atIcon_Rename, 1},  {nullptr, 0},
        {atTool_SaveICO, 1},   {atTool_SaveBMP, 1}, {atTool_SaveJPG, 1}, {atTool_SavePNG, 1},
        {nullptr, 0},          {atIcon_Properties, 1}, {nullptr, 0},     {atView_BackColor, 2},
        {nullptr, 0},          {atFile_Properties, 2}};
    for (const auto& [command, tag] : entries) {
        QAction* entry = command ? gridPopupMenu->addAction(command->icon(), command->text()) : gridPopupMenu->addSeparator();
        if (command) connect(entry, &QAction::triggered, command, &QAction::trigger);
        popupEntries_.push_back({entry, command, tag});
    }
    AddClipboardPopupEntries();
}

void MainWindow::CreateToolBar() {
    mainToolBar = addToolBar("ToolBar1");  // the title the tool bar menu shows
    mainToolBar->setObjectName("mainToolBar");
    mainToolBar->setMovable(false);
    mainToolBar->setIconSize(QSize(16, 16));
    mainToolBar->addActions({atFile_New, atFile_Open, atFile_Save});
    mainToolBar->addSeparator();
    formatCombo = new QComboBox(mainToolBar);
    formatCombo->setFixedWidth(144);
    formatCombo->setToolTip("Image format of the specific mode");
    connect(formatCombo, &QComboBox::activated, this, &MainWindow::FormatComboCloseUp);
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

void MainWindow::CreateStatusBar() {
    mainStatusBar = statusBar();
    mainStatusBar->setSizeGripEnabled(false);
    const int widths[3] = {50, 70, 80};
    for (size_t i = 0; i < statusPanels.size(); ++i) {
        auto* panel = new QLabel(mainStatusBar);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFixedWidth(widths[i]);
        if (i > 0) panel->setAlignment(Qt::AlignCenter);
        mainStatusBar->addWidget(panel);
        statusPanels[i] = panel;
    }
    statusPanels[0]->setText("For Help, press F1");
    mainStatusBar->installEventFilter(this);
}

void MainWindow::CreateGrid() {
    clientPane = new QWidget(this);
    auto* layout = new QVBoxLayout(clientPane);
    layout->setContentsMargins(1, 1, 1, 1);
    grid_ = new IconGridView(clientPane);
    grid_->SetSource(view_.get());
    layout->addWidget(grid_);
    setCentralWidget(clientPane);
    connect(grid_, &IconGridView::OnDropFiles, this, &MainWindow::ImportFiles);
    connect(grid_, &IconGridView::OnSelectedChange, this, &MainWindow::ShowSelectionInfo);
    connect(grid_, &IconGridView::OnMouseDown, this, &MainWindow::GridMouseDown);
    connect(grid_, &IconGridView::OnDblClick, this, [this] {
        if (!grid_->PrepareDrag()) return;
        if (DoubleClickAction == 0)
            EditWithUserShell();
        else
            atIcon_PropertiesExecute();
    });
    grid_->setFocus();
}

void MainWindow::FormCreate(const QStringList& arguments) {
    LoadSettings();
    if (config_.GetBool("IconShell", "IsRegICL")) RegisterIclFileType();

    const QSize screen = ScreenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    for (const QString& argument : arguments) {
        if (IsLeftArgument(argument.toStdString()))
            setGeometry(RightHalf(screen));
        else
            OpenLibrary(PathOf(argument));
    }
    UpdateActions();
}

// ---- Settings ----

void MainWindow::LoadSettings() {
    RecentFiles.Load(config_);
    view_->SetViewMode(StartViewMode(config_.GetInteger("IconView", "ViewMode")), 0, 0, 0);
    view_->SetBackColor(QColor::fromRgb(ColorFromConfig(config_.GetInteger("IconView", "BackColor"))));
    AppName = config_.GetString("IconShell", "AppName");
    DoubleClickAction = static_cast<uint8_t>(config_.GetInteger("IconShell", "DbClickAction") & 0xFF);
}

void MainWindow::SaveSettings() {
    RecentFiles.Save(config_);
    config_.SetInteger("IconView", "ViewMode", view_->ViewMode());
    config_.SetInteger("IconView", "BackColor", ColorToConfig(view_->BackColor().rgb() & 0xFFFFFF));
    config_.SetString("IconShell", "AppName", AppName);
}

void MainWindow::RegisterIclFileType() {
    FileAssociation assign = IclFileAssociation(PathOf(QCoreApplication::applicationFilePath()));
    const QByteArray dataHome = qgetenv("TAVRIN_DATA_HOME");
    if (!dataHome.isEmpty()) assign.DataHome = dataHome.toStdString();
    assign.Register();  // failures are silent: the association is simply not made
}

// ---- Document ----

bool MainWindow::LibraryModified() const {
    return IsLibraryModified(document_->Modified(), view_->Count(), FileName);
}

bool MainWindow::SaveLibrary(bool prompt) {
    if (prompt) {
        const auto answer = AskYesNoCancel(Q(SaveChangesQuestion(FileName)));
        if (answer == QMessageBox::No) return true;
        if (answer != QMessageBox::Yes) return false;
    }
    std::string target = FileName;
    if (Trim(FileName).empty()) {
        const QString chosen = ChooseSaveFile("Icon Library (*.ICL)|*.icl", "icl");
        if (chosen.isEmpty()) return false;
        target = PathOf(chosen);
    }
    IconLibraryFile icl;
    if (!icl.SaveToFile(target, *document_)) {
        if (!Trim(icl.LastError).empty()) ShowMessage(Q(icl.LastError));
        return false;
    }
    document_->SetModified(false);
    view_->ClearDeleted();
    FileName = target;
    RecentFiles.Add(FileName);
    return true;
}

void MainWindow::EmptyDocument() {
    view_->SelectAll();
    view_->DeleteSelected();
    view_->ClearDeleted();
}

void MainWindow::AppendNewItems(int count) {
    if (count > 0) view_->AppendItems(document_->Count() - count, document_->Count() - 1);
}

bool MainWindow::OpenLibrary(std::string name) {
    if (!Trim(name).empty()) name = PathOf(QFileInfo(Q(name)).absoluteFilePath());
    if (!Trim(name).empty() && SameText(name, FileName)) return true;
    if (LibraryModified() && !SaveLibrary(true)) return false;
    if (Trim(name).empty()) {
        const QStringList chosen = ChooseOpenFiles(BuildOpenFilter(), false);
        if (chosen.isEmpty()) return false;
        name = PathOf(chosen.front());
    }
    EmptyDocument();
    int count = 0;
    if (!registry_->OpenFile(*document_, name, count)) {
        // The document no longer holds the previous library: leave an
        // untitled, empty document, so that a save cannot replace that
        // library with what the failed import left behind.
        ShowMessage(Q(registry_->LastError));
        document_->Clear();
        view_->SetSource(document_.get());
        document_->SetModified(false);
        FileName.clear();
        RefreshView(true, true);
        return false;
    }
    if (UpperCaseAscii(ExtractFileExt(name)) == ".ICL") {
        FileName = name;
        RecentFiles.Add(FileName);
    } else {
        FileName.clear();
    }
    AppendNewItems(count);
    document_->SetModified(false);
    RefreshView(true, true);
    return true;
}

std::string MainWindow::BuildOpenFilter() const { return tavrin::BuildOpenFilter(OpenFilterItems(*registry_)); }

void MainWindow::ImportFiles(const QStringList& files) {
    if (files.isEmpty()) return;
    std::vector<std::string> names;
    for (const QString& file : files) names.push_back(PathOf(file));
    int added = 0;
    if (names.size() >= 2) {
        // Several files go through the search dialog, which shows the
        // progress and skips the files that fail.
        const int before = document_->Count();
        ImportFileList(*registry_, *document_, names, this);
        added = document_->Count() - before;
    } else if (!registry_->OpenFiles(*document_, names, added)) {
        ShowMessage(Q(registry_->LastError));
        added = 0;
    }
    if (added > 0) {
        AppendNewItems(added);
        RefreshView(true, false);
    }
}

// ---- View ----

void MainWindow::RefreshView(bool rebuildFormats, bool scrollToTop) {
    if (rebuildFormats) {
        FillFormatCombo();
        if (view_->ViewMode() == kModeSpecific)
            FormatComboCloseUp();
        else
            grid_->Refresh();
    } else {
        grid_->Refresh();
    }
    if (scrollToTop) grid_->ScrollTo(0);
}

void MainWindow::FillFormatCombo() {
    view_->RebuildFormats();
    struct Entry {
        QString caption;
        int number;
    };
    std::vector<Entry> entries;
    for (int k = 0; k < view_->FormatCount(); ++k) {
        const ImageFormat& f = view_->Formats(k);
        entries.push_back({Q(DescribeImageFormat({f.Width, f.Height, f.BitCount})), k});
    }
    // The list keeps its entries sorted by their text.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.caption.compare(b.caption, Qt::CaseInsensitive) < 0;
    });
    formatCombo->clear();
    int chosen = 0;
    for (const Entry& entry : entries) {
        const ImageFormat& f = view_->Formats(entry.number);
        if (view_->ViewMode() == kModeSpecific && f.Width == view_->FormatWidth() &&
            f.Height == view_->FormatHeight() && f.BitCount == view_->FormatBitCount())
            chosen = formatCombo->count();
        formatCombo->addItem(entry.caption, entry.number);
    }
    if (formatCombo->count() > 0) formatCombo->setCurrentIndex(chosen);
}

void MainWindow::FormatComboCloseUp() {
    if (formatCombo->count() == 0 || formatCombo->currentIndex() < 0) return;
    const int k = formatCombo->currentData().toInt();
    if (k >= view_->FormatCount()) return;
    const ImageFormat& f = view_->Formats(k);
    view_->SetViewMode(kModeSpecific, f.Width, f.Height, f.BitCount);
    grid_->Refresh();
}

Icon* MainWindow::FirstSelectedIcon() const {
    for (int i = 0; i < view_->Count(); ++i)
        if (view_->Selected(i)) return &view_->Icons(i);
    return nullptr;
}

void MainWindow::ShowSelectionInfo() {
    if (view_->SelectedCount() >= 2) {
        statusPanels[0]->setText(QString("%1 icons selected").arg(view_->SelectedCount()));
    } else if (view_->SelectedCount() == 1) {
        const Icon* icon = FirstSelectedIcon();
        statusPanels[0]->setText(icon ? NameToText(SelectionInfoText(icon->Name(), icon->PageCount(), IconByteSize(*icon)))
                                : QString());
    } else {
        statusPanels[0]->setText(QString());
    }
}

int MainWindow::FirstVisibleSelected() const {
    for (int i = 0; i < view_->Count(); ++i)
        if (view_->Selected(i) && grid_->GetItemPos(i)) return i;
    return -1;
}

void MainWindow::PreparePopup(bool onIcon) {
    gridPopupMenu->setDefaultAction(nullptr);
    for (const PopupEntry& e : popupEntries_) {
        e.entry->setVisible(e.tag == kPopupEverywhere || (e.tag == 1 ? onIcon : !onIcon));
        if (!e.command) continue;
        e.entry->setText(e.command->text());
        e.entry->setEnabled(e.command->isEnabled());
        if (e.command == atIcon_UserShell && Trim(AppName).empty()) e.entry->setVisible(false);
        if (e.entry->isVisible() && ((e.command == atIcon_Properties && DoubleClickAction == 1) ||
                                     (e.command == atIcon_UserShell && DoubleClickAction == 0)))
            gridPopupMenu->setDefaultAction(e.entry);
    }
}

void MainWindow::GridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& point) {
    if (button != Qt::RightButton) return;
    int part = kPartElsewhere;
    const int item = grid_->HitTest(point.x(), point.y(), &part);
    const bool onIcon = item >= 0 && part != kPartElsewhere;
    // The item under the pointer becomes the only selection, unless
    // several are selected already.
    if (view_->SelectedCount() <= 1) grid_->MouseUp(button, modifiers, point);
    UpdateActions();
    PreparePopup(onIcon);
    gridPopupMenu->popup(grid_->mapToGlobal(point));
}

// ---- Idle update ----

void MainWindow::ScheduleIdleUpdate() {
    if (std::exchange(skipNextBlock_, false) || idleTimer_->isActive()) return;
    const qint64 since = lastIdleUpdate_.elapsed();
    if (since >= kIdleIntervalMs)
        UpdateActions();
    else
        idleTimer_->start(static_cast<int>(kIdleIntervalMs - since));
}

CommandFacts MainWindow::GatherCommandFacts() const {
    CommandFacts facts;
    facts.selectedCount = view_->SelectedCount();
    facts.selectedItemOnScreen = facts.selectedCount == 1 && FirstVisibleSelected() >= 0;
    facts.itemCount = view_->Count();
    facts.deletedCount = view_->DeletedCount();
    facts.iconCount = document_->Count();
    facts.viewMode = view_->ViewMode();
    facts.libraryModified = LibraryModified();
    facts.editorPath = AppName;
    facts.renaming = grid_->IsEditing();
    facts.clipboardHoldsPicture = clipboardHoldsPicture_;
    facts.fileName = FileName;
    facts.recentFiles = RecentFiles.Items();
    facts.hintPanelBlank = statusPanels[0]->text().trimmed().isEmpty();
    return facts;
}

void MainWindow::ApplyRecentEntries(const CommandState& state) {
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

void MainWindow::ApplyCommandState(const CommandState& state) {
    atIcon_Delete->setShortcut(state.deleteKeyIsShortcut ? QKeySequence(Qt::Key_Delete) : QKeySequence());
    statusPanels[1]->setText(Q(state.iconCountText));
    statusPanels[2]->setText(Q(state.modifiedText));
    setWindowTitle(QString::fromLocal8Bit(state.windowCaption));
    formatCombo->setEnabled(state.formatComboEnabled);
    if (state.hintPanelText) statusPanels[0]->setText(Q(*state.hintPanelText));

    atFile_Save->setEnabled(state.saveEnabled);
    ApplyRecentEntries(state);
    atIcon_UserShell->setText(QString::fromLocal8Bit(state.editWithText));
    atIcon_UserShell->setStatusTip(QString::fromLocal8Bit(state.editWithHint));
    atIcon_UserShell->setVisible(state.editWithShown);
    atIcon_UserShell->setEnabled(state.editWithEnabled);
    // After its command, whose every change resets the button as well.
    editButton->setEnabled(state.editButtonEnabled);
    for (QAction* save : {atTool_SaveICO, atTool_SaveBMP, atTool_SaveJPG, atTool_SavePNG})
        save->setEnabled(state.saveSelectedEnabled);
    atIcon_Delete->setEnabled(state.deleteEnabled);
    atIcon_Undelete->setEnabled(state.undeleteEnabled);
    atIcon_SelectAll->setEnabled(state.selectAllEnabled);
    atIcon_InvertSelect->setEnabled(state.invertSelectionEnabled);
    atIcon_Rename->setEnabled(state.renameEnabled);
    atIcon_Properties->setEnabled(state.iconPropertiesEnabled);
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

void MainWindow::UpdateActions() {
    lastIdleUpdate_.restart();
    ApplyCommandState(DecideCommandState(GatherCommandFacts()));
}

void MainWindow::LayOutStatusPanels() {
    if (mainStatusBar->width() > 150) statusPanels[0]->setFixedWidth(mainStatusBar->width() - 150);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainStatusBar && event->type() == QEvent::Resize) LayOutStatusPanels();
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event) {
    // The long hint of the command under the mouse goes to panel 0.
    if (event->type() == QEvent::StatusTip) {
        statusPanels[0]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

// ---- File commands ----

void MainWindow::atFile_NewExecute() {
    if (LibraryModified() && !SaveLibrary(true)) return;
    FileName.clear();
    grid_->SetDisablePaint(true);
    EmptyDocument();
    document_->SetModified(false);
    grid_->SetDisablePaint(false);
    RefreshView(true, true);
}

void MainWindow::atFile_OpenExecute() { OpenLibrary(std::string()); }

void MainWindow::atFile_SaveExecute() {
    if (LibraryModified()) SaveLibrary(false);
}

void MainWindow::atFile_SaveasExecute() {
    const std::string old = FileName;
    FileName.clear();
    if (!SaveLibrary(false)) FileName = old;
}

void MainWindow::atFile_NewWindowExecute() {
    StartProcess(QCoreApplication::applicationFilePath(), {"-left"});
    setGeometry(LeftHalf(ScreenSize()));
    repaint();
}

void MainWindow::atFileRecentExecute(int tag) {
    if (tag >= RecentFiles.Count()) return;
    if (!OpenLibrary(RecentFiles.Items()[static_cast<size_t>(tag)])) RecentFiles.Delete(tag);
}

void MainWindow::atFile_OptionsExecute() {
    ShowOptions(config_, this);
    AppName = config_.GetString("IconShell", "AppName");
    DoubleClickAction = static_cast<uint8_t>(config_.GetInteger("IconShell", "DbClickAction") & 0xFF);
    if (config_.GetBool("IconShell", "IsRegICL")) RegisterIclFileType();
    UpdateActions();
}

void MainWindow::atFile_PropertiesExecute() { ShowLibraryProperties(*document_, FileName, this); }

void MainWindow::closeEvent(QCloseEvent* event) {
    if (LibraryModified() && !SaveLibrary(true)) {
        event->ignore();
        return;
    }
    SaveSettings();
    event->accept();
}

// ---- Icon commands ----

void MainWindow::atIcon_DeleteExecute() {
    const QString question =
        QString("Are you sure you want to delete these %1 items?").arg(view_->SelectedCount());
    if (AskYesNoCancel(question) != QMessageBox::Yes) return;
    view_->DeleteSelected();
    RefreshView(true, false);
}

void MainWindow::atIcon_UndeleteExecute() {
    view_->Undelete();
    RefreshView(true, false);
}

void MainWindow::atIcon_SelectAllExecute() {
    view_->SelectAll();
    RefreshView(false, false);
    ShowSelectionInfo();
}

void MainWindow::atIcon_InvertSelectExecute() {
    view_->InvertSelection();
    RefreshView(false, false);
    ShowSelectionInfo();
}

void MainWindow::atIcon_RenameExecute() {
    if (view_->SelectedCount() != 1) return;
    const int item = FirstVisibleSelected();
    if (item >= 0) grid_->BeginEdit(item, true);
}

void MainWindow::atIcon_PropertiesExecute() {
    if (view_->SelectedCount() != 1) return;
    const int item = FirstVisibleSelected();
    if (item < 0) return;
    ShowIconProperties(view_->Icons(item), 0, this);
    RefreshView(true, false);
}

void MainWindow::atIcon_DeleteFormatExecute() {
    if (view_->SelectedCount() != 1) return;
    const int item = FirstVisibleSelected();
    if (item < 0) return;
    ShowIconProperties(view_->Icons(item), 1, this);
    RefreshView(true, false);
}

void MainWindow::EditWithUserShell() {
    Icon* icon = FirstSelectedIcon();
    if (!icon) return;
    const std::string name = icon->Name();
    // A blank icon name falls back to the library's name (or "Untitled").
    const std::string prefix = QFileInfo(Q(ShownLibraryName(FileName))).completeBaseName().toStdString();
    const std::string path = MakeExportFileName(*icon, PathOf(QDir::tempPath()), prefix, "ico", 0, -1);
    if (!icon->SaveToIcoFile(path)) {
        ShowMessage(Q(icon->LastError));
        return;
    }
    if (!RunEditor(Q(AppName), QFile::decodeName(path.c_str()))) {
        ShowMessage("Create process failed");
        return;
    }
    IconList edited;
    int count = 0;
    if (!registry_->OpenFile(edited, path, count)) {
        ShowMessage(Q(registry_->LastError));
        return;
    }
    if (count > 0 && edited.Count() > 0) {
        icon->Assign(edited.Items(0));
        icon->SetName(name);
        RefreshView(true, false);
    }
}

void MainWindow::atToolSaveAsExecute(int tag) {
    auto block = std::make_unique<IndexBlock>();
    const int n = view_->GetSelectedIndexes(std::span(*block));
    if (n == 0) return;
    std::string filter = "Icon (*.ICO)|*.ico", ext = "ico";
    if (tag == 2) filter = "Bitmap (*.BMP)|*.bmp", ext = "bmp";
    if (tag == 3) filter = "JPEG (*.JPG)|*.jpg", ext = "jpg";
    if (tag == 4) filter = "Portable Network Graphics (*.PNG)|*.png", ext = "png";

    if (n == 1) {
        const QString target = ChooseSaveFile(filter, ext);
        if (target.isEmpty()) return;
        std::string error;
        if (Exporter* exporter = registry_->FindExporter(ext);
            exporter != nullptr && !SaveIconAs(*exporter, document_->Items((*block)[0]), PathOf(target), FileName, error))
            ShowMessage(Q(error));
        return;
    }
    const QString folder = ChooseFolder();
    if (folder.isEmpty()) return;
    if (Exporter* exporter = registry_->FindExporter(ext)) {
        int exported = 0;
        if (!exporter->ExportIconList(*document_, n, *block, false, 0, 0, PathOf(folder) + "/", FileName, exported))
            ShowMessage(Q(exporter->LastError));
    }
}

void MainWindow::atTool_CleanExecute() {
    int removed = 0;
    if (!document_->EliminateDuplicates(removed)) {
        ShowMessage(Q(document_->LastError));
        return;
    }
    if (removed > 0) {
        view_->Resort(kSortNone);
        RefreshView(true, true);
    }
    ShowMessage(QString("%1 duplicate icons deleted").arg(removed));
}

void MainWindow::atView_ModeExecute(uint8_t mode) {
    view_->SetViewMode(mode, 32, 32, 8);
    RefreshView(false, false);
}

void MainWindow::atView_SortExecute(uint8_t sortMode) {
    view_->Resort(sortMode);
    RefreshView(false, true);
}

void MainWindow::atView_BackColorExecute() {
    if (const std::optional<QColor> colour = ChooseColor()) {
        view_->SetBackColor(*colour);
        grid_->Refresh();
    }
}

// ---- Screen capture and the clipboard ----

void MainWindow::CreateCaptureAndClipboardActions() {
    atTool_Capture = NewAction("Capture icon from &screen...",
                               "Capture a part of the screen and add it into current library as an icon", {},
                               "camera-photo", QStyle::SP_DesktopIcon);
    atIcon_Copy = NewAction("&Copy image", "Copy the selected icon's image to the clipboard",
                            QKeySequence("Ctrl+C"), "edit-copy");
    atIcon_Paste = NewAction("&Paste as new icon", "Add the picture on the clipboard into current library as an icon",
                             QKeySequence("Ctrl+V"), "edit-paste");
    connect(atTool_Capture, &QAction::triggered, this, &MainWindow::atTool_CaptureExecute);
    connect(atIcon_Copy, &QAction::triggered, this, &MainWindow::atIcon_CopyExecute);
    connect(atIcon_Paste, &QAction::triggered, this, &MainWindow::atIcon_PasteExecute);

    // Whether a picture waits on the clipboard is asked when the clipboard
    // changes, not on every idle update (on X11 asking is a round trip).
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        const auto check = [this, clipboard] { clipboardHoldsPicture_ = HoldsPicture(clipboard->mimeData()); };
        connect(clipboard, &QClipboard::dataChanged, this, check);
        check();
    }
}

void MainWindow::AddCaptureAndClipboardItems(QMenu* iconMenu, QMenu* toolsMenu) {
    iconMenu->insertAction(atIcon_SelectAll, atIcon_Copy);
    iconMenu->insertAction(atIcon_SelectAll, atIcon_Paste);
    iconMenu->insertSeparator(atIcon_SelectAll);
    toolsMenu->insertAction(atTool_Search, atTool_Capture);
    toolsMenu->insertSeparator(atTool_Search);
}

void MainWindow::AddClipboardPopupEntries() {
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

void MainWindow::AppendIcon(std::unique_ptr<Icon> icon) {
    document_->Add(std::move(icon));
    AppendNewItems(1);
    RefreshView(true, false);
}

void MainWindow::atTool_CaptureExecute() {
    Importer* capture = nullptr;
    for (int i = 0; i < registry_->ImporterCount() && !capture; ++i)
        capture = dynamic_cast<ScreenCaptureImporter*>(registry_->GetImporter(i));
    if (!capture) return;
    Bitmap bitmap;
    uint16_t page = 0;
    if (!capture->ImportBitmap("", page, &bitmap)) {
        if (capture->LastError != kUserCanceled) ShowMessage(Q(capture->LastError));
        return;
    }
    // As for an image file: the picture's own size, each side cut to 128.
    auto icon = std::make_unique<Icon>();
    if (!AddFromBitmap(*icon, bitmap, false, 0, 0)) {
        ShowMessage(Q(icon->LastError));
        return;
    }
    AppendIcon(std::move(icon));
}

void MainWindow::atIcon_CopyExecute() {
    Icon* icon = FirstSelectedIcon();
    if (!icon) return;
    std::string error;
    if (!CopyIconToClipboard(*icon, error)) ShowMessage(Q(error));
}

void MainWindow::atIcon_PasteExecute() {
    auto icon = std::make_unique<Icon>();
    std::string error;
    if (!IconFromClipboard(*icon, error)) {
        ShowMessage(Q(error));
        return;
    }
    AppendIcon(std::move(icon));
}

// ---- Hooks ----

QMessageBox::StandardButton MainWindow::AskYesNoCancel(const QString& text) {
    return QMessageBox::question(this, "Confirm", text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                 QMessageBox::Yes);
}

void MainWindow::ShowMessage(const QString& text) { QMessageBox::information(this, "Tavrin", text); }

QStringList MainWindow::ChooseOpenFiles(const std::string& filter, bool multiple) {
    QFileDialog dialog(this, "Open...");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    QStringList filters;
    for (const std::string& f : DialogFilters(filter)) filters << Q(f);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

QString MainWindow::ChooseSaveFile(const std::string& filter, const std::string& defaultExt) {
    QFileDialog dialog(this, "Save as...");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const std::string& f : DialogFilters(filter)) filters << Q(f);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(Q(defaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

std::optional<QColor> MainWindow::ChooseColor() {
    const QColor colour = QColorDialog::getColor(lastColor_, this);
    if (!colour.isValid()) return std::nullopt;
    lastColor_ = colour;
    return colour;
}

QString MainWindow::ChooseFolder() {
    QString folder;
    return SelectExportFolder(folder, this) ? folder : QString();
}

bool MainWindow::RunEditor(const QString& program, const QString& file) {
    // The window waits for the editor, as it would for a modal dialog.
    QProcess process;
    process.start(program, {file});
    if (!process.waitForStarted()) return false;
    process.waitForFinished(-1);
    return true;
}

void MainWindow::StartProcess(const QString& program, const QStringList& arguments) {
    QProcess::startDetached(program, arguments);  // not verified, as a shell start is not
}

QSize MainWindow::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

// ---- Search and help ----

void MainWindow::atTool_SearchExecute() {
    QString folder;
    bool includeSub = false;
    if (!ChooseSearchFolder(folder, includeSub)) return;
    const int before = document_->Count();
    SearchFolder(*registry_, *document_, PathOf(folder), includeSub, this);
    if (document_->Count() != before) {
        view_->AppendItems(before, document_->Count() - 1);
        RefreshView(true, false);
    }
}

QUrl MainWindow::HelpPage(const QString& page) const {
    return QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath()).filePath("help/" + page));
}

void MainWindow::atHelp_HelpExecute() { OpenUrl(HelpPage("overview.htm")); }

void MainWindow::atHelp_LicenseExecute() { OpenUrl(HelpPage("license.htm")); }

void MainWindow::atHelp_CheckNewExecute() { OpenUrl(QUrl(kMakerDownloadPage)); }

void MainWindow::atHelp_SendEmailExecute() {
    QUrl mail(QString("mailto:") + kMakerMailbox);
    QUrlQuery query;
    query.addQueryItem("subject", kMailSubject);
    mail.setQuery(query);
    OpenUrl(mail);
}

void MainWindow::atHelp_AboutExecute() { ShowAbout(this); }

bool MainWindow::ChooseSearchFolder(QString& folder, bool& includeSub) { return SelectFolder(folder, includeSub, this); }

void MainWindow::OpenUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);  // not looked at, as a shell request is not
}

}  // namespace tavrin
