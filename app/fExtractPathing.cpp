#include "fExtractPathing.h"

#include "IconPicture.h"

#include "model/uIconList.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// The dialog of file-list mode closes itself this long after the last file.
constexpr int kSelfCloseMs = 1000;
// The walk lets the window repaint and take a Cancel this often.
constexpr int kEventsEveryMs = 15;

QLabel* NewLabel(QWidget* parent, const QString& text, const QRect& geometry, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

}  // namespace

TfrmSearch::TfrmSearch(TIconIO& io, TKxIconList& list, QWidget* parent) : QDialog(parent), Search(io, list) {
    setWindowTitle("Extract icons");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(282, 126);

    lbPath = NewLabel(this, "Ready", QRect(8, 6, 266, 18), Qt::AlignLeft);
    const int captionX = 48, captionW = 100, valueX = 152, valueW = 50, rowH = 18;
    lbDir = NewLabel(this, "Find directories:", QRect(captionX, 32, captionW, rowH), Qt::AlignRight);
    lbFile = NewLabel(this, "Find files:", QRect(captionX, 52, captionW, rowH), Qt::AlignRight);
    lbRet = NewLabel(this, "Find icons:", QRect(captionX, 72, captionW, rowH), Qt::AlignRight);
    lbDirCount = NewLabel(this, "", QRect(valueX, 32, valueW, rowH), Qt::AlignLeft);
    lbFileCount = NewLabel(this, "", QRect(valueX, 52, valueW, rowH), Qt::AlignLeft);
    lbRetCount = NewLabel(this, "", QRect(valueX, 72, valueW, rowH), Qt::AlignLeft);
    imgIcon = new QLabel(this);
    imgIcon->setGeometry(8, 36, 32, 32);
    pbProgress = new QProgressBar(this);
    pbProgress->setGeometry(204, 52, 70, 16);
    pbProgress->setTextVisible(false);
    pbProgress->setRange(0, 1);
    pbProgress->setValue(0);

    atCancel = new QAction("&Cancel", this);
    atCancel->setToolTip("Cancel");
    btnCancel = new QPushButton(this);
    btnCancel->setGeometry(199, 96, 75, 25);
    btnCancel->setToolTip(atCancel->toolTip());
    connect(btnCancel, &QPushButton::clicked, atCancel, &QAction::trigger);
    connect(atCancel, &QAction::triggered, this, &TfrmSearch::atCancelExecute);

    Search.OnIdle = [this] { LetEventsThrough(); };
    Search.OnFile = [this](const std::string& path) { ShowFile(path); };
    Search.OnFound = [this] { ShowFound(); };
    atCancelUpdate();
}

void TfrmSearch::LetEventsThrough() {
    // Painting the labels and letting the events through cost far more than
    // a plain file does: the walk does both before an entry only when the
    // last time is a few milliseconds ago.
    if (idleClock_.isValid() && idleClock_.elapsed() < kEventsEveryMs) return;
    ShowWalkProgress();
    QCoreApplication::processEvents();
    idleClock_.start();
}

void TfrmSearch::ResetState() {
    Started = false;
    Search.Busy = false;
    Search.CancelRequested = false;
    Search.IconCount = Search.FolderCount = Search.FileCount = 0;
    walkPath_.clear();
    previewStale_ = false;
}

void TfrmSearch::SetFolderMode(const std::string& folder, bool includeSub) {
    FolderMode = true;
    Folder = folder;
    IncludeSub = includeSub;
    ResetState();
}

void TfrmSearch::SetFileListMode(const std::vector<std::string>& files) {
    FolderMode = false;
    FileList = files;
    ResetState();
}

void TfrmSearch::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Start once the dialog's own event loop runs, so that it can repaint.
    if (!Started) QTimer::singleShot(0, this, &TfrmSearch::FormActivate);
}

void TfrmSearch::FormActivate() {
    if (Started) return;
    Started = true;
    if (FolderMode) {
        pbProgress->setRange(0, 0);  // a walk has no known end
        Search.IncludeSub = IncludeSub;
        Search.Busy = true;
        atCancelUpdate();
        Search.WalkFolder(Folder);
        ShowWalkProgress();
    } else {
        pbProgress->setRange(0, static_cast<int>(FileList.size()));
        lbDirCount->setNum(Search.FolderCount);
        lbDirCount->repaint();
        Search.ImportList(FileList);
    }
    Search.Busy = false;
    atCancelUpdate();
    pbProgress->setRange(0, 1);
    pbProgress->setValue(1);

    QFont bold = lbPath->font();
    bold.setBold(true);
    lbPath->setFont(bold);
    lbPath->setText(QString("Extract icons finished, find %1 icons").arg(Search.IconCount));
    lbPath->repaint();
    QCoreApplication::processEvents();
    if (!FolderMode) QTimer::singleShot(kSelfCloseMs, this, &QWidget::close);
}

void TfrmSearch::ShowFile(const std::string& path) {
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
    lbPath->setText(QFile::decodeName(path.c_str()));
    lbPath->repaint();
    lbFileCount->setNum(Search.FileCount);
    lbFileCount->repaint();
    pbProgress->setValue(Search.FileCount);
}

void TfrmSearch::ShowWalkProgress() {
    if (walkPath_.empty()) return;
    lbPath->setText(" " + QFile::decodeName(walkPath_.c_str()));
    lbDirCount->setNum(walkFolders_);
    lbFileCount->setNum(walkFiles_);
    lbRetCount->setNum(walkIcons_);
    if (previewStale_) ShowPreview();
}

void TfrmSearch::ShowFound() {
    if (FolderMode) {
        previewStale_ = true;
        return;
    }
    lbRetCount->setNum(Search.IconCount);
    lbRetCount->repaint();
    ShowPreview();
    imgIcon->repaint();
}

void TfrmSearch::ShowPreview() {
    previewStale_ = false;
    if (Search.List.Count() == 0) return;
    imgIcon->setPixmap(IconPicture(Search.List.Items(Search.List.Count() - 1), QSize(32, 32), true, 32, 32));
}

void TfrmSearch::atCancelUpdate() {
    atCancel->setText(Search.Busy ? "&Cancel" : "&Close");
    btnCancel->setText(atCancel->text());
}

void TfrmSearch::atCancelExecute() {
    if (Search.Busy)
        Search.CancelRequested = true;  // the walk stops at its next entry
    else
        close();
}

void TfrmSearch::reject() { atCancelExecute(); }

void TfrmSearch::closeEvent(QCloseEvent* event) {
    // The walk runs on this thread: it sees the request once this handler
    // has returned, and the dialog's loop ends after the walk has.
    if (Search.Busy) Search.CancelRequested = true;
    event->accept();
    done(QDialog::Rejected);
}

void SearchFolder(TIconIO& io, TKxIconList& list, const std::string& folder, bool includeSub, QWidget* parent) {
    TfrmSearch dialog(io, list, parent);
    dialog.SetFolderMode(folder, includeSub);
    dialog.exec();
}

void ImportFileList(TIconIO& io, TKxIconList& list, const std::vector<std::string>& files, QWidget* parent) {
    TfrmSearch dialog(io, list, parent);
    dialog.SetFileListMode(files);
    dialog.exec();
}
