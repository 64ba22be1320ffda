// The program: the configuration, then the main window; the configuration
// is written when it goes, after the window has closed.

#include "MainWindow.h"
#include "Settings.h"

#include "platform/ProgramFolders.h"
#include "plugins/ui/PluginDialogs.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

using namespace tavrin;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tavrin");
    // Desktops match the window to the installed desktop entry by this ID;
    // the installed icon theme has the program's icon under the same name.
    QApplication::setDesktopFileName(TAVRIN_APP_ID);
    QApplication::setWindowIcon(QIcon::fromTheme(TAVRIN_APP_ID));
    PluginDialogs pluginDialogs;  // the about, capture and options dialogs importers and exporters open
    Settings config;
    int result = 0;
    {
        const ProgramFolders folders =
            ProgramFolders::Of(QFile::encodeName(QApplication::applicationDirPath()).toStdString());
        MainWindow window(config, folders.Plugins, &pluginDialogs);
        window.FormCreate(QApplication::arguments().mid(1));
        window.show();
        result = QApplication::exec();
    }
    return result;
}
