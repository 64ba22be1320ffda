/*
 * Builds the library properties dialog and the grid of sixteen format labels that both property
 * dialogs share. SetLibrary writes the file name and the icon count, then FillStatistics shows one
 * label per entry of ComputeLibraryStatistics' format list, the image total and the byte size.
 * ShowLibraryProperties runs the dialog modally.
 */
#include "fLibProp.h"

#include "model/LibraryStatistics.h"
#include "model/uIconList.h"

#include "platform/Text.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

std::array<QLabel*, 16> MakeFormatLabels(QGroupBox* box) {
    std::array<QLabel*, 16> labels{};
    for (int i = 0; i < 16; ++i) {
        labels[static_cast<size_t>(i)] = new QLabel(box);
        // The Tag runs from 1 to 16, one more than the array index.
        labels[static_cast<size_t>(i)]->setProperty("Tag", i + 1);
        // Columns split at index 8 and rows repeat every 18 pixels. For example, i = 9 lands at x
        // 136, y 20 + 1 × 18 = 38, the second row of the right column.
        labels[static_cast<size_t>(i)]->setGeometry(i < 8 ? 8 : 136, 20 + (i % 8) * 18, 124, 16);
        labels[static_cast<size_t>(i)]->hide();
    }
    return labels;
}

TfrmLibProp::TfrmLibProp(QWidget* parent) : QDialog(parent) {
    setWindowTitle("File Properties");
    setFixedSize(290, 345);
    auto* pages = new QTabWidget(this);
    pages->setObjectName("PageControl1");
    pages->setGeometry(6, 6, 278, 300);
    auto* general = new QWidget;
    pages->addTab(general, "General");

    lbFileName = new QLabel(general);
    lbFileName->setGeometry(8, 8, 258, 18);
    auto* counts = new QGroupBox(general);
    counts->setGeometry(8, 30, 258, 52);
    (new QLabel("Icons total: ", counts))->setGeometry(8, 10, 100, 16);
    lbIconCount = new QLabel(counts);
    lbIconCount->setGeometry(110, 10, 140, 16);
    (new QLabel("Images total:", counts))->setGeometry(8, 28, 100, 16);
    lbImageCount = new QLabel(counts);
    lbImageCount->setGeometry(110, 28, 140, 16);

    groupbFormats = new QGroupBox(general);
    groupbFormats->setGeometry(8, 88, 258, 172);
    lbFormat = MakeFormatLabels(groupbFormats);
    lbSize = new QLabel(general);
    lbSize->setAlignment(Qt::AlignRight);
    lbSize->setGeometry(8, 246, 258, 18);

    auto* ok = new QPushButton("&OK", this);
    ok->setDefault(true);
    ok->setGeometry(108, 314, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmLibProp::SetLibrary(const TKxIconList& list, const std::string& fileName) {
    // A name made only of blanks counts as untitled; any other name shows only its last path
    // component.
    lbFileName->setText(Trim(fileName).empty() ? QString("Untitled")
                                               : QFileInfo(QString::fromStdString(fileName)).fileName());
    lbIconCount->setText(QString::fromStdString(FormatThousands(list.Count())));
    FillStatistics(list);
}

void TfrmLibProp::FillStatistics(const TKxIconList& list) {
    const TLibraryStatistics stats = ComputeLibraryStatistics(list);
    // Formats past the sixteenth still count in the group title but get no label. For example,
    // with 20 formats the title reads "(20)" and all sixteen labels show.
    for (size_t i = 0; i < lbFormat.size(); ++i) {
        const bool shown = i < stats.Formats.size();
        lbFormat[i]->setText(shown ? QString::fromStdString(DescribeImageFormat(stats.Formats[i])) : QString());
        lbFormat[i]->setVisible(shown);
    }
    groupbFormats->setTitle(QString("Image formats (%1)").arg(stats.Formats.size()));
    lbSize->setText(QString("Icon size: %1 bytes").arg(QString::fromStdString(FormatThousands(stats.Size))));
    lbImageCount->setText(QString::fromStdString(FormatThousands(stats.Images)));
}

void ShowLibraryProperties(const TKxIconList& list, const std::string& fileName, QWidget* parent) {
    TfrmLibProp dialog(parent);
    dialog.SetLibrary(list, fileName);
    dialog.exec();
}
