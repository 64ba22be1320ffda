#pragma once
// LibraryPropertiesDialog: statistics of the whole library.

#include <QDialog>

#include <array>
#include <string>

class QGroupBox;
class QLabel;

namespace tavrin {

class IconList;

class LibraryPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit LibraryPropertiesDialog(QWidget* parent = nullptr);

    QLabel* fileNameLabel = nullptr;
    QLabel* iconCountLabel = nullptr;
    QLabel* imageCountLabel = nullptr;
    QGroupBox* formatsBox = nullptr;
    std::array<QLabel*, 16> formatLabels{};
    QLabel* sizeLabel = nullptr;

    void SetLibrary(const IconList& list, const std::string& fileName);
    void FillStatistics(const IconList& list);
};

void ShowLibraryProperties(const IconList& list, const std::string& fileName, QWidget* parent);

// The sixteen format labels of a group box: 1-8 in the left column, 9-16
// in the right, each from top to bottom. Shared by both dialogs.
std::array<QLabel*, 16> MakeFormatLabels(QGroupBox* box);

}  // namespace tavrin
