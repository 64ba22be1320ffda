// Takes the README's screenshots on a running X server: the main window
// showing a module's icons, an icon's properties (both tabs) and the Icon
// menu with the export formats. `make screenshots` runs it on an Xvfb of
// its own:
//   tavrin-readme-screenshots MODULE OUTPUT_FOLDER [ICON_NUMBER]
// The windows are grabbed from the screen, so menus and dialogs appear as
// a user sees them.

#include "app/Document.h"
#include "app/IconPropertiesDialog.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/Settings.h"
#include "view/IconGridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

using tavrin::IconPropertiesDialog;
using tavrin::MainWindow;

// Lets the windows paint (and the X server catch up) before a grab.
void Settle(int milliseconds = 400) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Save(const QRect& area, const QString& file) {
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (shot.isNull() || !shot.save(file, "PNG")) {
        std::fprintf(stderr, "%s: could not be written\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

QRect FrameOf(const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

QMenu* MenuTitled(MainWindow& window, const QString& title) {
    for (QAction* action : window.menuBar()->actions())
        if (action->menu() != nullptr && action->text().remove('&') == title) return action->menu();
    return nullptr;
}

// Grabs the properties dialog once it is up: the General tab, then the
// Formats tab on its 256 x 256 page (or its last); then closes it.
void ShootPropertiesWhenShown(const QString& folder, bool& ok) {
    QTimer::singleShot(300, [folder, &ok] {
        auto* dialog = qobject_cast<IconPropertiesDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ok = false;
            return;
        }
        Settle();
        ok = Save(FrameOf(*dialog), folder + "/icon-properties.png") && ok;
        dialog->pageTabs->setCurrentIndex(1);
        const int large = dialog->formatCombo->findText("256x256", Qt::MatchStartsWith);
        dialog->formatCombo->setCurrentIndex(large >= 0 ? large : dialog->formatCombo->count() - 1);
        dialog->FormatComboCloseUp();
        Settle();
        ok = Save(FrameOf(*dialog), folder + "/icon-properties-formats.png") && ok;
        dialog->reject();
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s MODULE OUTPUT_FOLDER [ICON_NUMBER]\n", argv[0]);
        return 2;
    }
    const std::string module = argv[1];
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const int selected = argc > 3 ? std::max(1, std::atoi(argv[3])) - 1 : 0;

    QTemporaryDir scratch;
    tavrin::Settings config(scratch.filePath("tavrin.ini").toStdString());
    MainWindow window(config, "");
    window.FormCreate({});
    window.setGeometry(40, 40, 900, 640);
    window.show();
    if (!window.Doc().Open(module)) {
        std::fprintf(stderr, "%s: could not be opened\n", module.c_str());
        return 1;
    }
    if (selected >= window.Doc().Icons().Count()) {
        std::fprintf(stderr, "%s has no icon %d\n", module.c_str(), selected + 1);
        return 1;
    }
    window.Doc().View().SetSelected(selected, true);
    window.ShowChanges(false, false);
    window.ShowSelectionInfo();
    window.UpdateActions();
    Settle(800);

    bool ok = Save(FrameOf(window), folder + "/main-window.png");

    ShootPropertiesWhenShown(folder, ok);
    window.Commands().atIcon_Properties->trigger();

    QMenu* iconMenu = MenuTitled(window, "Icon");
    if (iconMenu == nullptr) {
        std::fprintf(stderr, "no Icon menu\n");
        return 1;
    }
    window.menuBar()->setActiveAction(iconMenu->menuAction());
    Settle();
    ok = Save(FrameOf(window).united(iconMenu->geometry()), folder + "/export-formats.png") && ok;
    iconMenu->close();
    return ok ? 0 : 1;
}
