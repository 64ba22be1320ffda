#include "AboutDialog.h"

#include "MakerInfo.h"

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
    noticeLabel->setText(QString("Made by %1. New versions: <a href=\"%2\">%2</a><br>Mail: <a href=\"mailto:%3\">%3</a>")
                          .arg(kMakerName, kMakerDownloadPage, kMakerMailbox));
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
