#include "AboutDialog.h"

#include "MakerInfo.h"

#include "platform/Messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace tavrin {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About Tavrin");

    programImage = new QLabel(this);
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_DesktopIcon);
    programImage->setPixmap(icon.pixmap(32, 32));
    programImage->setFixedSize(32, 32);

    programLabel = new QLabel(kProgramTitle, this);
    QFont bold = programLabel->font();
    bold.setBold(true);
    programLabel->setFont(bold);
    versionLabel = new QLabel("Windows icon library manager", this);
    copyrightLabel = new QLabel(QString("%1\n%2").arg(kCopyrightLine, kLicenceLine), this);
    copyrightLabel->setWordWrap(true);
    noticeLabel = new QLabel(this);
    const QString address = QString(kProjectAddress).toHtmlEscaped();
    noticeLabel->setText(
        address.isEmpty()
            ? tr("Made by %1. %2").arg(kMakerName, QString(msg::kNoProjectAddress).toHtmlEscaped())
            : tr("Made by %1. New versions and the author: <a href=\"%2\">%2</a>").arg(kMakerName, address));
    noticeLabel->setTextFormat(Qt::RichText);
    noticeLabel->setOpenExternalLinks(true);
    noticeLabel->setWordWrap(true);

    okButton = new QPushButton("&OK", this);
    okButton->setDefault(true);  // Escape closes the dialog as well
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(programImage, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(programLabel, 0, 1);
    layout->addWidget(versionLabel, 1, 1);
    layout->addWidget(copyrightLabel, 2, 1);
    layout->addWidget(noticeLabel, 3, 1);
    layout->addWidget(okButton, 4, 0, 1, 2, Qt::AlignCenter);
    setFixedWidth(340);
}

void ShowAbout(QWidget* parent) {
    AboutDialog dialog(parent);
    dialog.exec();
}

}  // namespace tavrin
