#pragma once
// FolderPickerDialog ("Open Directory"): picks a folder in a tree of the file
// system, optionally with "Include sub-directories". OK is enabled only
// while a folder is chosen.

#include <QDialog>

#include <string>

class QAction;
class QCheckBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace tavrin {

class FolderPickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit FolderPickerDialog(QWidget* parent = nullptr);

    // The path of the folder chosen in the tree.
    QString SelectedFolder;

    QLabel* folderLabel = nullptr;
    QTreeView* folderTree = nullptr;
    QFileSystemModel* folders = nullptr;
    QCheckBox* includeSubfoldersCheck = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QAction* atOK = nullptr;

    // The tree starts at path, which becomes the chosen folder; a path the
    // tree cannot show is ignored.
    void SetStartFolder(const QString& path);
    // Without the check box: the tree takes its room.
    void HideSubFolderChoice();
    void atOKUpdate();

private:
    void FolderTreeSelected(const QModelIndex& index);
};

// The picker with "Include sub-directories" (cleared). True on OK, with
// folder and includeSub set. A folder given that exists is chosen at start.
bool SelectFolder(QString& folder, bool& includeSub, QWidget* parent);
// The picker without the check box.
bool SelectExportFolder(QString& folder, QWidget* parent);

}  // namespace tavrin
