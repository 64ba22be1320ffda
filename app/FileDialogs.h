#pragma once
// The program's Open and Save as dialogs, with the filters of a registry
// filter string ("Text|*.ext|..."), answering with file names as the
// file system spells them.

#include <functional>
#include <string>
#include <vector>

class QFileDialog;
class QWidget;

namespace tavrin {

// The files chosen to open; none when the dialog was cancelled. suggested
// (a path or a name; may be empty) is the file the dialog offers.
std::vector<std::string> ChooseFilesToOpen(QWidget* parent, const std::string& filter, bool multiple,
                                           const std::string& suggested);

// The file chosen to save as, with defaultExt added when the name has
// none; empty when the dialog was cancelled. suggested is the name offered;
// options, when set, is what the dialog's "Options..." button does.
std::string ChooseFileToSave(QWidget* parent, const std::string& filter, const std::string& defaultExt,
                             const std::string& suggested, const std::function<void()>& options);

// An "Options..." button beside the dialog's accept button that runs
// options (the save dialog's and the folder picker's).
void AddOptionsButton(QFileDialog& dialog, const std::function<void()>& options);

}  // namespace tavrin
