/*
 * Builds a two-tab dialog for one Icon. The General tab shows a 32x32 picture, the name, the list
 * of page formats and the byte size. The Formats tab shows a combo of pages, a preview of the
 * chosen page and a button that deletes it. SetIcon fills every widget from the icon and comes
 * first, because the methods that read the icon dereference ShownIcon. Deleting a page changes the
 * Icon in place and then refills the whole dialog through SetIcon. ShowIconProperties runs the
 * dialog modally on the requested tab.
 */
#include "IconPropertiesDialog.h"

#include "IconPicture.h"
#include "LibraryPropertiesDialog.h"
#include "DialogSizing.h"

#include "model/ImageFormat.h"
#include "model/LibraryStatistics.h"
#include "model/Icon.h"
#include "platform/ErrorAdapter.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

// Widgets are created without a parent and handed to tabs and layouts, which make them children of
// the dialog. General is added first, at index 0, and Formats second, at index 1;
// ShowIconProperties relies on these indexes.
IconPropertiesDialog::IconPropertiesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Icon Properties"));
    pageTabs = new QTabWidget;

    auto* general = new QWidget;
    pageTabs->addTab(general, tr("General"));
    iconImage = new QLabel;
    iconImage->setMinimumSize(32, 32);
    iconImage->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    iconImage->setAccessibleName(tr("Icon picture"));
    nameLabel = new QLabel;
    nameLabel->setWordWrap(true);
    // A long name wraps within the width the formats give the dialog.
    nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    formatsBox = new QGroupBox;
    formatList = MakeFormatList(formatsBox);
    sizeLabel = new QLabel;
    sizeLabel->setAlignment(Qt::AlignRight);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(iconImage, 0, Qt::AlignTop);
    nameRow->addWidget(nameLabel, 1);
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addLayout(nameRow);
    generalLayout->addWidget(formatsBox, 1);
    generalLayout->addWidget(sizeLabel);

    auto* formats = new QWidget;
    pageTabs->addTab(formats, tr("Formats"));
    formatCombo = new QComboBox;
    formatCombo->setAccessibleName(tr("Image format"));
    // The action belongs to the dialog, and the tool button shows it through setDefaultAction, so
    // enabling or disabling the action in UpdateDeletePageAction also enables or disables the
    // button.
    deletePageAction = new QAction(this);
    deletePageAction->setToolTip(tr("Delete image format"));
    deletePageAction->setIcon(QIcon::fromTheme("edit-delete", style()->standardIcon(QStyle::SP_TrashIcon)));
    deleteFormatButton = new QToolButton;
    deleteFormatButton->setAutoRaise(true);
    deleteFormatButton->setDefaultAction(deletePageAction);
    deleteFormatButton->setAccessibleName(deletePageAction->toolTip());
    formatImage = new QLabel;
    // The place keeps the largest picture's room whichever page is chosen.
    formatImage->setMinimumSize(kPictureSide, kPictureSide);
    formatImage->setAccessibleName(tr("Picture of the chosen format"));
    formatImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* chooseRow = new QHBoxLayout;
    chooseRow->addWidget(formatCombo, 1);
    chooseRow->addWidget(deleteFormatButton);
    auto* formatsLayout = new QVBoxLayout(formats);
    formatsLayout->addLayout(chooseRow);
    formatsLayout->addWidget(formatImage, 0, Qt::AlignLeft | Qt::AlignTop);
    formatsLayout->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageTabs);
    AddOkButton(this, layout);
    // activated fires only when the user picks an entry, not on setCurrentIndex, so FillFormats
    // calls ShowChosenPage itself after it selects the first page.
    connect(formatCombo, &QComboBox::activated, this, [this] { ShowChosenPage(); });
    connect(deletePageAction, &QAction::triggered, this, [this] { DeleteChosenPage(); });
}

