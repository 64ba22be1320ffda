// The program: the configuration, then the main window; the configuration
// is written when it goes, after the window has closed.

#include "fMain.h"
#include "uConf.h"

#include "plugins/fCapture.h"
#include "plugins/fPlugInAbout.h"
#include "plugins/fPlugInOpt.h"

#include <QApplication>
#include <QFile>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tavrin");
    InstallPlugInAboutDialog();     // built-in importers and exporters show their about box
    InstallPlugInOptionsDialogs();  // exporters with options show their dialogs
    InstallScreenCaptureDialog();   // the screen-capture importer shows its dialog
    TConfig config;
    int result = 0;
    {
        TfrmMain window(config, QFile::encodeName(QApplication::applicationDirPath()).toStdString());
        window.FormCreate(QApplication::arguments().mid(1));
        window.show();
        result = QApplication::exec();
    }
    return result;
}
