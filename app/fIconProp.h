/*
 * Declares the icon properties dialog. Its widget pointers are filled by the constructor, and Icon
 * is borrowed from the caller through SetIcon. The fill steps rebuild the labels and the combo box
 * from that icon.
 */
#pragma once
// TfrmIconProp: one icon's picture, name, size and pages; deletes pages.

#include <QDialog>

#include <array>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;
class TKxIcon;

class TfrmIconProp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIconProp(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QLabel* imgIcon = nullptr;
    QLabel* lbName = nullptr;
    QGroupBox* groupbFormats = nullptr;
    std::array<QLabel*, 16> lbFormat{};  // Tag i + 1 is lbFormat[i]
    QLabel* lbSize = nullptr;
    QComboBox* combFormats = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QAction* atDeleteFormat = nullptr;
    QLabel* imgFormat = nullptr;

    // Null until SetIcon is called; the dialog does not own the icon.
    TKxIcon* Icon = nullptr;

    void SetIcon(TKxIcon* icon);
    void FillFormats();
    void combFormatsCloseUp();
    void atDeleteFormatExecute();
    void atDeleteFormatUpdate();
};

// Page 0 "General", 1 "Formats".
void ShowIconProperties(TKxIcon& icon, int page, QWidget* parent);
