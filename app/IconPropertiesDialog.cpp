#include "IconPropertiesDialog.h"

#include "IconPicture.h"
#include "LibraryPropertiesDialog.h"

#include "model/ImageFormat.h"
#include "model/LibraryStatistics.h"
#include "model/Icon.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace tavrin {

IconPropertiesDialog::IconPropertiesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Icon Properties");
    setFixedSize(287, 310);
    pageTabs = new QTabWidget(this);
    pageTabs->setGeometry(6, 6, 275, 266);

    auto* general = new QWidget;
    pageTabs->addTab(general, "General");
    iconImage = new QLabel(general);
    iconImage->setGeometry(12, 12, 32, 32);
    nameLabel = new QLabel(general);
    nameLabel->setGeometry(56, 12, 209, 33);
    nameLabel->setWordWrap(true);
    formatsBox = new QGroupBox(general);
    formatsBox->setGeometry(8, 52, 258, 172);
    formatLabels = MakeFormatLabels(formatsBox);
    sizeLabel = new QLabel(general);
    sizeLabel->setAlignment(Qt::AlignRight);
    sizeLabel->setGeometry(8, 216, 258, 18);

    auto* formats = new QWidget;
    pageTabs->addTab(formats, "Formats");
    formatCombo = new QComboBox(formats);
    formatCombo->setGeometry(8, 8, 220, 23);
    atDeleteFormat = new QAction(this);
    atDeleteFormat->setToolTip("Delete image format");
    atDeleteFormat->setIcon(QIcon::fromTheme("edit-delete", style()->standardIcon(QStyle::SP_TrashIcon)));
    deleteFormatButton = new QToolButton(formats);
    deleteFormatButton->setAutoRaise(true);
    deleteFormatButton->setDefaultAction(atDeleteFormat);
    deleteFormatButton->setGeometry(236, 7, 25, 25);
    formatImage = new QLabel(formats);
    formatImage->setGeometry(8, 40, 241, 185);
    formatImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* ok = new QPushButton("&OK", this);
    ok->setDefault(true);
    ok->setGeometry(106, 280, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(formatCombo, &QComboBox::activated, this, [this] { FormatComboCloseUp(); });
    connect(atDeleteFormat, &QAction::triggered, this, [this] { atDeleteFormatExecute(); });
}

void IconPropertiesDialog::SetIcon(Icon* icon) {
    ShownIcon = icon;
    iconImage->setPixmap(IconPicture(*ShownIcon, QSize(32, 32), true, 32, 32));
    nameLabel->setText(QString::fromStdString(ShownIcon->Name()));
    FillFormats();
    sizeLabel->setText(QString("Icon size: %1 bytes").arg(QString::fromStdString(FormatThousands(IconByteSize(*ShownIcon)))));
    atDeleteFormatUpdate();
}

void IconPropertiesDialog::FillFormats() {
    formatCombo->clear();
    formatsBox->setTitle(QString("Image formats (%1)").arg(ShownIcon->PageCount()));
    for (int i = 0; i < 16; ++i) {
        QString text;
        if (i < ShownIcon->PageCount()) {
            text = QString::fromStdString(DescribeImageFormat(PageImageFormat(*ShownIcon, i)));
            formatCombo->addItem(text, i);
        }
        formatLabels[static_cast<size_t>(i)]->setText(text);
        formatLabels[static_cast<size_t>(i)]->setVisible(!text.isEmpty());
    }
    formatCombo->setCurrentIndex(formatCombo->count() > 0 ? 0 : -1);
    FormatComboCloseUp();
}

void IconPropertiesDialog::FormatComboCloseUp() {
    formatImage->clear();
    if (formatCombo->count() == 0 || formatCombo->currentIndex() < 0) return;
    const ImageFormat format = PageImageFormat(*ShownIcon, formatCombo->currentData().toInt());
    formatImage->setPixmap(IconPicture(*ShownIcon, formatImage->size(), false, format.Width, format.Height));
}

void IconPropertiesDialog::atDeleteFormatExecute() {
    if (ShownIcon->PageCount() < 2 || formatCombo->currentIndex() < 0) return;
    ShownIcon->DeletePage(formatCombo->currentData().toInt());
    SetIcon(ShownIcon);
}

void IconPropertiesDialog::atDeleteFormatUpdate() { atDeleteFormat->setEnabled(ShownIcon && ShownIcon->PageCount() >= 2); }

void ShowIconProperties(Icon& icon, int page, QWidget* parent) {
    IconPropertiesDialog dialog(parent);
    dialog.SetIcon(&icon);
    dialog.pageTabs->setCurrentIndex(page == 1 ? 1 : 0);
    dialog.exec();
}

}  // namespace tavrin
