/*
 * Holds the pieces both property dialogs share, plus the library properties dialog itself.
 * MakeFormatList puts a borderless list into a group box, where entries flow down a column and
 * wrap into new columns. ShowFormats refills that list, then sets its grid cell and minimum size
 * from the widest entry, so the dialog grows to show whole columns. AddOkButton adds a centred
 * default OK button. LibraryPropertiesDialog fills its file name, counts, format list and byte
 * size from one ComputeLibraryStatistics result.
 */
#include "LibraryPropertiesDialog.h"

#include "DialogSizing.h"

#include "model/LibraryStatistics.h"
#include "model/IconList.h"

#include "platform/Messages.h"
#include "platform/AsciiText.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

QListWidget* MakeFormatList(QGroupBox* box) {
    auto* list = new QListWidget(box);
    // Top-to-bottom flow with wrapping fills one column and then starts the next; Adjust lays the
    // entries out again whenever the list is resized.
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    // Entries are never shortened with an ellipsis; the grid width set in ShowFormats leaves room
    // for the widest one.
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // columns wrap, never rows
    // It reads like text on the box: no frame, no background, no selection.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFrameShape(QFrame::NoFrame);
    list->viewport()->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(list);
    // Sizing an empty list here gives the box one row's height before any formats arrive.
    ShowFormats(list, {});
    return list;
}

void ShowFormats(QListWidget* list, const QStringList& formats) {
    list->clear();
    list->addItems(formats);
    // Every column is as wide as the widest entry in the list's font, with
    // a gap; the dialog grows to show the columns whole.
    const QFontMetrics metrics = list->fontMetrics();
    // Clamped at 0 so that an empty list still gives a non-negative width.
    const int widest = std::max(list->sizeHintForColumn(0), 0);
    // With no items, the font's line height stands in for the row height.
    const int height = list->count() > 0 ? list->sizeHintForRow(0) : metrics.height();
    // For example, a widest entry of 120 px with an average character width of 7 px gives cells
    // 134 px wide.
    const QSize cell(widest + 2 * metrics.averageCharWidth(), height);
    list->setGridSize(cell);
    // Only columns beyond those shown scroll.
    list->setHorizontalScrollBarPolicy(FormatsScroll(list->count()) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int scrollBarExtent = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // The scroll bar's extent is passed in so that the minimum size can keep room for it.
    list->setMinimumSize(FormatListMinimumSize(list->count(), cell, list->frameWidth(), scrollBarExtent));
}

QPushButton* AddOkButton(QDialog* dialog, QVBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->setCenterButtons(true);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // The text is set explicitly to give the button its & mnemonic, translated in the
    // LibraryPropertiesDialog context.
    ok->setText(LibraryPropertiesDialog::tr("&OK"));
    // As the default button, OK is triggered by Enter.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(buttons);
    return ok;
}

LibraryPropertiesDialog::LibraryPropertiesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("File Properties"));
    auto* pages = new QTabWidget;
    // The object name lets the tab widget be found by name, since no field keeps it.
    pages->setObjectName("pageTabs");
    auto* general = new QWidget;
    pages->addTab(general, tr("General"));

    fileNameLabel = new QLabel;
    auto* counts = new QGroupBox;
    auto* countsLayout = new QGridLayout(counts);
    iconCountLabel = new QLabel;
    imageCountLabel = new QLabel;
    countsLayout->addWidget(new QLabel(tr("Icons total: ")), 0, 0);
    countsLayout->addWidget(iconCountLabel, 0, 1);
    countsLayout->addWidget(new QLabel(tr("Images total:")), 1, 0);
    countsLayout->addWidget(imageCountLabel, 1, 1);
    // Only the value column stretches, so each count sits right after its caption.
    countsLayout->setColumnStretch(1, 1);

    formatsBox = new QGroupBox;
    formatList = MakeFormatList(formatsBox);
    sizeLabel = new QLabel;
    sizeLabel->setAlignment(Qt::AlignRight);

    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(fileNameLabel);
    generalLayout->addWidget(counts);
    generalLayout->addWidget(formatsBox, 1);
    generalLayout->addWidget(sizeLabel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    AddOkButton(this, layout);
}

void LibraryPropertiesDialog::SetLibrary(const IconList& list, const std::string& fileName) {
    // A name that is empty after Trim shows as untitled; otherwise only the last part of the path
    // is shown.
    fileNameLabel->setText(Trim(fileName).empty() ? QString(msg::kUntitled)
                                                  : QFileInfo(QString::fromStdString(fileName)).fileName());
    iconCountLabel->setText(QString::fromStdString(FormatThousands(list.Count())));
    FillStatistics(list);
}

void LibraryPropertiesDialog::FillStatistics(const IconList& list) {
    // The statistics are computed once, and every label below reads this single result.
    const LibraryStatistics stats = ComputeLibraryStatistics(list);
    QStringList formats;
    for (const ImageFormat& format : stats.Formats) formats << QString::fromStdString(DescribeImageFormat(format));
    ShowFormats(formatList, formats);
    // The title counts the entries listed, one for each format in stats.Formats.
    formatsBox->setTitle(tr("Image formats (%1)").arg(stats.Formats.size()));
    sizeLabel->setText(tr("Icon size: %1 bytes").arg(QString::fromStdString(FormatThousands(stats.Size))));
    imageCountLabel->setText(QString::fromStdString(FormatThousands(stats.Images)));
}

void ShowLibraryProperties(const IconList& list, const std::string& fileName, QWidget* parent) {
    LibraryPropertiesDialog dialog(parent);
    dialog.SetLibrary(list, fileName);
    dialog.exec();
}

}  // namespace tavrin