void IconPropertiesDialog::SetIcon(Icon* icon) {
    ShownIcon = icon;
    // With stretch set, the page nearest to 32x32 fills the whole 32x32 picture.
    iconImage->setPixmap(IconPicture(*ShownIcon, QSize(32, 32), true, 32, 32));
    nameLabel->setText(QString::fromStdString(ShownIcon->Name()));
    FillFormats();
    sizeLabel->setText(
        tr("Icon size: %1 bytes").arg(QString::fromStdString(FormatThousands(IconByteSize(*ShownIcon)))));
    UpdateDeletePageAction();
}

void IconPropertiesDialog::FillFormats() {
    formatCombo->clear();
    formatsBox->setTitle(tr("Image formats (%1)").arg(ShownIcon->PageCount()));
    QStringList formats;
    // Each entry stores its page index i as item data. ShowChosenPage and DeleteChosenPage read
    // the page index from currentData rather than from the entry's position.
    for (int i = 0; i < ShownIcon->PageCount(); ++i) {
        formats << QString::fromStdString(DescribeImageFormat(PageImageFormat(*ShownIcon, i)));
        formatCombo->addItem(formats.back(), i);
    }
    ShowFormats(formatList, formats);
    // Selects the first page, or nothing (-1) when the icon has no pages.
    formatCombo->setCurrentIndex(formatCombo->count() > 0 ? 0 : -1);
    ShowChosenPage();
}

void IconPropertiesDialog::ShowChosenPage() {
    formatImage->clear();
    // Leaves the preview empty when there are no pages or none is chosen.
    if (formatCombo->count() == 0 || formatCombo->currentIndex() < 0) return;
    const int pageIndex = formatCombo->currentData().toInt();
    // A page the size rule refuses gets no picture, only the reason.
    std::string refused;
    // When RequireUsablePage throws, CaptureFailure returns false and puts the message in refused,
    // and that text replaces the picture.
    if (!CaptureFailure(refused, [&] { ShownIcon->RequireUsablePage(static_cast<uint16_t>(pageIndex)); })) {
        formatImage->setText(QString::fromStdString(refused));
        return;
    }
    const ImageFormat format = PageImageFormat(*ShownIcon, pageIndex);
    const QSize page(format.Width, format.Height);
    // The preview fits inside a box of kPictureSide by kPictureSide. When ShrinkToFit returns the
    // page size unchanged, the decoded pixmap is shown as it is. Otherwise it is scaled smoothly
    // into shown, keeping its aspect ratio.
    const QSize shown = ShrinkToFit(page, QSize(kPictureSide, kPictureSide));
    // A page with zero width or height shows nothing.
    if (shown.isEmpty()) return;
    const QPixmap picture = PagePixmap(*ShownIcon, pageIndex);
    formatImage->setPixmap(shown == page ? picture
                                         : picture.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void IconPropertiesDialog::DeleteChosenPage() {
    // An icon always keeps at least one page; this is the same limit of two pages that
    // UpdateDeletePageAction uses.
    if (ShownIcon->PageCount() < 2 || formatCombo->currentIndex() < 0) return;
    ShownIcon->DeletePage(formatCombo->currentData().toInt());
    // Refilling through SetIcon updates the picture, format list, combo, byte size and delete
    // action, and the combo goes back to the first page.
    SetIcon(ShownIcon);
}

void IconPropertiesDialog::UpdateDeletePageAction() {
    // Disabled while no icon is set or the icon has only one page.
    deletePageAction->setEnabled(ShownIcon && ShownIcon->PageCount() >= 2);
}

void ShowIconProperties(Icon& icon, IconPropertiesPage page, QWidget* parent) {
    IconPropertiesDialog dialog(parent);
    dialog.SetIcon(&icon);
    // Index 1 is the Formats tab, as the constructor adds it.
    dialog.pageTabs->setCurrentIndex(page == IconPropertiesPage::Formats ? 1 : 0);
    // Runs modally. Deleted pages have already been removed from the Icon itself by the time exec
    // returns.
    dialog.exec();
}

}  // namespace tavrin
