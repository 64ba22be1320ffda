#pragma once
// TfrmLibProp: statistics of the whole library.

#include <QDialog>

#include <array>
#include <string>

class QGroupBox;
class QLabel;
class TKxIconList;

class TfrmLibProp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLibProp(QWidget* parent = nullptr);

    QLabel* lbFileName = nullptr;
    QLabel* lbIconCount = nullptr;
    QLabel* lbImageCount = nullptr;
    QGroupBox* groupbFormats = nullptr;
    std::array<QLabel*, 16> lbFormat{};
    QLabel* lbSize = nullptr;

    void SetLibrary(const TKxIconList& list, const std::string& fileName);
    void FillStatistics(const TKxIconList& list);
};

void ShowLibraryProperties(const TKxIconList& list, const std::string& fileName, QWidget* parent);

// The sixteen format labels of a group box: 1-8 in the left column, 9-16
// in the right, each from top to bottom. Shared by both dialogs.
std::array<QLabel*, 16> MakeFormatLabels(QGroupBox* box);
