// The window in another language. German: the locale chooses it (the test
// runs with LANGUAGE=de), Qt's own buttons come with it, and every menu
// keeps its mnemonics apart. The pseudo-locale (every source text in
// brackets, 40 % longer) shows what was left untranslated or is cut: the
// main window, its menus and every dialog of the program and of the
// built-in plug-ins are opened under it.

#include "WindowTexts.h"

#include "app/AboutDialog.h"
#include "app/FileDialogs.h"
#include "app/FolderPickerDialog.h"
#include "app/IconPropertiesDialog.h"
#include "app/LibraryPropertiesDialog.h"
#include "app/MakerInfo.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/OptionsDialog.h"
#include "app/PutIntoProgramDialog.h"
#include "app/SearchDialog.h"
#include "app/Settings.h"
#include "app/Document.h"
#include "app/StatusPanels.h"
#include "app/Translations.h"

#include "formats/IconLibraryFile.h"
#include "formats/ProgramIcons.h"
#include "model/IconList.h"
#include "platform/Bitmap.h"
#include "platform/Messages.h"
#include "plugins/FormatRegistry.h"
#include "plugins/ui/PluginDialogs.h"

#include "support/IconBuilder.h"
#include "support/PageBuilder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDialog>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <map>

namespace tavrin {

using testpages::MakeIcon;
using testpages::Solid;
using windowtexts::IsPseudoTranslated;
using windowtexts::ShownText;

namespace {

// The main window without outside processes: nothing it starts leaves the test.
class QuietMainWindow : public MainWindow {
public:
    QuietMainWindow(Settings& config, PluginUserInterface* pluginUi) : MainWindow(config, "", pluginUi) {}

protected:
    void StartProcess(const QString&, const QStringList&) override {}
    void OpenUrl(const QUrl&) override {}
};

void UnloadTranslations() {
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) delete translator;
    msg::SetTranslateHook(nullptr);
}

// Runs open, which shows a modal dialog and returns once it is closed;
// inspect sees the dialog as it is shown, and then it is closed. False when
// no dialog showed.
bool InspectModal(const std::function<void()>& open, const std::function<void(QWidget&)>& inspect) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (!seen) {
            seen = true;
            inspect(*modal);
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    poll.start();
    open();
    return seen;
}

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    PluginDialogs pluginDialogs_;
    std::unique_ptr<Settings> config_;
    std::unique_ptr<QuietMainWindow> window_;
    QString library_;
    // The names the fixture gives files and icons: shown as they are.
    QStringList data_;

    std::unique_ptr<QuietMainWindow> OpenWindow() {
        auto window = std::make_unique<QuietMainWindow>(*config_, &pluginDialogs_);
        window->Start({library_});
        window->show();
        QTest::qWait(50);
        window->UpdateActions();
        return window;
    }

    // Texts of the main window that are not controls: the window's own
    // commands with their hints, the tool bar's title, the popup menu.
    std::vector<ShownText> CommandTexts(MainWindow& window) {
        std::vector<ShownText> texts = windowtexts::TextsOf(window);
        for (QAction* menu : window.menuBar()->actions()) {
            texts.push_back({menu->text(), "menu bar"});
            const std::vector<ShownText> entries = windowtexts::TextsOf(*menu->menu());
            texts.insert(texts.end(), entries.begin(), entries.end());
        }
        const std::vector<ShownText> popup = windowtexts::TextsOf(*window.Commands().gridPopupMenu);
        texts.insert(texts.end(), popup.begin(), popup.end());
        for (QAction* action : window.findChildren<QAction*>()) {
            if (!action->statusTip().isEmpty()) texts.push_back({action->statusTip(), "hint of " + action->text()});
            if (!action->toolTip().isEmpty()) texts.push_back({action->toolTip(), "tip of " + action->text()});
        }
        texts.push_back({window.Commands().mainToolBar->windowTitle(), "tool bar title"});
        texts.push_back({window.Commands().formatCombo->toolTip(), "format list tip"});
        return texts;
    }

    QStringList Untranslated(const std::vector<ShownText>& texts) const {
        QStringList untranslated;
        for (const ShownText& shown : texts)
            if (!qtFileDialogTexts_.contains(shown.text) && !IsPseudoTranslated(shown.text, data_) &&
                !IsNamesAndTranslatedLines(shown.text))
                untranslated << shown.where + ": " + shown.text;
        return untranslated;
    }

