#pragma once
// FolderPickerDialog ("Open Directory"): the one dialog in which the program
// asks for a folder. It is Qt's own file dialog showing folders only: a
// path may be typed or pasted into it, a new folder made, and it starts in
// the folder given (the last one used). The search adds "Include
// sub-directories"; an export whose type has options adds "Options...".
// The desktop's own dialog takes no controls of ours, so this one is
// always Qt's.

#include <QFileDialog>

#include <functional>

class QCheckBox;

namespace tavrin {

class FolderPickerDialog : public QFileDialog {
    Q_OBJECT
public:
    // Opens in startFolder, or in the nearest folder above it that still
    // exists; in the home folder when none is given.
    explicit FolderPickerDialog(QWidget* parent = nullptr, const QString& startFolder = QString());

    // "Include sub-directories", below the folders; hidden until asked for.
    QCheckBox* includeSubfoldersCheck = nullptr;

    void ShowSubFolderChoice();
    // An "Options..." button beside Choose that runs options.
    void AddOptions(const std::function<void()>& options);
    // The folder chosen, once the dialog was accepted.
    QString SelectedFolder() const;
};

// The picker with "Include sub-directories" (cleared). folder: where it
// starts; on OK the folder chosen, with includeSub set. False on Cancel.
bool SelectFolder(QString& folder, bool& includeSub, QWidget* parent);
// The picker without the check box; options, when set, is what its
// "Options..." button does.
bool SelectExportFolder(QString& folder, QWidget* parent, const std::function<void()>& options = {});

}  // namespace tavrin
