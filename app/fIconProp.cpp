/*
 * Shows one icon in a two-tab dialog. The General tab holds its 32×32 picture, its name, one label
 * per page format and its byte size. The Formats tab picks one page from a combo box, previews it
 * at that page's own size and can delete it. SetIcon must run before the dialog is used; it fills
 * every widget and runs again after a deletion, so all labels follow the changed icon. Each combo
 * entry carries its page index as item data, which the preview and the deletion read back.
 */
#include "fIconProp.h"

#include "IconPicture.h"
#include "fLibProp.h"

#include "model/ImageFormat.h"
#include "model/LibraryStatistics.h"
#include "model/uIcon.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

TfrmIconProp::TfrmIconProp(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Icon Properties");
    setFixedSize(287, 310);
    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(6, 6, 275, 266);

    auto* general = new QWidget;
    PageControl1->addTab(general, "General");
    imgIcon = new QLabel(general);
    imgIcon->setGeometry(12, 12, 32, 32);
    lbName = new QLabel(general);
    lbName->setGeometry(56, 12, 209, 33);
    lbName->setWordWrap(true);
    groupbFormats = new QGroupBox(general);
    groupbFormats->setGeometry(8, 52, 258, 172);
    // The sixteen labels start hidden; FillFormats shows only those that belong to existing pages.
    lbFormat = MakeFormatLabels(groupbFormats);
    lbSize = new QLabel(general);
    lbSize->setAlignment(Qt::AlignRight);
    lbSize->setGeometry(8, 216, 258, 18);

    auto* formats = new QWidget;
    PageControl1->addTab(formats, "Formats");
    combFormats = new QComboBox(formats);
    combFormats->setGeometry(8, 8, 220, 23);
    atDeleteFormat = new QAction(this);
    atDeleteFormat->setToolTip("Delete image format");
    atDeleteFormat->setIcon(QIcon::fromTheme("edit-delete", style()->standardIcon(QStyle::SP_TrashIcon)));
    SpeedButton1 = new QToolButton(formats);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setDefaultAction(atDeleteFormat);
    SpeedButton1->setGeometry(236, 7, 25, 25);
    imgFormat = new QLabel(formats);
    imgFormat->setGeometry(8, 40, 241, 185);
    imgFormat->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* ok = new QPushButton("&OK", this);
    ok->setDefault(true);
    ok->setGeometry(106, 280, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // activated fires only on a user's choice, not on setCurrentIndex, so FillFormats calls
    // combFormatsCloseUp itself.
    connect(combFormats, &QComboBox::activated, this, [this] { combFormatsCloseUp(); });
    connect(atDeleteFormat, &QAction::triggered, this, [this] { atDeleteFormatExecute(); });
}

// icon is dereferenced at once, so it must not be null; the dialog keeps the pointer but does not
// own the icon.
void TfrmIconProp::SetIcon(TKxIcon* icon) {
    Icon = icon;
    imgIcon->setPixmap(IconPicture(*Icon, QSize(32, 32), true, 32, 32));
    lbName->setText(QString::fromStdString(Icon->Name()));
    FillFormats();
    lbSize->setText(QString("Icon size: %1 bytes").arg(QString::fromStdString(FormatThousands(IconByteSize(*Icon)))));
    atDeleteFormatUpdate();
}

void TfrmIconProp::FillFormats() {
    combFormats->clear();
    groupbFormats->setTitle(QString("Image formats (%1)").arg(Icon->PageCount()));
    // Only sixteen labels exist, so pages past the sixteenth get neither a label nor a combo
    // entry. For example, with 3 pages, labels 0 to 2 show their formats and labels 3 to 15 get
    // empty text and are hidden.
    for (int i = 0; i < 16; ++i) {
        QString text;
        if (i < Icon->PageCount()) {
            text = QString::fromStdString(DescribeImageFormat(PageImageFormat(*Icon, i)));
            combFormats->addItem(text, i);
        }
        lbFormat[static_cast<size_t>(i)]->setText(text);
        lbFormat[static_cast<size_t>(i)]->setVisible(!text.isEmpty());
    }
    // Selects the first page, or nothing when the icon has no pages.
    combFormats->setCurrentIndex(combFormats->count() > 0 ? 0 : -1);
    combFormatsCloseUp();
}

void TfrmIconProp::combFormatsCloseUp() {
    imgFormat->clear();
    if (combFormats->count() == 0 || combFormats->currentIndex() < 0) return;
    // Reads the page index stored as the entry's data.
    const TImageFormat format = PageImageFormat(*Icon, combFormats->currentData().toInt());
    // Draws the page at its own width and height inside the preview label's area.
    imgFormat->setPixmap(IconPicture(*Icon, imgFormat->size(), false, format.Width, format.Height));
}

void TfrmIconProp::atDeleteFormatExecute() {
    // The last page is never deleted, and nothing happens without a selection.
    if (Icon->PageCount() < 2 || combFormats->currentIndex() < 0) return;
    Icon->DeletePage(combFormats->currentData().toInt());
    // Refills every widget and the delete button's state; the selection returns to the first page.
    SetIcon(Icon);
}

// Enabled only with at least two pages, the same rule the deletion itself checks.
void TfrmIconProp::atDeleteFormatUpdate() { atDeleteFormat->setEnabled(Icon && Icon->PageCount() >= 2); }

void ShowIconProperties(TKxIcon& icon, int page, QWidget* parent) {
    TfrmIconProp dialog(parent);
    dialog.SetIcon(&icon);
    // Any page number other than 1 opens the General tab.
    dialog.PageControl1->setCurrentIndex(page == 1 ? 1 : 0);
    dialog.exec();
}
