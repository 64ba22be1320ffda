// The program: the configuration, then the main window; the configuration
// is written when it goes, after the window has closed.

#include "Document.h"
#include "MainWindow.h"
#include "Settings.h"
#include "StartupReport.h"
#include "Translations.h"

#include "platform/LibraryWarnings.h"
#include "platform/ProgramFolders.h"
#include "plugins/ui/PluginDialogs.h"
#include "view/IconGridView.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

#include <cstdio>
#include <memory>

using namespace tavrin;

namespace {

void WriteReportLine(std::string_view what) {
    std::fprintf(stderr, "%s\n", StartupReport::LineNow(what).c_str());
    std::fflush(stderr);
}

// The start-up diagnostic (see StartupReport.h): the grid's first paint,
// which comes after the command line's files were opened, then the end of
// reading the library's pages, each reported on stderr; then the program
// ends. It leaves through exit(), which closes no window: quit() would
// close the main window, which asks to save an untitled document.
void ReportStartupAndQuit(MainWindow& window) {
    auto firstPaint = std::make_shared<QMetaObject::Connection>();
    *firstPaint = QObject::connect(window.Grid(), &IconGridView::painted, &window, [firstPaint, &window] {
        QObject::disconnect(*firstPaint);
        WriteReportLine(StartupReport::kFirstPaint);
        if (window.Doc().HasStoredPages()) return;  // storedPagesRead follows
        WriteReportLine(StartupReport::kEveryPage);
        QCoreApplication::exit(0);
    });
    QObject::connect(&window, &MainWindow::storedPagesRead, &window, [] {
        WriteReportLine(StartupReport::kEveryPage);
        QCoreApplication::exit(0);
    });
}

}  // namespace

int main(int argc, char** argv) {
    // The program keeps no log: the warnings of Qt and the picture
    // libraries reach standard error only when TAVRIN_VERBOSE asks for them.
    RouteLibraryWarnings("tavrin", VerboseFromEnvironment());
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tavrin");
    // Desktops match the window to the installed desktop entry by this ID;
    // the installed icon theme has the program's icon under the same name.
    QApplication::setDesktopFileName(TAVRIN_APP_ID);
    QApplication::setWindowIcon(QIcon::fromTheme(TAVRIN_APP_ID));
    // The window speaks the user's language; tavrin-cli and the thumbnailer
    // load no translation, so what scripts read stays English.
    LoadTranslations(application);
    PluginDialogs pluginDialogs;  // the about, capture and options dialogs importers and exporters open
    Settings config;
    int result = 0;
    {
        const ProgramFolders folders =
            ProgramFolders::Of(QFile::encodeName(QApplication::applicationDirPath()).toStdString());
        MainWindow window(config, folders.Plugins, &pluginDialogs);
        window.Start(QApplication::arguments().mid(1));
        if (StartupReport::Requested()) ReportStartupAndQuit(window);
        window.show();
        result = QApplication::exec();
    }
    return result;
}
