#include "FolderPickerDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace tavrin {

namespace {

constexpr int kTreeHeight = 250;
constexpr int kCheckBoxHeight = 22;

}  // namespace

FolderPickerDialog::FolderPickerDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Open Directory");
    setFixedSize(287, 341);

    folderLabel = new QLabel("Please select directory.", this);
    folderLabel->setGeometry(8, 6, 271, 18);

    // Folders only, read-only: the picker chooses, it does not rename or
    // move anything.
    folders = new QFileSystemModel(this);
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders->setReadOnly(true);
    folders->setRootPath(QDir::rootPath());
    folderTree = new QTreeView(this);
    folderTree->setModel(folders);
    for (int column = 1; column < folders->columnCount(); ++column) folderTree->hideColumn(column);
    folderTree->header()->hide();
    folderTree->setGeometry(8, 28, 271, kTreeHeight);
    folderTree->expand(folders->index(QDir::rootPath()));
    connect(folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { FolderTreeSelected(current); });

    includeSubfoldersCheck = new QCheckBox("Include sub-directories", this);
    includeSubfoldersCheck->setGeometry(8, 28 + kTreeHeight + 4, 271, kCheckBoxHeight);

    atOK = new QAction("&OK", this);
    atOK->setToolTip("OK");
    okButton = new QPushButton(atOK->text(), this);
    okButton->setToolTip(atOK->toolTip());
    okButton->setDefault(true);
    okButton->setGeometry(124, 310, 75, 25);
    cancelButton = new QPushButton("&Cancel", this);
    cancelButton->setGeometry(204, 310, 75, 25);
    connect(okButton, &QPushButton::clicked, atOK, &QAction::trigger);
    connect(atOK, &QAction::triggered, this, &QDialog::accept);
    connect(atOK, &QAction::changed, this, [this] { okButton->setEnabled(atOK->isEnabled()); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    atOKUpdate();
}

void FolderPickerDialog::FolderTreeSelected(const QModelIndex& index) {
    SelectedFolder = index.isValid() ? folders->filePath(index) : QString();
    folderLabel->setText(SelectedFolder);
    atOKUpdate();
}

void FolderPickerDialog::atOKUpdate() { atOK->setEnabled(!SelectedFolder.trimmed().isEmpty()); }

void FolderPickerDialog::SetStartFolder(const QString& path) {
    const QModelIndex index = folders->index(QFileInfo(path).absoluteFilePath());
    if (!index.isValid()) return;
    folderTree->setCurrentIndex(index);
    folderTree->scrollTo(index);
    SelectedFolder = path;
    atOKUpdate();
}

void FolderPickerDialog::HideSubFolderChoice() {
    includeSubfoldersCheck->hide();
    QRect tree = folderTree->geometry();
    tree.setHeight(tree.height() + kCheckBoxHeight + 4);
    folderTree->setGeometry(tree);
}

bool SelectFolder(QString& folder, bool& includeSub, QWidget* parent) {
    FolderPickerDialog picker(parent);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) picker.SetStartFolder(folder);
    picker.includeSubfoldersCheck->setChecked(false);
    if (picker.exec() != QDialog::Accepted) return false;
    folder = picker.SelectedFolder;
    includeSub = picker.includeSubfoldersCheck->isChecked();
    return true;
}

bool SelectExportFolder(QString& folder, QWidget* parent) {
    FolderPickerDialog picker(parent);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) picker.SetStartFolder(folder);
    picker.HideSubFolderChoice();
    if (picker.exec() != QDialog::Accepted) return false;
    folder = picker.SelectedFolder;
    return true;
}

}  // namespace tavrin
