#include "FileDialogs.h"

#include "MainRules.h"

#include <QFileDialog>

namespace tavrin {

namespace {

std::string PathOf(const QString& file) { return QFile::encodeName(file).toStdString(); }

QStringList DialogFilterList(const std::string& filter) {
    QStringList filters;
    for (const std::string& f : DialogFilters(filter)) filters << QString::fromStdString(f);
    return filters;
}

}  // namespace

std::vector<std::string> ChooseFilesToOpen(QWidget* parent, const std::string& filter, bool multiple) {
    QFileDialog dialog(parent, "Open...");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(DialogFilterList(filter));
    std::vector<std::string> files;
    if (dialog.exec() == QDialog::Accepted)
        for (const QString& file : dialog.selectedFiles()) files.push_back(PathOf(file));
    return files;
}

std::string ChooseFileToSave(QWidget* parent, const std::string& filter, const std::string& defaultExt) {
    QFileDialog dialog(parent, "Save as...");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(DialogFilterList(filter));
    dialog.setDefaultSuffix(QString::fromStdString(defaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return PathOf(dialog.selectedFiles().front());
}

}  // namespace tavrin
