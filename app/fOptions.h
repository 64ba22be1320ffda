#pragma once
// TfrmOptions: the outside icon editor, the double-click action and the
// .icl file association.

#include <QDialog>

#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class TConfig;

// The entries of the double-click list: text and the action number behind
// it, and which one is chosen. May change action (no editor: properties).
struct ActionList {
    std::vector<std::pair<std::string, int>> entries;
    int chosen = 0;
};
ActionList BuildActionList(const std::string& editorPath, int& action);

class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    TfrmOptions(TConfig& config, QWidget* parent = nullptr);

    QLineEdit* editAppName = nullptr;
    QToolButton* sbtnBrow = nullptr;
    QComboBox* combAction = nullptr;
    QCheckBox* ckRegFile = nullptr;
    int Action = 1;

    void FillActionList();
    void combActionCloseUp(int index);
    void sbtnBrowClick();
    void btnOKClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    TConfig& config_;
};

// Shows the options dialog modally; true when confirmed with OK.
bool ShowOptions(TConfig& config, QWidget* parent);