    // The program's name with its version and the copyright line are names,
    // the same in every language; a label may show them above translated lines.
    bool IsNamesAndTranslatedLines(const QString& text) const {
        const QStringList lines = text.split('\n');
        return std::all_of(lines.begin(), lines.end(), [this](const QString& line) {
            return line == kProgramTitle || line == kCopyrightLine || IsPseudoTranslated(line, data_);
        });
    }

    // The texts Qt's own file dialog shows, which Qt translates ("Look in:").
    static QStringList QtFileDialogTexts() {
        QStringList texts;
        for (const QFileDialog::FileMode mode : {QFileDialog::AnyFile, QFileDialog::Directory}) {
            QFileDialog dialog;
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setFileMode(mode);
            for (const ShownText& shown : windowtexts::TextsOf(dialog)) texts << shown.text;
        }
        return texts;
    }

    QStringList qtFileDialogTexts_;

    // The dialogs of the program and of the built-in plug-ins, each opened
    // the way the program opens it.
    std::map<QString, std::function<void()>> DialogOpeners() {
        QuietMainWindow& window = *window_;
        return {
            {"about", [&window] { ShowAbout(&window); }},
            {"options", [this, &window] { ShowOptions(*config_, &window); }},
            {"icon properties",
             [&window] { ShowIconProperties(window.Doc().Icons()[0], IconPropertiesPage::General, &window); }},
            {"icon formats",
             [&window] { ShowIconProperties(window.Doc().Icons()[0], IconPropertiesPage::Formats, &window); }},
            {"library properties",
             [this, &window] { ShowLibraryProperties(window.Doc().Icons(), library_.toStdString(), &window); }},
            {"folder picker",
             [this, &window] {
                 QString folder = dir_.path();
                 bool includeSub = false;
                 SelectFolder(folder, includeSub, &window);
             }},
            {"export folder picker",
             [this, &window] {
                 QString folder = dir_.path();
                 SelectExportFolder(folder, &window, [] {});
             }},
            {"put into program",
             [&window] {
                 ProgramIconGroup group;
                 group.target = IconGroupTarget{};
                 group.label =
                     std::string("1");  // assigning a literal trips GCC 12's -Wrestrict in the sanitizer build
                 group.pages = {Solid(32, 32, 4)};
                 ChooseIconGroup({group}, &window);
             }},
            {"search",
             [this, &window] {
                 FormatRegistry registry;
                 registry.Init("", "");
                 IconList found;
                 tavrin::SearchFolder(registry, found, dir_.path().toStdString(), true, &window);
             }},
            {"message", [&window] { window.ShowMessage(msg::kNoProjectAddress); }},
            {"question", [&window] { window.AskYesNoCancel(msg::DeleteQuestion(2)); }},
            {"save file", [&window] { window.ChooseSaveFile("Icon Library (*.ICL)|*.icl", "icl", "", [] {}); }},
            {"plug-in about", [this] { pluginDialogs_.ShowBuiltInAbout(PluginKind::Graphics); }},
            {"screen capture",
             [this] {
                 Bitmap bitmap;
                 pluginDialogs_.CaptureScreen(bitmap);
             }},
            {"jpeg options",
             [this] {
                 int quality = 75;
                 pluginDialogs_.EditJpegOptions(quality);
             }},
            {"pnm options",
             [this] {
                 int type = 0;
                 pluginDialogs_.EditPnmOptions(type);
             }},
            {"tiff options",
             [this] {
                 int compression = 0;
                 pluginDialogs_.EditTiffOptions(compression);
             }},
        };
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        config_ = std::make_unique<Settings>(dir_.filePath("tavrin.ini").toStdString());
        // Names of digits only, so that no word of the fixture reads as an
        // untranslated text.
        IconList list;
        list.Add(MakeIcon("42", {Solid(32, 32, 4), Solid(16, 16, 4)}));
        list.Add(MakeIcon("7", {Solid(32, 32, 8)}));
        library_ = dir_.filePath("1.icl");
        IconLibraryFile().SaveToFile(library_.toStdString(), list);
        data_ = {dir_.path(), "1.icl", "32x32", "16x16", "bpp"};
        qtFileDialogTexts_ = QtFileDialogTexts();
    }

