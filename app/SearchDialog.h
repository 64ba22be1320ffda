#pragma once
// SearchDialog ("Extract icons"): adds icons to the document in bulk and shows
// the progress. In folder mode it walks a folder, optionally with its
// sub-folders, and extracts the icons of every file an icon importer reads;
// in file-list mode it imports the given files one after the other and
// closes itself about a second after the last one.

#include "IconSearch.h"

#include <QDialog>
#include <QElapsedTimer>

#include <string>
#include <vector>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tavrin {

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    SearchDialog(FormatRegistry& registry, IconList& list, QWidget* parent = nullptr);

    std::string Folder;
    bool IncludeSub = false;
    std::vector<std::string> FileList;
    bool FolderMode = true;
    bool Started = false;
    // Busy, CancelRequested and the three counters.
    IconSearch Search;

    QLabel* pathLabel = nullptr;
    QLabel* folderLabel = nullptr;
    QLabel* fileLabel = nullptr;
    QLabel* foundLabel = nullptr;
    QLabel* folderCountLabel = nullptr;
    QLabel* fileCountLabel = nullptr;
    QLabel* foundCountLabel = nullptr;
    QLabel* iconImage = nullptr;
    QProgressBar* progressBar = nullptr;
    QPushButton* cancelButton = nullptr;
    QAction* cancelAction = nullptr;

    void SetFolderMode(const std::string& folder, bool includeSub);
    void SetFileListMode(const std::vector<std::string>& files);
    // Runs the work, once; the dialog starts it when it is first shown.
    void Run();
    // While the work runs, asks it to stop; afterwards closes the dialog.
    void CancelOrClose();
    // "Cancel" while the work runs, "Close" afterwards.
    void UpdateCancelAction();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape is the Cancel button.
    void reject() override;

private:
    // The path label's closing line.
    static QString FinishedText(int icons);
    void ResetState();
    void ShowFile(const std::string& path);
    void ShowFound();
    void ShowWalkProgress();
    void ShowFinalCounts();
    void ShowPreview();
    void LetEventsThrough();

    QElapsedTimer idleClock_;
    // The walk's latest file and counters, not yet shown.
    std::string walkPath_;
    int walkFolders_ = 0, walkFiles_ = 0, walkIcons_ = 0;
    bool previewStale_ = false;
};

// Both add to list and show the dialog modally until it closes.
void SearchFolder(FormatRegistry& registry, IconList& list, const std::string& folder, bool includeSub,
                  QWidget* parent);
void ImportFileList(FormatRegistry& registry, IconList& list, const std::vector<std::string>& files,
                    const std::vector<int>& pageSizes, QWidget* parent);

}  // namespace tavrin
