#pragma once
// PutIntoProgramDialog: the icon groups of a program, each with its
// picture, and "Add as a new group" after them; the first group is chosen
// at the start (the only entry for a program without icons).

#include "formats/ProgramIcons.h"

#include <QDialog>

#include <optional>
#include <vector>

class QListWidget;

namespace tavrin {

class PutIntoProgramDialog : public QDialog {
    Q_OBJECT
public:
    explicit PutIntoProgramDialog(const std::vector<ProgramIconGroup>& groups, QWidget* parent = nullptr);

    // The group of the chosen entry, or Kind::Add.
    IconGroupTarget Choice() const;

    QListWidget* groupList = nullptr;

private:
    std::vector<IconGroupTarget> targets_;  // one per entry, Add last
};

// Shows the dialog; nothing when cancelled.
std::optional<IconGroupTarget> ChooseIconGroup(const std::vector<ProgramIconGroup>& groups, QWidget* parent);

}  // namespace tavrin
