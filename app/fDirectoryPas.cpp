/*
 * Builds a fixed-size folder-picker dialog: a tree of folders only, an optional "Include
 * sub-directories" check box and OK and Cancel buttons. Choosing a node in the tree stores its
 * path in SelectedFolder and shows it in the label, and OK stays disabled while that path is
 * blank. SelectFolder and SelectExportFolder run the dialog modally and copy the choice back only
 * when it is accepted.
 */
#include "fDirectoryPas.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace {

constexpr int kTreeHeight = 250;
constexpr int kCheckBoxHeight = 22;

}  // namespace

TfrmDirectory::TfrmDirectory(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Open Directory");
    setFixedSize(287, 341);

    lbDirectory = new QLabel("Please select directory.", this);
    lbDirectory->setGeometry(8, 6, 271, 18);

    // Folders only, read-only: the picker chooses, it does not rename or
    // move anything.
    folders = new QFileSystemModel(this);
    // Files are filtered out, so the tree shows only folders and drives.
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders->setReadOnly(true);
    folders->setRootPath(QDir::rootPath());
    shtreevDirectory = new QTreeView(this);
    shtreevDirectory->setModel(folders);
    // Only the name column stays visible.
    for (int column = 1; column < folders->columnCount(); ++column) shtreevDirectory->hideColumn(column);
    shtreevDirectory->header()->hide();
    shtreevDirectory->setGeometry(8, 28, 271, kTreeHeight);
    shtreevDirectory->expand(folders->index(QDir::rootPath()));
    connect(shtreevDirectory->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { shtreevDirectoryFolderSelected(current); });

    ckSub = new QCheckBox("Include sub-directories", this);
    // The check box sits 4 px below the tree's bottom edge (28 + 250).
    ckSub->setGeometry(8, 28 + kTreeHeight + 4, 271, kCheckBoxHeight);

    atOK = new QAction("&OK", this);
    atOK->setToolTip("OK");
    btnOK = new QPushButton(atOK->text(), this);
    btnOK->setToolTip(atOK->toolTip());
    btnOK->setDefault(true);
    btnOK->setGeometry(124, 310, 75, 25);
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setGeometry(204, 310, 75, 25);
    // The button triggers the action, and the action's enabled state is copied back to the button,
    // so atOKUpdate controls both.
    connect(btnOK, &QPushButton::clicked, atOK, &QAction::trigger);
    connect(atOK, &QAction::triggered, this, &QDialog::accept);
    connect(atOK, &QAction::changed, this, [this] { btnOK->setEnabled(atOK->isEnabled()); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // SelectedFolder is still empty here, so OK starts disabled.
    atOKUpdate();
}

void TfrmDirectory::shtreevDirectoryFolderSelected(const QModelIndex& index) {
    SelectedFolder = index.isValid() ? folders->filePath(index) : QString();
    lbDirectory->setText(SelectedFolder);
    atOKUpdate();
}

void TfrmDirectory::atOKUpdate() { atOK->setEnabled(!SelectedFolder.trimmed().isEmpty()); }

void TfrmDirectory::SetStartFolder(const QString& path) {
    // When the model does not yield an index for the path, the picker stays unchanged.
    const QModelIndex index = folders->index(QFileInfo(path).absoluteFilePath());
    if (!index.isValid()) return;
    shtreevDirectory->setCurrentIndex(index);
    shtreevDirectory->scrollTo(index);
    // Changing the current index already set SelectedFolder to the model's path; this replaces it
    // with the path as it was given.
    SelectedFolder = path;
    atOKUpdate();
}

void TfrmDirectory::HideSubFolderChoice() {
    ckSub->hide();
    QRect tree = shtreevDirectory->geometry();
    // The tree takes the check box's height and its 4 px gap.
    tree.setHeight(tree.height() + kCheckBoxHeight + 4);
    shtreevDirectory->setGeometry(tree);
}

bool SelectFolder(QString& folder, bool& includeSub, QWidget* parent) {
    TfrmDirectory picker(parent);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) picker.SetStartFolder(folder);
    // The check box always starts unchecked, whatever includeSub held; folder and includeSub are
    // changed only on OK.
    picker.ckSub->setChecked(false);
    if (picker.exec() != QDialog::Accepted) return false;
    folder = picker.SelectedFolder;
    includeSub = picker.ckSub->isChecked();
    return true;
}

bool SelectExportFolder(QString& folder, QWidget* parent) {
    TfrmDirectory picker(parent);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) picker.SetStartFolder(folder);
    picker.HideSubFolderChoice();
    if (picker.exec() != QDialog::Accepted) return false;
    // On Cancel, folder keeps its value.
    folder = picker.SelectedFolder;
    return true;
}
