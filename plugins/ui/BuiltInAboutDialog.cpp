/*
 * Builds a fixed-size about box: a bold title, a label naming the plug-in kind, a sunken frame
 * holding a drawn picture, a maker line and an OK button. SetKind fills the name label from
 * PluginKindCaption. ShowPluginAboutDialog creates the dialog on the stack, sets the kind and runs
 * it modally until OK or Escape closes it.
 */
#include "BuiltInAboutDialog.h"

#include "platform/StandardPalette.h"
#include "plugins/PluginKind.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A form caption doubles '&' to show one; a plain label shows text as it is.
QString VisibleCaption(const std::string& caption) { return QString::fromStdString(caption).replace("&&", "&"); }

// A 32 x 32 picture in the 16 standard colours: a framed page with a plug.
QPixmap PluginPicture() {
    // The image is filled through an 8-bit colour table so the background takes index 7 of the
    // standard palette. It is then converted to RGB32, because QPainter cannot draw on an indexed
    // image.
    QImage image(32, 32, QImage::Format_Indexed8);
    const QList<QRgb> table = palette::Standard16();
    image.setColorTable(table);
    image.fill(7);  // silver
    QImage painted = image.convertToFormat(QImage::Format_RGB32);
    QPainter p(&painted);
    p.setPen(QColor(table[0]));
    p.setBrush(QColor(table[15]));
    p.drawRect(5, 3, 18, 24);
    p.setBrush(QColor(table[4]));
    p.drawRect(17, 16, 10, 8);
    p.drawLine(27, 18, 30, 18);
    p.drawLine(27, 22, 30, 22);
    p.end();
    // The finished drawing is mapped back onto the same 16-colour table, so the returned picture
    // uses only the standard colours.
    return QPixmap::fromImage(painted.convertToFormat(QImage::Format_Indexed8, table));
}

}  // namespace

BuiltInAboutDialog::BuiltInAboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About..."));

    auto* layout = new QVBoxLayout(this);
    titleLabel = new QLabel(tr("Icon I/O Plug-ins"), this);
    titleLabel->setObjectName("titleLabel");
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);

    pluginNameLabel = new QLabel(this);
    pluginNameLabel->setObjectName("pluginNameLabel");
    pluginNameLabel->setAlignment(Qt::AlignCenter);

    pictureFrame = new QFrame(this);
    pictureFrame->setObjectName("pictureFrame");
    pictureFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(pictureFrame);
    pictureImage = new QLabel(pictureFrame);
    pictureImage->setObjectName("pictureImage");
    pictureImage->setAccessibleName(tr("Plug-in picture"));
    pictureImage->setPixmap(PluginPicture());
    panelLayout->addWidget(pictureImage, 0, Qt::AlignCenter);

    makerLabel = new QLabel(tr("Built-in importers and exporters of Tavrin,\nmade by Orvane."), this);
    makerLabel->setObjectName("makerLabel");
    makerLabel->setAlignment(Qt::AlignCenter);

    okButton = new QPushButton(tr("&OK"), this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);  // Escape closes every QDialog: OK is the cancel button too
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    layout->addWidget(titleLabel);
    layout->addWidget(pluginNameLabel);
    layout->addWidget(pictureFrame);
    layout->addWidget(makerLabel);
    layout->addWidget(okButton, 0, Qt::AlignCenter);
    // SetFixedSize makes the dialog take its layout's size hint and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Example: a caption "Icon &&Library" shows as "Icon &Library", because a plain label has no
// mnemonic to escape.
void BuiltInAboutDialog::SetKind(PluginKind kind) { pluginNameLabel->setText(VisibleCaption(PluginKindCaption(kind))); }

void ShowPluginAboutDialog(PluginKind kind) {
    BuiltInAboutDialog dialog;
    dialog.SetKind(kind);
    dialog.exec();
}

}  // namespace tavrin
