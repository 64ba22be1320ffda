#include "AboutDialog.h"

#include "MakerInfo.h"

#include "platform/Messages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace tavrin {

namespace {

// About as many characters as a wrapped line of the notice holds.
constexpr int kWrapColumns = 45;

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About Tavrin"));

    programImage = new QLabel(this);
    QIcon icon = QApplication::windowIcon();
    // An application without a window icon gets the style's desktop icon, so the image label is
    // never blank.
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_DesktopIcon);
    programImage->setPixmap(icon.pixmap(32, 32));
    programImage->setAccessibleName(tr("Program icon"));

    programLabel = new QLabel(kProgramTitle, this);
    QFont bold = programLabel->font();
    bold.setBold(true);
    programLabel->setFont(bold);
    versionLabel = new QLabel(tr("Windows icon library manager"), this);
    copyrightLabel = new QLabel(QString("%1\n%2").arg(kCopyrightLine, tr(kLicenceLine)), this);
    copyrightLabel->setWordWrap(true);
    noticeLabel = new QLabel(this);
    // The address is HTML-escaped because the notice is rich text. An empty address chooses the
    // wording without a link.
    const QString address = QString(kProjectAddress).toHtmlEscaped();
    noticeLabel->setText(
        address.isEmpty()
            ? tr("Made by %1. %2").arg(kMakerName, QString(msg::kNoProjectAddress).toHtmlEscaped())
            : tr("Made by %1. New versions and the author: <a href=\"%2\">%2</a>").arg(kMakerName, address));
    noticeLabel->setTextFormat(Qt::RichText);
    // With external links open, a click hands the address to the desktop's browser instead of
    // needing a linkActivated handler.
    noticeLabel->setOpenExternalLinks(true);
    noticeLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);  // the link takes Tab and Enter too
    noticeLabel->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    okButton = buttons->button(QDialogButtonBox::Ok);
    okButton->setText(tr("&OK"));
    okButton->setDefault(true);  // Escape closes the dialog as well
    // OK emits the box's accepted signal, and connecting it to accept is what ends exec().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // The icon spans rows 0 and 1, beside the title and the description, and keeps to the top of
    // that span.
    layout->addWidget(programImage, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(programLabel, 0, 1);
    layout->addWidget(versionLabel, 1, 1);
    layout->addWidget(copyrightLabel, 2, 1);
    layout->addWidget(noticeLabel, 3, 1);
    layout->addWidget(buttons, 4, 0, 1, 2);
    // The wrapped lines keep a width that grows with the font.
    layout->setColumnMinimumWidth(1, fontMetrics().averageCharWidth() * kWrapColumns);
    // A fixed size pins the dialog to its layout's size hint, so the person cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ShowAbout(QWidget* parent) {
    AboutDialog dialog(parent);
    // exec blocks until the dialog is accepted or closed. The dialog lives on the stack and goes
    // when ShowAbout returns.
    dialog.exec();
}

}  // namespace tavrin
