/*
 * A Qt folder dialog that opens at the nearest existing folder and can carry a sub-folder check
 * box or an Options... button. SelectFolder and SelectExportFolder build it, run it modally and
 * write back the chosen folder only on OK.
 */
#include "FolderPickerDialog.h"

#include "FileDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>

namespace tavrin {

namespace {

// A folder remembered from an earlier run may have gone (a stick pulled
// out): the picker then opens in the nearest folder above it.
QString ExistingFolderAtOrAbove(const QString& path) {
    // Blank or whitespace-only starts at home. Otherwise the path climbs parent by parent:
    // /media/stick/icons with the stick gone gives /media; a folder that is its own parent ends
    // the climb at home.
    if (path.trimmed().isEmpty()) return QDir::homePath();
    QString folder = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder) return QDir::homePath();
        folder = parent;
    }
    return folder;
}

}  // namespace

FolderPickerDialog::FolderPickerDialog(QWidget* parent, const QString& startFolder) : QFileDialog(parent) {
    setWindowTitle(tr("Open Directory"));
    // Set first: the other settings then go to Qt's own widgets.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly);
    setDirectory(ExistingFolderAtOrAbove(startFolder));

    // A child of the dialog, so it goes with it; added as a new row below Qt's widgets across
    // every column, only when the layout is a grid.
    includeSubfoldersCheck = new QCheckBox(tr("Include sub-directories"), this);
    includeSubfoldersCheck->hide();
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(includeSubfoldersCheck, grid->rowCount(), 0, 1, grid->columnCount());
}

void FolderPickerDialog::ShowSubFolderChoice() { includeSubfoldersCheck->show(); }

void FolderPickerDialog::AddOptions(const std::function<void()>& options) { AddOptionsButton(*this, options); }

// value(0) is empty when nothing is selected, which both helpers treat as a cancel.
QString FolderPickerDialog::SelectedFolder() const { return selectedFiles().value(0); }

bool SelectFolder(QString& folder, bool& includeSub, QWidget* parent) {
    FolderPickerDialog picker(parent, folder);
    picker.ShowSubFolderChoice();
    // Cleared on every call, so no choice carries over from an earlier search.
    picker.includeSubfoldersCheck->setChecked(false);
    if (picker.exec() != QDialog::Accepted || picker.SelectedFolder().isEmpty()) return false;
    folder = picker.SelectedFolder();
    includeSub = picker.includeSubfoldersCheck->isChecked();
    return true;
}

bool SelectExportFolder(QString& folder, QWidget* parent, const std::function<void()>& options) {
    FolderPickerDialog picker(parent, folder);
    // Without options the picker has only Qt's own buttons.
    if (options) picker.AddOptions(options);
    if (picker.exec() != QDialog::Accepted || picker.SelectedFolder().isEmpty()) return false;
    folder = picker.SelectedFolder();
    return true;
}

}  // namespace tavrin
