#include "LibraryPropertiesDialog.h"

#include "model/LibraryStatistics.h"
#include "model/IconList.h"

#include "platform/Messages.h"
#include "platform/AsciiText.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace tavrin {

std::array<QLabel*, 16> MakeFormatLabels(QGroupBox* box) {
    std::array<QLabel*, 16> labels{};
    for (int i = 0; i < 16; ++i) {
        labels[static_cast<size_t>(i)] = new QLabel(box);
        labels[static_cast<size_t>(i)]->setProperty("Tag", i + 1);
        labels[static_cast<size_t>(i)]->setGeometry(i < 8 ? 8 : 136, 20 + (i % 8) * 18, 124, 16);
        labels[static_cast<size_t>(i)]->hide();
    }
    return labels;
}

LibraryPropertiesDialog::LibraryPropertiesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("File Properties");
    setFixedSize(290, 345);
    auto* pages = new QTabWidget(this);
    pages->setObjectName("pageTabs");
    pages->setGeometry(6, 6, 278, 300);
    auto* general = new QWidget;
    pages->addTab(general, "General");

    fileNameLabel = new QLabel(general);
    fileNameLabel->setGeometry(8, 8, 258, 18);
    auto* counts = new QGroupBox(general);
    counts->setGeometry(8, 30, 258, 52);
    (new QLabel("Icons total: ", counts))->setGeometry(8, 10, 100, 16);
    iconCountLabel = new QLabel(counts);
    iconCountLabel->setGeometry(110, 10, 140, 16);
    (new QLabel("Images total:", counts))->setGeometry(8, 28, 100, 16);
    imageCountLabel = new QLabel(counts);
    imageCountLabel->setGeometry(110, 28, 140, 16);

    formatsBox = new QGroupBox(general);
    formatsBox->setGeometry(8, 88, 258, 172);
    formatLabels = MakeFormatLabels(formatsBox);
    sizeLabel = new QLabel(general);
    sizeLabel->setAlignment(Qt::AlignRight);
    sizeLabel->setGeometry(8, 246, 258, 18);

    auto* ok = new QPushButton("&OK", this);
    ok->setDefault(true);
    ok->setGeometry(108, 314, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void LibraryPropertiesDialog::SetLibrary(const IconList& list, const std::string& fileName) {
    fileNameLabel->setText(Trim(fileName).empty() ? QString(msg::kUntitled)
                                               : QFileInfo(QString::fromStdString(fileName)).fileName());
    iconCountLabel->setText(QString::fromStdString(FormatThousands(list.Count())));
    FillStatistics(list);
}

void LibraryPropertiesDialog::FillStatistics(const IconList& list) {
    const LibraryStatistics stats = ComputeLibraryStatistics(list);
    for (size_t i = 0; i < formatLabels.size(); ++i) {
        const bool shown = i < stats.Formats.size();
        formatLabels[i]->setText(shown ? QString::fromStdString(DescribeImageFormat(stats.Formats[i])) : QString());
        formatLabels[i]->setVisible(shown);
    }
    formatsBox->setTitle(QString("Image formats (%1)").arg(stats.Formats.size()));
    sizeLabel->setText(QString("Icon size: %1 bytes").arg(QString::fromStdString(FormatThousands(stats.Size))));
    imageCountLabel->setText(QString::fromStdString(FormatThousands(stats.Images)));
}

void ShowLibraryProperties(const IconList& list, const std::string& fileName, QWidget* parent) {
    LibraryPropertiesDialog dialog(parent);
    dialog.SetLibrary(list, fileName);
    dialog.exec();
}

}  // namespace tavrin
