#pragma once
// IconPropertiesDialog: one icon's picture, name, size and pages; deletes pages.

#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QToolButton;

namespace tavrin {

class Icon;

class IconPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit IconPropertiesDialog(QWidget* parent = nullptr);

    QTabWidget* pageTabs = nullptr;
    QLabel* iconImage = nullptr;
    QLabel* nameLabel = nullptr;
    QGroupBox* formatsBox = nullptr;
    QListWidget* formatList = nullptr;
    QLabel* sizeLabel = nullptr;
    QComboBox* formatCombo = nullptr;
    QToolButton* deleteFormatButton = nullptr;
    QAction* deletePageAction = nullptr;
    // The chosen page: at its own size up to 256 x 256, larger ones shrunk.
    static constexpr int kPictureSide = 256;
    QLabel* formatImage = nullptr;

    Icon* ShownIcon = nullptr;

    void SetIcon(Icon* icon);
    void FillFormats();
    void ShowChosenPage();
    void DeleteChosenPage();
    void UpdateDeletePageAction();
};

// The dialog's tabs.
enum class IconPropertiesPage { General, Formats };

void ShowIconProperties(Icon& icon, IconPropertiesPage page, QWidget* parent);

}  // namespace tavrin
