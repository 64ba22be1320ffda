/*
 * Lists a program's icon groups so the person can pick the one the icon replaces. The constructor
 * fills groupList and targets_ side by side, one target per row and the Add entry last, so a row
 * index is also an index into targets_. Choice maps the current row back to its target, and
 * ChooseIconGroup runs the dialog modally and gives nothing on Cancel.
 */
#include "PutIntoProgramDialog.h"

#include "IconPicture.h"

#include "model/Icon.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A group drawn as the properties dialog draws an icon. Pages that do not
// read are left out of the picture.
QIcon GroupPicture(const ProgramIconGroup& group) {
    // Each page's bytes go to AddImage in turn; the group is then drawn at 32 by 32, the list's
    // icon size.
    Icon icon;
    for (const Bytes& page : group.pages) icon.AddImage(page);
    return QIcon(IconPicture(icon, QSize(32, 32), true, 32, 32));
}

QString GroupText(const ProgramIconGroup& group) {
    const QString label = QString::fromStdString(group.label);
    const size_t pages = group.pages.size();
    // Singular and plural texts are kept apart: label "A" with 3 pages gives "Group A (3 images)".
    if (pages == 1) return PutIntoProgramDialog::tr("Group %1 (1 image)").arg(label);
    return PutIntoProgramDialog::tr("Group %1 (%2 images)").arg(label).arg(pages);
}

}  // namespace

PutIntoProgramDialog::PutIntoProgramDialog(const std::vector<ProgramIconGroup>& groups, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Put into Program"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Choose the icon group the icon replaces, or add it as a new group:"), this));
    groupList = new QListWidget(this);
    groupList->setIconSize(QSize(32, 32));
    layout->addWidget(groupList);
    for (const ProgramIconGroup& group : groups) {
        groupList->addItem(new QListWidgetItem(GroupPicture(group), GroupText(group)));
        targets_.push_back(group.target);
    }
    groupList->addItem(new QListWidgetItem(QIcon::fromTheme("list-add"), tr("Add as a new group")));
    // The Add entry's target: Kind::Add with 0 and an empty last field, matching the row appended
    // just above.
    targets_.push_back({IconGroupTarget::Kind::Add, 0, {}});
    // Row 0 is the first group, or the Add entry when the program has no groups.
    groupList->setCurrentRow(0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click accepts the dialog just as OK does, so Choice reads whatever row is current
    // then.
    connect(groupList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

IconGroupTarget PutIntoProgramDialog::Choice() const {
    const int row = groupList->currentRow();
    // With no current row it falls back to the first target, which always exists because the Add
    // entry is always appended.
    return row >= 0 ? targets_[static_cast<size_t>(row)] : targets_.front();
}

std::optional<IconGroupTarget> ChooseIconGroup(const std::vector<ProgramIconGroup>& groups, QWidget* parent) {
    PutIntoProgramDialog dialog(groups, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

}  // namespace tavrin
