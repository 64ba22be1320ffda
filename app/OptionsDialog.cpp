/*
 * Lets the user edit four settings in the "IconShell" group: the editor program, what
 * double-clicking an icon does, which pages icons made from pictures get, and the library file
 * association. The two free Build functions turn a setting into a list of labelled entries plus
 * the index to select. The dialog fills its combos from them and rebuilds the double-click list
 * whenever the editor path changes or the list gains focus. accept writes all four values back,
 * and ShowOptions runs the dialog modally.
 */
#include "OptionsDialog.h"

#include "Settings.h"

#include "imaging/PageSizeSet.h"
#include "platform/AsciiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>

#include <optional>

namespace tavrin {

// The editor entry exists only when the trimmed path is non-empty, and it is labelled with the
// file name alone. action is changed in place when it can no longer be offered, so the caller's
// stored choice follows the list.
DoubleClickActions BuildDoubleClickActions(const std::string& editorPath, DoubleClickAction& action) {
    DoubleClickActions list;
    const std::string path = Trim(editorPath);
    if (!path.empty()) {
        const QString name = QFileInfo(QString::fromStdString(path)).fileName();
        const QString text = OptionsDialog::tr("Edit icon with %1").arg(name);
        list.entries.push_back({text.toStdString(), DoubleClickAction::EditWithEditor});
    }
    list.entries.push_back(
        {OptionsDialog::tr("Popup icon properties window").toStdString(), DoubleClickAction::ShowProperties});
    // This is index 1 when an editor entry precedes it, and 0 otherwise.
    const int properties = static_cast<int>(list.entries.size()) - 1;
    if (action == DoubleClickAction::ShowProperties) list.chosen = properties;
    // With no editor path, a saved EditWithEditor falls back to the properties entry. For example,
    // an empty path gives one entry, so action becomes ShowProperties and chosen becomes 0.
    if (action == DoubleClickAction::EditWithEditor && list.entries.size() == 1) {
        action = DoubleClickAction::ShowProperties;
        list.chosen = 0;
    }
    return list;
}

// Each entry pairs its label with the setting string stored for it. The first entry's setting is
// empty.
PicturePageChoices BuildPicturePageChoices(const std::string& setting) {
    PicturePageChoices list;
    list.entries = {
        {OptionsDialog::tr("One page of the picture's size, at most 128 pixels"), ""},
        {OptionsDialog::tr("Windows sizes (16 to 256)"), "windows"},
        {OptionsDialog::tr("macOS sizes (16 to 1024)"), "macos"},
        {OptionsDialog::tr("Linux sizes (16 to 512)"), "linux"},
    };
    const std::optional<PageSizeSet> set = ParsePageSizes(setting);
    if (!set) return list;
    for (size_t i = 1; i < list.entries.size(); ++i)
        if (list.entries[i].second == set->name) list.chosen = static_cast<int>(i);
    // If no named entry matched, the parsed sizes get an entry of their own that keeps the raw
    // setting. For example, sizes 16 and 32 add "Sizes: 16, 32" at index 4, so saving writes the
    // same string back.
    if (list.chosen == 0) {
        QStringList sizes;
        for (int size : set->sizes) sizes << QString::number(size);
        list.entries.emplace_back(OptionsDialog::tr("Sizes: %1").arg(sizes.join(", ")), setting);
        list.chosen = static_cast<int>(list.entries.size()) - 1;
    }
    return list;
}

OptionsDialog::OptionsDialog(Settings& config, QWidget* parent) : QDialog(parent), config_(config) {
    setWindowTitle(tr("Options"));

    editorPathEdit = new QLineEdit(this);
    auto* editorLabel = new QLabel(tr("Edit icon with:"), this);
    editorLabel->setBuddy(editorPathEdit);
    browseButton = new QToolButton(this);
    browseButton->setAutoRaise(true);
    browseButton->setIcon(QIcon::fromTheme("document-open", style()->standardIcon(QStyle::SP_DirOpenIcon)));
    browseButton->setToolTip(tr("Browse"));
    browseButton->setAccessibleName(browseButton->toolTip());

    doubleClickCombo = new QComboBox(this);
    // The filter rebuilds the list each time the combo takes focus.
    doubleClickCombo->installEventFilter(this);
    auto* doubleClickLabel = new QLabel(tr("When double click selected icon, then:"), this);
    doubleClickLabel->setBuddy(doubleClickCombo);

    picturePagesCombo = new QComboBox(this);
    auto* picturePagesLabel = new QLabel(tr("&Pages for icons made from pictures:"), this);
    picturePagesLabel->setBuddy(picturePagesCombo);

    registerFileTypeCheck = new QCheckBox(tr("Using Tavrin to open icon library files (*.ICL)"), this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* okButton = buttons->button(QDialogButtonBox::Ok);
    okButton->setText(tr("&OK"));
    okButton->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("&Cancel"));

    // The path and the list share a column; the browse button sits beside the path.
    auto* layout = new QGridLayout(this);
    layout->addWidget(editorLabel, 0, 0, 1, 2);
    layout->addWidget(editorPathEdit, 1, 0);
    layout->addWidget(browseButton, 1, 1);
    layout->addWidget(doubleClickLabel, 2, 0, 1, 2);
    layout->addWidget(doubleClickCombo, 3, 0);
    layout->addWidget(picturePagesLabel, 4, 0, 1, 2);
    layout->addWidget(picturePagesCombo, 5, 0);
    layout->addWidget(registerFileTypeCheck, 6, 0, 1, 2);
    // The empty stretching row keeps the buttons at the bottom when the dialog grows.
    layout->setRowMinimumHeight(7, layout->verticalSpacing());
    layout->setRowStretch(7, 1);
    layout->addWidget(buttons, 8, 0, 1, 2);
    layout->setColumnStretch(0, 1);

    // Typing a path adds or removes the "Edit icon with" entry as it goes.
    connect(editorPathEdit, &QLineEdit::textChanged, this, [this] { FillDoubleClickActions(); });
    // activated fires only on a user choice, so filling the combo in code leaves Action alone.
    connect(doubleClickCombo, &QComboBox::activated, this, &OptionsDialog::ChooseDoubleClickAction);
    connect(browseButton, &QToolButton::clicked, this, &OptionsDialog::BrowseForEditor);
    connect(buttons, &QDialogButtonBox::accepted, this, &OptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ShowSettings();
}

void OptionsDialog::ShowSettings() {
    // Signals are blocked so the refill on textChanged cannot run before Action has been read from
    // the settings.
    editorPathEdit->blockSignals(true);
    editorPathEdit->setText(QString::fromStdString(config_.GetString("IconShell", "AppName")));
    editorPathEdit->blockSignals(false);
    Action = static_cast<DoubleClickAction>(config_.GetInteger("IconShell", "DbClickAction"));
    registerFileTypeCheck->setChecked(config_.GetBool("IconShell", "IsRegICL"));
    const PicturePageChoices pages = BuildPicturePageChoices(config_.GetString("IconShell", "PicturePages"));
    // Each entry's setting string becomes the item data, and accept saves it from there. This adds
    // items without clearing, so it relies on being called once.
    for (const auto& [text, setting] : pages.entries) picturePagesCombo->addItem(text, QString::fromStdString(setting));
    picturePagesCombo->setCurrentIndex(pages.chosen);
    // This runs last, because it needs both the editor path and Action, and it may rewrite Action.
    FillDoubleClickActions();
}

void OptionsDialog::FillDoubleClickActions() {
    const DoubleClickActions list = BuildDoubleClickActions(editorPathEdit->text().toStdString(), Action);
    doubleClickCombo->clear();
    for (const auto& [text, action] : list.entries)
        doubleClickCombo->addItem(QString::fromStdString(text), static_cast<int>(action));
    doubleClickCombo->setCurrentIndex(list.chosen);
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == doubleClickCombo && event->type() == QEvent::FocusIn) FillDoubleClickActions();
    // The focus event is not consumed, so the combo still receives it.
    return QDialog::eventFilter(watched, event);
}

void OptionsDialog::ChooseDoubleClickAction(int index) {
    // The guard ignores an empty combo or an index of -1.
    if (doubleClickCombo->count() > 0 && index >= 0)
        Action = static_cast<DoubleClickAction>(doubleClickCombo->itemData(index).toInt());
}

void OptionsDialog::BrowseForEditor() {
    // Linux programs carry no extension, so the first filter shows every file;
    // Windows programs (run through Wine) are the second.
    const QString file = QFileDialog::getOpenFileName(this, tr("Select Application"), QString(),
                                                      tr("Application (*);;Application (*.exe)"));
    if (file.isEmpty()) return;
    editorPathEdit->setText(file);
    FillDoubleClickActions();
}

void OptionsDialog::accept() {
    // Action is saved as the list last left it, so an editor choice without an editor is stored as
    // ShowProperties.
    config_.SetString("IconShell", "AppName", Trim(editorPathEdit->text().toStdString()));
    config_.SetInteger("IconShell", "DbClickAction", static_cast<int>(Action));
    config_.SetBool("IconShell", "IsRegICL", registerFileTypeCheck->isChecked());
    config_.SetString("IconShell", "PicturePages", picturePagesCombo->currentData().toString().toStdString());
    QDialog::accept();
}

bool ShowOptions(Settings& config, QWidget* parent) {
    OptionsDialog dialog(config, parent);
    // Returns true only when the user confirmed with OK and the settings were written.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tavrin
