#include "SearchDialog.h"

#include "IconPicture.h"

#include "model/IconList.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <array>

namespace tavrin {

namespace {

// The dialog of file-list mode closes itself this long after the last file.
constexpr int kSelfCloseMs = 1000;
// The walk lets the window repaint and take a Cancel this often.
constexpr int kEventsEveryMs = 15;
// The labels keep room for counts up to this many digits, so that the
// columns stay put while the counts grow.
constexpr int kRoomForCount = 1000000;

QLabel* NewLabel(QWidget* parent, const QString& text, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

}  // namespace

SearchDialog::SearchDialog(FormatRegistry& registry, IconList& list, QWidget* parent)
    : QDialog(parent), Search(registry, list) {
    setWindowTitle(tr("Extract icons"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    pathLabel = NewLabel(this, tr("Ready"), Qt::AlignLeft);
    // A long path is cut at the dialog's edge rather than widening it; the
    // dialog is wide enough for the closing line with a large count.
    pathLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont bold = pathLabel->font();
    bold.setBold(true);
    pathLabel->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(FinishedText(kRoomForCount)));
    folderLabel = NewLabel(this, tr("Find directories:"), Qt::AlignRight);
    fileLabel = NewLabel(this, tr("Find files:"), Qt::AlignRight);
    foundLabel = NewLabel(this, tr("Find icons:"), Qt::AlignRight);
    folderCountLabel = NewLabel(this, "", Qt::AlignLeft);
    fileCountLabel = NewLabel(this, "", Qt::AlignLeft);
    foundCountLabel = NewLabel(this, "", Qt::AlignLeft);
    for (QLabel* count : {folderCountLabel, fileCountLabel, foundCountLabel})
        count->setMinimumWidth(count->fontMetrics().horizontalAdvance(QString::number(kRoomForCount)));
    iconImage = new QLabel(this);
    iconImage->setMinimumSize(32, 32);
    iconImage->setAccessibleName(tr("Last icon found"));
    progressBar = new QProgressBar(this);
    progressBar->setTextVisible(false);
    progressBar->setRange(0, 1);
    progressBar->setValue(0);
    progressBar->setAccessibleName(tr("Progress"));

    cancelAction = new QAction(tr("&Cancel"), this);
    cancelAction->setToolTip(tr("Cancel"));
    auto* buttons = new QDialogButtonBox(this);
    cancelButton = buttons->addButton(cancelAction->text(), QDialogButtonBox::ActionRole);
    cancelButton->setDefault(true);
    cancelButton->setToolTip(cancelAction->toolTip());

    // The picture, the captions (right-aligned) and their counts side by
    // side below the path; the progress bar beside the middle count.
    auto* layout = new QGridLayout(this);
    layout->addWidget(pathLabel, 0, 0, 1, 4);
    layout->addWidget(iconImage, 1, 0, 3, 1, Qt::AlignLeft | Qt::AlignVCenter);
    const std::array<QLabel*, 3> captions = {folderLabel, fileLabel, foundLabel};
    const std::array<QLabel*, 3> counts = {folderCountLabel, fileCountLabel, foundCountLabel};
    for (size_t row = 0; row < captions.size(); ++row) {
        layout->addWidget(captions[row], static_cast<int>(row) + 1, 1);
        layout->addWidget(counts[row], static_cast<int>(row) + 1, 2);
    }
    layout->addWidget(progressBar, 2, 3);
    layout->addWidget(buttons, 4, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cancelButton, &QPushButton::clicked, cancelAction, &QAction::trigger);
    connect(cancelAction, &QAction::triggered, this, &SearchDialog::CancelOrClose);

    Search.OnIdle = [this] { LetEventsThrough(); };
    Search.OnFile = [this](const std::string& path) { ShowFile(path); };
    Search.OnFound = [this] { ShowFound(); };
    UpdateCancelAction();
}

void SearchDialog::LetEventsThrough() {
    // Painting the labels and letting the events through cost far more than
    // a plain file does: the walk does both before an entry only when the
    // last time is a few milliseconds ago.
    if (idleClock_.isValid() && idleClock_.elapsed() < kEventsEveryMs) return;
    ShowWalkProgress();
    QCoreApplication::processEvents();
    idleClock_.start();
}

void SearchDialog::ResetState() {
    Started = false;
    Search.Busy = false;
    Search.CancelRequested = false;
    Search.IconCount = Search.FolderCount = Search.FileCount = 0;
    walkPath_.clear();
    previewStale_ = false;
}

void SearchDialog::SetFolderMode(const std::string& folder, bool includeSub) {
    FolderMode = true;
    Folder = folder;
    IncludeSub = includeSub;
    ResetState();
}

void SearchDialog::SetFileListMode(const std::vector<std::string>& files) {
    FolderMode = false;
    FileList = files;
    ResetState();
}

void SearchDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Start once the dialog's own event loop runs, so that it can repaint.
    if (!Started) QTimer::singleShot(0, this, &SearchDialog::Run);
}

void SearchDialog::Run() {
    if (Started) return;
    Started = true;
    if (FolderMode) {
        progressBar->setRange(0, 0);  // a walk has no known end
        Search.IncludeSub = IncludeSub;
        Search.Busy = true;
        UpdateCancelAction();
        Search.WalkFolder(Folder);
    } else {
        progressBar->setRange(0, static_cast<int>(FileList.size()));
        folderCountLabel->setNum(Search.FolderCount);
        folderCountLabel->repaint();
        Search.ImportList(FileList);
    }
    Search.Busy = false;
    ShowFinalCounts();
    UpdateCancelAction();
    progressBar->setRange(0, 1);
    progressBar->setValue(1);

    QFont bold = pathLabel->font();
    bold.setBold(true);
    pathLabel->setFont(bold);
    pathLabel->setText(FinishedText(Search.IconCount));
    pathLabel->repaint();
    QCoreApplication::processEvents();
    if (!FolderMode) QTimer::singleShot(kSelfCloseMs, this, &QWidget::close);
}

QString SearchDialog::FinishedText(int icons) { return tr("Extract icons finished, find %n icons", nullptr, icons); }

void SearchDialog::ShowFile(const std::string& path) {
    if (FolderMode) {
        // Shown with the counters as they stand now when the walk next
        // lets the window repaint.
        walkPath_ = path;
        walkFolders_ = Search.FolderCount;
        walkFiles_ = Search.FileCount;
        walkIcons_ = Search.IconCount;
        return;
    }
    // A list lets no events through: paint at once.
    pathLabel->setText(QFile::decodeName(path.c_str()));
    pathLabel->repaint();
    fileCountLabel->setNum(Search.FileCount);
    fileCountLabel->repaint();
    progressBar->setValue(Search.FileCount);
}

void SearchDialog::ShowWalkProgress() {
    if (walkPath_.empty()) return;
    pathLabel->setText(" " + QFile::decodeName(walkPath_.c_str()));
    folderCountLabel->setNum(walkFolders_);
    fileCountLabel->setNum(walkFiles_);
    foundCountLabel->setNum(walkIcons_);
    if (previewStale_) ShowPreview();
}

void SearchDialog::ShowFinalCounts() {
    // The walk's progress lags behind its counters (a file's icons are
    // counted once a worker has read it): the end shows them all.
    folderCountLabel->setNum(Search.FolderCount);
    fileCountLabel->setNum(Search.FileCount);
    foundCountLabel->setNum(Search.IconCount);
    if (previewStale_) ShowPreview();
}

void SearchDialog::ShowFound() {
    if (FolderMode) {
        previewStale_ = true;
        return;
    }
    foundCountLabel->setNum(Search.IconCount);
    foundCountLabel->repaint();
    ShowPreview();
    iconImage->repaint();
}

void SearchDialog::ShowPreview() {
    previewStale_ = false;
    if (Search.List.Count() == 0) return;
    iconImage->setPixmap(IconPicture(Search.List[Search.List.Count() - 1], QSize(32, 32), true, 32, 32));
}

void SearchDialog::UpdateCancelAction() {
    cancelAction->setText(Search.Busy ? tr("&Cancel") : tr("&Close"));
    cancelButton->setText(cancelAction->text());
}

void SearchDialog::CancelOrClose() {
    if (Search.Busy)
        Search.CancelRequested = true;  // the walk stops at its next entry
    else
        close();
}

void SearchDialog::reject() { CancelOrClose(); }

void SearchDialog::closeEvent(QCloseEvent* event) {
    // The walk runs on this thread: it sees the request once this handler
    // has returned, and the dialog's loop ends after the walk has.
    if (Search.Busy) Search.CancelRequested = true;
    event->accept();
    done(QDialog::Rejected);
}

void SearchFolder(FormatRegistry& registry, IconList& list, const std::string& folder, bool includeSub,
                  QWidget* parent) {
    SearchDialog dialog(registry, list, parent);
    dialog.SetFolderMode(folder, includeSub);
    dialog.exec();
}

void ImportFileList(FormatRegistry& registry, IconList& list, const std::vector<std::string>& files,
                    const std::vector<int>& pageSizes, QWidget* parent) {
    SearchDialog dialog(registry, list, parent);
    dialog.SetFileListMode(files);
    dialog.Search.PageSizes = pageSizes;
    dialog.exec();
}

}  // namespace tavrin
