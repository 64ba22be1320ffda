// The program: the configuration, then the main window; the configuration
// is written when it goes, after the window has closed.

#include "MainWindow.h"
#include "Settings.h"

#include "plugins/ui/PluginDialogs.h"

#include <QApplication>
#include <QFile>

using namespace tavrin;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tavrin");
    PluginDialogs pluginDialogs;  // the about, capture and options dialogs importers and exporters open
    Settings config;
    int result = 0;
    {
        MainWindow window(config, QFile::encodeName(QApplication::applicationDirPath()).toStdString(), &pluginDialogs);
        window.FormCreate(QApplication::arguments().mid(1));
        window.show();
        result = QApplication::exec();
    }
    return result;
}