    void germanFollowsTheLocale() {
        LoadTranslations(*qApp);
        QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString("Abbrechen"));
        // Fixed messages are translated where they are shown, composed ones
        // from their template.
        QCOMPARE(QString::fromStdString(msg::Translate(msg::kUntitled)), QString("Unbenannt"));
        QCOMPARE(QString::fromStdString(msg::SaveChangesQuestion("1.icl")),
                 QString("Die Symbolbibliothek [1.icl] wurde geändert. Möchten Sie die Änderungen speichern?"));

        const auto window = OpenWindow();
        QStringList titles;
        for (const QAction* menu : window->menuBar()->actions()) titles << menu->text();
        QCOMPARE(titles, (QStringList{"&Datei", "&Symbol", "E&xtras", "&Ansicht", "&Hilfe"}));
        QCOMPARE(window->Status().panels[1]->text(), QString("2 Symbole"));
        QCOMPARE(window->Commands().mainToolBar->windowTitle(), QString("Hauptwerkzeugleiste"));
        UnloadTranslations();
    }

    void germanMenusKeepTheirMnemonicsApart() {
        LoadTranslations(*qApp);
        const auto window = OpenWindow();
        QStringList repeated;
        for (QAction* entry : window->menuBar()->actions()) {
            for (const QString& letter : windowtexts::RepeatedMnemonics(*entry->menu()))
                repeated << entry->text() + " " + letter;
            for (QAction* inner : entry->menu()->actions())
                if (inner->menu() != nullptr)
                    for (const QString& letter : windowtexts::RepeatedMnemonics(*inner->menu()))
                        repeated << inner->text() + " " + letter;
        }
        QMenu bar;
        bar.addActions(window->menuBar()->actions());
        repeated << windowtexts::RepeatedMnemonics(bar);
        QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join("\n")));
        UnloadTranslations();
    }

    void pseudoLocaleReachesEveryTextOfTheMainWindow() {
        QVERIFY(LoadTranslationFile(*qApp, TAVRIN_PSEUDO_QM));
        InstallMessageTranslation();
        const auto window = OpenWindow();
        const QStringList untranslated = Untranslated(CommandTexts(*window));
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join("\n")));
        const QStringList cut = windowtexts::CutControls(*window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
        // The file dialogs are Qt's; the program gives their titles and filters.
        QVERIFY(InspectModal([&window] { window->ChooseOpenFiles(window->Doc().OpenFilter(), true, ""); },
                             [this](QWidget& shown) {
                                 auto& files = static_cast<QFileDialog&>(shown);
                                 std::vector<ShownText> texts{{files.windowTitle(), "title"}};
                                 for (const QString& filter : files.nameFilters()) {
                                     // The patterns in brackets are data.
                                     const QString name = filter.left(filter.lastIndexOf(" ("));
                                     texts.push_back({name, "filter"});
                                 }
                                 const QStringList missed = Untranslated(texts);
                                 QVERIFY2(missed.isEmpty(), qPrintable(missed.join("\n")));
                             }));
        UnloadTranslations();
    }

    void pseudoLocaleReachesEveryDialog_data() {
        QTest::addColumn<QString>("dialog");
        // The openers refer to a window; only their names are wanted here.
        window_ = OpenWindow();
        for (const auto& [name, open] : DialogOpeners()) QTest::newRow(qPrintable(name)) << name;
        window_.reset();
    }

    void pseudoLocaleReachesEveryDialog() {
        QFETCH(QString, dialog);
        QVERIFY(LoadTranslationFile(*qApp, TAVRIN_PSEUDO_QM));
        InstallMessageTranslation();
        window_ = OpenWindow();
        QStringList untranslated;
        QStringList cut;
        const bool shown = InspectModal(DialogOpeners().at(dialog), [&](QWidget& modal) {
            untranslated = Untranslated(windowtexts::TextsOf(modal));
            cut = windowtexts::CutControls(modal);
        });
        window_.reset();
        UnloadTranslations();
        QVERIFY(shown);
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join("\n")));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
    }
};

}  // namespace tavrin

// The locale asks for German before the application starts, as a user's
// LANGUAGE would.
int main(int argc, char** argv) {
    qputenv("LANGUAGE", "de");
    QApplication application(argc, argv);
    tavrin::TestTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_Translations.moc"
