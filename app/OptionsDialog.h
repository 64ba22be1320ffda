#pragma once
// OptionsDialog: the outside icon editor, the double-click action, the
// pages of icons made from pictures and the .icl file association.

#include "DoubleClickAction.h"

#include <QDialog>

#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace tavrin {

class Settings;

// The entries of the double-click list: text and the action behind it, and
// which one is chosen. May change action (no editor: properties).
struct DoubleClickActions {
    std::vector<std::pair<std::string, DoubleClickAction>> entries;
    int chosen = 0;
};
DoubleClickActions BuildDoubleClickActions(const std::string& editorPath, DoubleClickAction& action);

// The entries of the picture pages list: text and the setting behind it
// ("" for one page of the picture's own size, or a set's name), and which
// one setting chooses. A list of sizes the settings hold gets an entry of
// its own; a value that is no set chooses the first entry, as it acts.
struct PicturePageChoices {
    std::vector<std::pair<QString, std::string>> entries;
    int chosen = 0;
};
PicturePageChoices BuildPicturePageChoices(const std::string& setting);

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(Settings& config, QWidget* parent = nullptr);

    QLineEdit* editorPathEdit = nullptr;
    QToolButton* browseButton = nullptr;
    QComboBox* doubleClickCombo = nullptr;
    QComboBox* picturePagesCombo = nullptr;
    QCheckBox* registerFileTypeCheck = nullptr;
    DoubleClickAction Action = DoubleClickAction::ShowProperties;

    void FillDoubleClickActions();
    void ChooseDoubleClickAction(int index);
    void BrowseForEditor();
    // Stores the choices in the settings and closes the dialog.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSettings();
    Settings& config_;
};

// Shows the options dialog modally; true when confirmed with OK.
bool ShowOptions(Settings& config, QWidget* parent);

}  // namespace tavrin
