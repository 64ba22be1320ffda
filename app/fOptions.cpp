/*
 * Edits three settings in the "IconShell" section of TConfig: the outside editor path, the
 * double-click action and the .ICL check box. FormCreate reads them when the dialog is built. The
 * action list is rebuilt from the editor text when that text changes and when the combo box gets
 * focus. Action keeps the chosen number between rebuilds. Only btnOKClick writes back, so Cancel
 * leaves the configuration as it was.
 */
#include "fOptions.h"

#include "uConf.h"

#include "platform/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// Action 0 ("edit") is listed only for a non-blank editor path; action 1 ("properties") is always
// last. For example, with an editor path and action 1, the entries are edit (0) and properties
// (1), and chosen is 1.
ActionList BuildActionList(const std::string& editorPath, int& action) {
    ActionList list;
    const std::string path = Trim(editorPath);
    if (!path.empty()) {
        const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        list.entries.push_back({"Edit icon with " + name, 0});
    }
    list.entries.push_back({"Popup icon properties window", 1});
    const int properties = static_cast<int>(list.entries.size()) - 1;
    // The properties entry sits at index 0 or 1, depending on whether an edit entry exists.
    if (action == 1) list.chosen = properties;
    // Without an editor, action 0 cannot be shown, so it turns into the properties action,
    // changing the caller's value as well. Any other number leaves chosen at 0 and action
    // unchanged.
    if (action == 0 && list.entries.size() == 1) {
        action = 1;
        list.chosen = 0;
    }
    return list;
}

TfrmOptions::TfrmOptions(TConfig& config, QWidget* parent) : QDialog(parent), config_(config) {
    setWindowTitle("Options");
    setFixedSize(343, 185);

    auto* label = new QLabel("Edit icon with:", this);
    label->setGeometry(8, 8, 289, 16);
    editAppName = new QLineEdit(this);
    editAppName->setGeometry(8, 26, 289, 23);
    sbtnBrow = new QToolButton(this);
    sbtnBrow->setAutoRaise(true);
    sbtnBrow->setIcon(QIcon::fromTheme("document-open", style()->standardIcon(QStyle::SP_DirOpenIcon)));
    sbtnBrow->setToolTip("Browse");
    sbtnBrow->setGeometry(303, 25, 25, 25);

    auto* label1 = new QLabel("When double click selected icon, then:", this);
    label1->setGeometry(8, 60, 320, 16);
    combAction = new QComboBox(this);
    combAction->setGeometry(8, 78, 289, 23);
    combAction->installEventFilter(this);

    ckRegFile = new QCheckBox("Using Tavrin to open icon library files (*.ICL)", this);
    ckRegFile->setGeometry(8, 112, 327, 20);

    auto* btnOK = new QPushButton("&OK", this);
    btnOK->setDefault(true);
    btnOK->setGeometry(176, 150, 75, 25);
    auto* btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setGeometry(259, 150, 75, 25);

    connect(editAppName, &QLineEdit::textChanged, this, [this] { FillActionList(); });
    connect(combAction, &QComboBox::activated, this, &TfrmOptions::combActionCloseUp);
    connect(sbtnBrow, &QToolButton::clicked, this, &TfrmOptions::sbtnBrowClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmOptions::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

void TfrmOptions::FormCreate() {
    // Blocking signals keeps textChanged from rebuilding the list before Action is read from the
    // configuration; the list is built once, at the end.
    editAppName->blockSignals(true);
    editAppName->setText(QString::fromStdString(config_.GetString("IconShell", "AppName")));
    editAppName->blockSignals(false);
    Action = config_.GetInteger("IconShell", "DbClickAction");
    ckRegFile->setChecked(config_.GetBool("IconShell", "IsRegICL"));
    FillActionList();
}

void TfrmOptions::FillActionList() {
    const ActionList list = BuildActionList(editAppName->text().toStdString(), Action);
    combAction->clear();
    for (const auto& [text, number] : list.entries) combAction->addItem(QString::fromStdString(text), number);
    combAction->setCurrentIndex(list.chosen);
}

bool TfrmOptions::eventFilter(QObject* watched, QEvent* event) {
    // Passes the event on, so the combo box still takes focus normally.
    if (watched == combAction && event->type() == QEvent::FocusIn) FillActionList();
    return QDialog::eventFilter(watched, event);
}

void TfrmOptions::combActionCloseUp(int index) {
    // Stores the entry's action number, not its position: without an editor, position 0 is action
    // 1.
    if (combAction->count() > 0 && index >= 0) Action = combAction->itemData(index).toInt();
}

void TfrmOptions::sbtnBrowClick() {
    // Linux programs carry no extension, so the first filter shows every file;
    // Windows programs (run through Wine) are the second.
    const QString file = QFileDialog::getOpenFileName(this, "Select Application", QString(),
                                                      "Application (*);;Application (*.exe)");
    if (file.isEmpty()) return;
    editAppName->setText(file);
    FillActionList();
}

void TfrmOptions::btnOKClick() {
    // The path is passed through Trim, as BuildActionList does, and Action may already have been
    // changed by BuildActionList.
    config_.SetString("IconShell", "AppName", Trim(editAppName->text().toStdString()));
    config_.SetInteger("IconShell", "DbClickAction", Action);
    config_.SetBool("IconShell", "IsRegICL", ckRegFile->isChecked());
    accept();
}

bool ShowOptions(TConfig& config, QWidget* parent) {
    TfrmOptions dialog(config, parent);
    // Accepted only through btnOKClick, after the settings have been written.
    return dialog.exec() == QDialog::Accepted;
}
