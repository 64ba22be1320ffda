#include "OptionsDialog.h"

#include "Settings.h"

#include "platform/AsciiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tavrin {

DoubleClickActions BuildDoubleClickActions(const std::string& editorPath, DoubleClickAction& action) {
    DoubleClickActions list;
    const std::string path = Trim(editorPath);
    if (!path.empty()) {
        const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        list.entries.push_back({"Edit icon with " + name, DoubleClickAction::EditWithEditor});
    }
    list.entries.push_back({"Popup icon properties window", DoubleClickAction::ShowProperties});
    const int properties = static_cast<int>(list.entries.size()) - 1;
    if (action == DoubleClickAction::ShowProperties) list.chosen = properties;
    if (action == DoubleClickAction::EditWithEditor && list.entries.size() == 1) {
        action = DoubleClickAction::ShowProperties;
        list.chosen = 0;
    }
    return list;
}

OptionsDialog::OptionsDialog(Settings& config, QWidget* parent) : QDialog(parent), config_(config) {
    setWindowTitle("Options");
    setFixedSize(343, 185);

    auto* label = new QLabel("Edit icon with:", this);
    label->setGeometry(8, 8, 289, 16);
    editorPathEdit = new QLineEdit(this);
    editorPathEdit->setGeometry(8, 26, 289, 23);
    browseButton = new QToolButton(this);
    browseButton->setAutoRaise(true);
    browseButton->setIcon(QIcon::fromTheme("document-open", style()->standardIcon(QStyle::SP_DirOpenIcon)));
    browseButton->setToolTip("Browse");
    browseButton->setGeometry(303, 25, 25, 25);

    auto* label1 = new QLabel("When double click selected icon, then:", this);
    label1->setGeometry(8, 60, 320, 16);
    doubleClickCombo = new QComboBox(this);
    doubleClickCombo->setGeometry(8, 78, 289, 23);
    doubleClickCombo->installEventFilter(this);

    registerFileTypeCheck = new QCheckBox("Using Tavrin to open icon library files (*.ICL)", this);
    registerFileTypeCheck->setGeometry(8, 112, 327, 20);

    auto* okButton = new QPushButton("&OK", this);
    okButton->setDefault(true);
    okButton->setGeometry(176, 150, 75, 25);
    auto* cancelButton = new QPushButton("&Cancel", this);
    cancelButton->setGeometry(259, 150, 75, 25);

    connect(editorPathEdit, &QLineEdit::textChanged, this, [this] { FillDoubleClickActions(); });
    connect(doubleClickCombo, &QComboBox::activated, this, &OptionsDialog::ChooseDoubleClickAction);
    connect(browseButton, &QToolButton::clicked, this, &OptionsDialog::BrowseForEditor);
    connect(okButton, &QPushButton::clicked, this, &OptionsDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    ShowSettings();
}

void OptionsDialog::ShowSettings() {
    editorPathEdit->blockSignals(true);
    editorPathEdit->setText(QString::fromStdString(config_.GetString("IconShell", "AppName")));
    editorPathEdit->blockSignals(false);
    Action = static_cast<DoubleClickAction>(config_.GetInteger("IconShell", "DbClickAction"));
    registerFileTypeCheck->setChecked(config_.GetBool("IconShell", "IsRegICL"));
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
    return QDialog::eventFilter(watched, event);
}

void OptionsDialog::ChooseDoubleClickAction(int index) {
    if (doubleClickCombo->count() > 0 && index >= 0)
        Action = static_cast<DoubleClickAction>(doubleClickCombo->itemData(index).toInt());
}

void OptionsDialog::BrowseForEditor() {
    // Linux programs carry no extension, so the first filter shows every file;
    // Windows programs (run through Wine) are the second.
    const QString file =
        QFileDialog::getOpenFileName(this, "Select Application", QString(), "Application (*);;Application (*.exe)");
    if (file.isEmpty()) return;
    editorPathEdit->setText(file);
    FillDoubleClickActions();
}

void OptionsDialog::accept() {
    config_.SetString("IconShell", "AppName", Trim(editorPathEdit->text().toStdString()));
    config_.SetInteger("IconShell", "DbClickAction", static_cast<int>(Action));
    config_.SetBool("IconShell", "IsRegICL", registerFileTypeCheck->isChecked());
    QDialog::accept();
}

bool ShowOptions(Settings& config, QWidget* parent) {
    OptionsDialog dialog(config, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tavrin
