// Takes the README's screenshots on a running X server: the main window
// showing a module's icons, an icon's properties (both tabs), the Icon
// menu with the export formats, the grid used by keyboard and the folder
// picker of Tools > Search. `make screenshots` runs it on an Xvfb of its own:
//   tavrin-readme-screenshots MODULE OUTPUT_FOLDER [ICON_NUMBER]
// The program's translations are loaded for the user's language; with a
// German locale (LANGUAGE=de) it takes the Options and Icon properties
// dialogs in German instead (options-de.png, icon-properties-de.png).
// The windows are grabbed from the screen, so menus and dialogs appear as
// a user sees them.

#include "app/Document.h"
#include "app/FolderPickerDialog.h"
#include "app/IconPropertiesDialog.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/Settings.h"
#include "app/Translations.h"
#include "view/IconGridModel.h"
#include "view/IconGridView.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLocale>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>

#include <cstdio>
#include <string>

namespace {

using tavrin::FolderPickerDialog;
using tavrin::IconPropertiesDialog;
using tavrin::MainWindow;

// Lets the windows paint (and the X server catch up) before a grab.
void Settle(int milliseconds = 400) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Save(const QRect& area, const QString& file) {
    const QPixmap shot =
        QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (shot.isNull() || !shot.save(file, "PNG")) {
        std::fprintf(stderr, "%s: could not be written\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

QRect FrameOf(const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

void PressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &press);
}

// The grid by keyboard in the desktop view: Shift+Right lands on the
// selected icon and again selects the next one too, Ctrl+Down moves the focus frame on
// alone, and the cut caption of the icon with the focus shows its whole
// name in a tooltip.
bool ShootKeyboardGrid(MainWindow& window, const QString& file) {
    window.Commands().desktopModeAction->trigger();
    tavrin::IconGridView& grid = *window.Grid();
    grid.activateWindow();
    grid.setFocus();
    PressKey(grid, Qt::Key_Right, Qt::ShiftModifier);
    PressKey(grid, Qt::Key_Right, Qt::ShiftModifier);
    PressKey(grid, Qt::Key_Down, Qt::ControlModifier);
    // Activating the window hides tooltips: let it settle first.
    Settle();
    const int current = grid.CurrentSelected();
    if (const auto corner = grid.GetItemPos(current)) {
        const QSize cell = window.Doc().View().GetCellSize(current);
        const QPoint caption = *corner + QPoint(cell.width() / 2, cell.height() - 11);
        const QString tip = grid.CaptionTipAt(caption);
        if (!tip.isEmpty()) QToolTip::showText(grid.mapToGlobal(caption + QPoint(0, 16)), tip, &grid);
    }
    Settle(300);
    return Save(FrameOf(window), file);
}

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
        dialog->ShowChosenPage();
        Settle();
        ok = Save(FrameOf(*dialog), folder + "/icon-properties-formats.png") && ok;
        dialog->reject();
    });
}

// Grabs whichever dialog is up, then closes it.
void ShootDialogWhenShown(const QString& file, bool& ok) {
    QTimer::singleShot(300, [file, &ok] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) {
            ok = false;
            return;
        }
        Settle();
        ok = Save(FrameOf(*dialog), file) && ok;
        dialog->close();
    });
}

bool GermanLocale() {
    const QStringList languages = QLocale::system().uiLanguages();
    return !languages.isEmpty() && languages.first().startsWith("de");
}

// Grabs the folder picker once it is up, then cancels it.
void ShootFolderPickerWhenShown(const QString& file, bool& ok) {
    QTimer::singleShot(300, [file, &ok] {
        auto* picker = qobject_cast<FolderPickerDialog*>(QApplication::activeModalWidget());
        if (picker == nullptr) {
            ok = false;
            return;
        }
        Settle();
        ok = Save(FrameOf(*picker), file) && ok;
        picker->reject();
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tavrin::LoadTranslations(app);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s MODULE OUTPUT_FOLDER [ICON_NUMBER]\n", argv[0]);
        return 2;
    }
    const std::string module = argv[1];
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const int selected = argc > 3 ? std::max(1, std::atoi(argv[3])) - 1 : 0;

    QTemporaryDir scratch;
    tavrin::Settings config(scratch.filePath("tavrin.ini").toStdString());
    // The folder picker starts in the folder above the module's.
    const QString moduleFolder = QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath();
    config.SetString("Recent", "FolderName", QFile::encodeName(QFileInfo(moduleFolder).absolutePath()).toStdString());
    MainWindow window(config, "");
    window.Start({});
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

    if (GermanLocale()) {
        bool ok = true;
        ShootDialogWhenShown(folder + "/options-de.png", ok);
        window.Commands().optionsAction->trigger();
        ShootDialogWhenShown(folder + "/icon-properties-de.png", ok);
        window.Commands().iconPropertiesAction->trigger();
        return ok ? 0 : 1;
    }

    bool ok = Save(FrameOf(window), folder + "/main-window.png");

    ShootPropertiesWhenShown(folder, ok);
    window.Commands().iconPropertiesAction->trigger();

    QMenu* iconMenu = MenuTitled(window, "Icon");
    if (iconMenu == nullptr) {
        std::fprintf(stderr, "no Icon menu\n");
        return 1;
    }
    window.menuBar()->setActiveAction(iconMenu->menuAction());
    Settle();
    ok = Save(FrameOf(window).united(iconMenu->geometry()), folder + "/export-formats.png") && ok;
    iconMenu->close();
    Settle();
    ok = ShootKeyboardGrid(window, folder + "/grid-keyboard.png") && ok;
    ShootFolderPickerWhenShown(folder + "/folder-picker.png", ok);
    window.Commands().searchAction->trigger();
    return ok ? 0 : 1;
}
