// The program: the configuration, then the main window; the configuration
// is written when it goes, after the window has closed.

#include "MainWindow.h"
#include "Settings.h"

#include "plugins/ui/ScreenCaptureDialog.h"
#include "plugins/ui/BuiltInAboutDialog.h"
#include "plugins/ui/SaveOptionsDialog.h"

#include <QApplication>
#include <QFile>

using namespace tavrin;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tavrin");
    InstallPluginAboutDialog();     // built-in importers and exporters show their about box
    InstallPluginOptionsDialogs();  // exporters with options show their dialogs
    InstallScreenCaptureDialog();   // the screen-capture importer shows its dialog
    Settings config;
    int result = 0;
    {
        MainWindow window(config, QFile::encodeName(QApplication::applicationDirPath()).toStdString());
        window.FormCreate(QApplication::arguments().mid(1));
        window.show();
        result = QApplication::exec();
    }
    return result;
}
