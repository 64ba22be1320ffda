#pragma once
// The program's Open and Save as dialogs, with the filters of a registry
// filter string ("Text|*.ext|..."), answering with file names as the
// file system spells them.

#include <string>
#include <vector>

class QWidget;

namespace tavrin {

// The files chosen to open; none when the dialog was cancelled.
std::vector<std::string> ChooseFilesToOpen(QWidget* parent, const std::string& filter, bool multiple);

// The file chosen to save as, with defaultExt added when the name has
// none; empty when the dialog was cancelled.
std::string ChooseFileToSave(QWidget* parent, const std::string& filter, const std::string& defaultExt);

}  // namespace tavrin
