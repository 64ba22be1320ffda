#include "fAbout.h"

#include "MakerInfo.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About Tavrin");

    imgProgram = new QLabel(this);
    QIcon icon = QApplication::windowIcon();
    // When the application has no window icon, the style's desktop icon stands in for it.
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_DesktopIcon);
    imgProgram->setPixmap(icon.pixmap(32, 32));
    imgProgram->setFixedSize(32, 32);

    lbProgram = new QLabel(kProgramTitle, this);
    QFont bold = lbProgram->font();
    bold.setBold(true);
    lbProgram->setFont(bold);
    lbVersion = new QLabel("Windows icon library manager", this);
    lbCopyright = new QLabel(QString("%1\n%2").arg(kCopyrightLine, kLicenceLine), this);
    lbCopyright->setWordWrap(true);
    lbNotice = new QLabel(this);
    lbNotice->setText(QString("Made by %1. New versions: <a href=\"%2\">%2</a><br>Mail: <a href=\"mailto:%3\">%3</a>")
                          .arg(kMakerName, kMakerDownloadPage, kMakerMailbox));
    lbNotice->setTextFormat(Qt::RichText);
    // The links in the rich text open in the system's browser or mail program.
    lbNotice->setOpenExternalLinks(true);
    lbNotice->setWordWrap(true);

    btnOK = new QPushButton("&OK", this);
    btnOK->setDefault(true);  // Escape closes the dialog as well
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // The icon spans the name and description rows.
    layout->addWidget(imgProgram, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(lbProgram, 0, 1);
    layout->addWidget(lbVersion, 1, 1);
    layout->addWidget(lbCopyright, 2, 1);
    layout->addWidget(lbNotice, 3, 1);
    layout->addWidget(btnOK, 4, 0, 1, 2, Qt::AlignCenter);
    setFixedWidth(340);
}

void ShowAbout(QWidget* parent) {
    // The dialog lives on the stack and is destroyed when exec returns.
    TfrmAbout dialog(parent);
    dialog.exec();
}
