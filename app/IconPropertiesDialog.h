#pragma once
// IconPropertiesDialog: one icon's picture, name, size and pages; deletes pages.

#include <QDialog>

#include <array>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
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
    std::array<QLabel*, 16> formatLabels{};  // Tag i + 1 is formatLabels[i]
    QLabel* sizeLabel = nullptr;
    QComboBox* formatCombo = nullptr;
    QToolButton* deleteFormatButton = nullptr;
    QAction* atDeleteFormat = nullptr;
    QLabel* formatImage = nullptr;

    Icon* ShownIcon = nullptr;

    void SetIcon(Icon* icon);
    void FillFormats();
    void FormatComboCloseUp();
    void atDeleteFormatExecute();
    void atDeleteFormatUpdate();
};

// Page 0 "General", 1 "Formats".
void ShowIconProperties(Icon& icon, int page, QWidget* parent);

}  // namespace tavrin
