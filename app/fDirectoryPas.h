#pragma once
// TfrmDirectory ("Open Directory"): picks a folder in a tree of the file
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

class TfrmDirectory : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDirectory(QWidget* parent = nullptr);

    // The path of the folder chosen in the tree.
    QString SelectedFolder;

    QLabel* lbDirectory = nullptr;
    QTreeView* shtreevDirectory = nullptr;
    QFileSystemModel* folders = nullptr;
    QCheckBox* ckSub = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QAction* atOK = nullptr;

    // The tree starts at path, which becomes the chosen folder; a path the
    // tree cannot show is ignored.
    void SetStartFolder(const QString& path);
    // Without the check box: the tree takes its room.
    void HideSubFolderChoice();
    void atOKUpdate();

private:
    void shtreevDirectoryFolderSelected(const QModelIndex& index);
};

// The picker with "Include sub-directories" (cleared). True on OK, with
// folder and includeSub set. A folder given that exists is chosen at start.
bool SelectFolder(QString& folder, bool& includeSub, QWidget* parent);
// The picker without the check box.
bool SelectExportFolder(QString& folder, QWidget* parent);
