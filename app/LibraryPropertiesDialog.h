#pragma once
// LibraryPropertiesDialog: statistics of the whole library. Both
// properties dialogs are laid out by layouts, so that they grow with the font.

#include <QDialog>
#include <QStringList>

#include <string>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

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
    QListWidget* formatList = nullptr;
    QLabel* sizeLabel = nullptr;

    void SetLibrary(const IconList& list, const std::string& fileName);
    void FillStatistics(const IconList& list);
};

void ShowLibraryProperties(const IconList& list, const std::string& fileName, QWidget* parent);

// The list of image formats filling a group box, shared by both dialogs.
// Entries run from top to bottom and then on in a further column; each
// column is as wide as its widest entry in the list's font, so no entry is
// cut or overlaps another. What does not fit scrolls.
QListWidget* MakeFormatList(QGroupBox* box);
void ShowFormats(QListWidget* list, const QStringList& formats);

// A centred "&OK" button that accepts dialog, added at the end of layout.
QPushButton* AddOkButton(QDialog* dialog, QVBoxLayout* layout);

}  // namespace tavrin
