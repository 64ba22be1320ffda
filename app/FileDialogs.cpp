/*
 * Builds Qt's open and save dialogs from a registry filter string: DialogFilters splits it into
 * one entry per type, TranslatedFilter translates each entry's name, and the chosen paths come
 * back encoded for the file system. A save dialog given options gets an Options... button, which
 * switches it from the desktop's dialog to Qt's own.
 */
#include "FileDialogs.h"

#include "MainRules.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

namespace tavrin {

namespace {

// Paths leave as the file system's bytes, matching what Suggest decodes on the way in.
std::string PathOf(const QString& file) { return QFile::encodeName(file).toStdString(); }

// The names of the filters the program composes itself (MainRules,
// Document, FormatRegistry); the importers and exporters mark their own.
[[maybe_unused]] constexpr const char* kComposedFilterNames[] = {
    QT_TRANSLATE_NOOP("FileFilter", "All support files"),
    QT_TRANSLATE_NOOP("FileFilter", "All files"),
    QT_TRANSLATE_NOOP("FileFilter", "Icon Library"),
    QT_TRANSLATE_NOOP("FileFilter", "Icon"),
    QT_TRANSLATE_NOOP("FileFilter", "Application"),
    QT_TRANSLATE_NOOP("FileFilter", "Bitmap"),
    QT_TRANSLATE_NOOP("FileFilter", "JPEG"),
    QT_TRANSLATE_NOOP("FileFilter", "Portable Network Graphics"),
    QT_TRANSLATE_NOOP("FileFilter", "Apple Icon")};

// "Name (*.a *.b)" with the name in the user's language; the patterns stay.
QString TranslatedFilter(const std::string& filter) {
    // rfind takes the last " (", so a name holding parentheses keeps them: "Icon (old) (*.ico)"
    // translates "Icon (old)". An entry with no pattern part is translated whole.
    const size_t open = filter.rfind(" (");
    if (open == std::string::npos) return QCoreApplication::translate("FileFilter", filter.c_str());
    const std::string name = filter.substr(0, open);
    return QCoreApplication::translate("FileFilter", name.c_str()) + QString::fromStdString(filter.substr(open));
}

QStringList DialogFilterList(const std::string& filter) {
    QStringList filters;
    for (const std::string& f : DialogFilters(filter)) filters << TranslatedFilter(f);
    return filters;
}

void Suggest(QFileDialog& dialog, const std::string& suggested) {
    // An empty suggestion preselects nothing, so the dialog opens where Qt puts it.
    if (!suggested.empty()) dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(suggested)));
}

}  // namespace

// The desktop's own dialog takes no buttons of ours, so the dialog is Qt's
// own then.
void AddOptionsButton(QFileDialog& dialog, const std::function<void()>& options) {
    // Must come before findChild: the QDialogButtonBox is found only in Qt's own dialog; when none
    // is found no button is added and options never runs.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (buttons == nullptr) return;
    QPushButton* button =
        buttons->addButton(QCoreApplication::translate("FileDialogs", "Options..."), QDialogButtonBox::ActionRole);
    button->setObjectName("saveOptions");
    // options is captured by value, so the button still works after the caller's function object
    // is gone; the dialog as context ends the connection with it.
    QObject::connect(button, &QPushButton::clicked, &dialog, [options] { options(); });
}

std::vector<std::string> ChooseFilesToOpen(QWidget* parent, const std::string& filter, bool multiple,
                                           const std::string& suggested) {
    QFileDialog dialog(parent, QCoreApplication::translate("FileDialogs", "Open..."));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(DialogFilterList(filter));
    Suggest(dialog, suggested);
    std::vector<std::string> files;
    if (dialog.exec() == QDialog::Accepted)
        for (const QString& file : dialog.selectedFiles()) files.push_back(PathOf(file));
    return files;
}

std::string ChooseFileToSave(QWidget* parent, const std::string& filter, const std::string& defaultExt,
                             const std::string& suggested, const std::function<void()>& options) {
    QFileDialog dialog(parent, QCoreApplication::translate("FileDialogs", "Save as..."));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(DialogFilterList(filter));
    // Qt adds the suffix only when the typed name has none.
    dialog.setDefaultSuffix(QString::fromStdString(defaultExt));
    if (options) AddOptionsButton(dialog, options);
    Suggest(dialog, suggested);
    // Cancelled, or accepted with nothing selected, both give an empty name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return PathOf(dialog.selectedFiles().front());
}

}  // namespace tavrin
