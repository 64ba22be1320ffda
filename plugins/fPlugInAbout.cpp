/*
 * Builds the shared about box: a fixed-size column holding a title, the kind name, a framed
 * picture drawn at run time, a text line and OK, centred on the primary screen's free area.
 * ShowPlugInAboutDialog fills in the kind name and runs the box modally, and
 * InstallPlugInAboutDialog registers that function.
 */
#include "fPlugInAbout.h"

#include "platform/StandardPalette.h"
#include "plugins/uPlugIn.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A form caption doubles '&' to show one; a plain label shows text as it is.
QString VisibleCaption(const std::string& caption) {
    // Only doubled ampersands change: "Load && Save" becomes "Load & Save", while a single '&'
    // stays as it is.
    return QString::fromStdString(caption).replace("&&", "&");
}

// A 32 x 32 picture in the 16 standard colours: a framed page with a plug.
QPixmap PlugInPicture() {
    QImage image(32, 32, QImage::Format_Indexed8);
    const QList<QRgb> table = palette::Standard16();
    image.setColorTable(table);
    image.fill(7);  // silver
    // QPainter cannot draw on an indexed image, so the painting happens in RGB32 and the result is
    // mapped back onto the same 16-entry table.
    QImage painted = image.convertToFormat(QImage::Format_RGB32);
    QPainter p(&painted);
    p.setPen(QColor(table[0]));
    p.setBrush(QColor(table[15]));
    // The page rectangle comes first, then the plug body and its two prongs reaching toward the
    // right edge.
    p.drawRect(5, 3, 18, 24);
    p.setBrush(QColor(table[4]));
    p.drawRect(17, 16, 10, 8);
    p.drawLine(27, 18, 30, 18);
    p.drawLine(27, 22, 30, 22);
    p.end();
    return QPixmap::fromImage(painted.convertToFormat(QImage::Format_Indexed8, table));
}

}  // namespace

TfrmPlugInAbout::TfrmPlugInAbout(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About...");
    setFixedSize(216, 178);

    auto* layout = new QVBoxLayout(this);
    Label2 = new QLabel("Icon I/O Plug-ins", this);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignCenter);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);

    lbPlugInName = new QLabel(this);
    lbPlugInName->setObjectName("lbPlugInName");
    lbPlugInName->setAlignment(Qt::AlignCenter);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(Panel1);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(32, 32);
    Image1->setPixmap(PlugInPicture());
    panelLayout->addWidget(Image1, 0, Qt::AlignCenter);

    Label1 = new QLabel("Built-in importers and exporters of Tavrin,\nmade by Orvane.", this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);

    btnOK = new QPushButton("&OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);  // Escape closes every QDialog: OK is the cancel button too
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    layout->addWidget(Label2);
    layout->addWidget(lbPlugInName);
    layout->addWidget(Panel1);
    layout->addWidget(Label1);
    layout->addWidget(btnOK, 0, Qt::AlignCenter);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // rect() is local, so subtracting its centre from the area's centre gives the top-left
        // corner that centres the dialog.
        move(area.center() - rect().center());
    }
}

void TfrmPlugInAbout::SetKind(int kind) { lbPlugInName->setText(VisibleCaption(PlugInKindCaption(kind))); }

void ShowPlugInAboutDialog(int kind) {
    TfrmPlugInAbout dialog;
    dialog.SetKind(kind);
    // Blocks until the box closes; the dialog lives on the stack and is destroyed on return.
    dialog.exec();
}

void InstallPlugInAboutDialog() { SetPlugInAboutPresenter(&ShowPlugInAboutDialog); }
