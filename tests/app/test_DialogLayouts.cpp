// Every dialog, built with a font half as large again as the default and
// with every text of the program 40% longer (as a long translation makes
// it), shows each caption whole, has a default button and no mnemonic
// twice.

#include "app/AboutDialog.h"
#include "app/FolderPickerDialog.h"
#include "app/IconPropertiesDialog.h"
#include "app/LibraryPropertiesDialog.h"
#include "app/OptionsDialog.h"
#include "app/PutIntoProgramDialog.h"
#include "app/SearchDialog.h"
#include "app/Settings.h"
#include "model/IconList.h"
#include "plugins/FormatRegistry.h"
#include "plugins/ui/BuiltInAboutDialog.h"
#include "plugins/ui/SaveOptionsDialog.h"
#include "plugins/ui/ScreenCaptureDialog.h"

#include "support/IconBuilder.h"
#include "support/PageBuilder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavrin {

namespace {

// Makes each of the program's own texts 40% longer and brackets it, so that
// a text cut by its place shows; mnemonics and arguments stay.
class LongerTexts : public QTranslator {
public:
    // Returning false makes Qt consult this translator even though it has loaded no translation
    // file.
    bool isEmpty() const override { return false; }
    // Only texts whose context starts with the program's namespace are lengthened. A null result
    // makes Qt keep its own texts as written. Example: "Cancel" has 6 characters, 6 * 2 / 5 is 2
    // in integer arithmetic, so it becomes "[Cancel~~]". The source is kept whole inside the
    // brackets, so its '&' marks and %1 arguments still work.
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (!QByteArray(context).startsWith("tavrin::")) return {};
        const QString text = QString::fromUtf8(source);
        return "[" + text + QString(text.size() * 2 / 5, QChar('~')) + "]";
    }
};

// A text as shown: "&&" is one '&', a single '&' marks the mnemonic.
QString Shown(const QString& text) {
    // A '&' followed by another character is dropped and that character kept, so "Save &As" shows
    // "Save As" and "A&&B" shows "A&B". A '&' at the very end stays.
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

// The first '&' followed by anything but '&' gives the next character, lower-cased so that "&Open"
// and "&open" clash. "&&" pairs are stepped over, and a text with no mnemonic gives a null QChar.
QChar Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// Measures each line of the shown text and keeps the widest, since a caption of several lines
// needs only the width of its longest line.
int WidestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : Shown(text).split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The visible captions that do not get the room their text needs.
std::vector<std::string> CutCaptions(const QWidget& dialog) {
    // Cut captions are collected as text, so a failed check lists which ones do not fit.
    std::vector<std::string> cut;
    const auto check = [&cut](bool fits, const QString& text) {
        if (!fits) cut.push_back(text.toStdString());
    };
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        // Hidden widgets, such as the controls of a tab that is not on top, are skipped. The test
        // builds such dialogs once per tab so that each tab gets measured.
        if (!widget->isVisible()) continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty()) {
            // A word-wrapped label is cut when it is lower than the height its text needs at its
            // present width. A single-line label is cut when its contents are narrower than its
            // widest line. Unwrapped rich text is left out, as its markup would be measured as
            // plain text.
            if (label->wordWrap())
                check(label->height() >= label->heightForWidth(label->width()), label->text());
            else if (!Qt::mightBeRichText(label->text()))
                check(label->contentsRect().width() >= WidestLine(label->fontMetrics(), label->text()), label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
                   button && !button->text().isEmpty()) {
            // A button is cut when it is narrower than its size hint, which counts the room its
            // text needs.
            check(button->width() >= button->sizeHint().width(), button->text());
        } else if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
            // A group box is measured only against its title's width; frame margins are not added.
            check(box->width() >= WidestLine(box->fontMetrics(), box->title()), box->title());
        }
    }
    return cut;
}

// Mnemonics that two visible controls (or tabs) of the dialog share.
std::vector<std::string> SharedMnemonics(const QWidget& dialog) {
    // Counts uses per lower-cased mnemonic, and a key used more than once is shared. The checks
    // below are not chained with else, so a widget matching several kinds is counted for each.
    std::map<QChar, int> uses;
    const auto count = [&uses](const QString& text) {
        if (const QChar key = Mnemonic(text); !key.isNull()) ++uses[key];
    };
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) count(label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) count(button->text());
        if (const auto* box = qobject_cast<const QGroupBox*>(widget)) count(box->title());
        // Tabs are entries of a QTabBar rather than widgets of their own, so each visible tab's
        // text is counted here.
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i)) count(tabs->tabText(i));
    }
    std::vector<std::string> shared;
    // The map is ordered by character, so the shared keys come out sorted and a failure message is
    // stable.
    for (const auto& [key, times] : uses)
        if (times > 1) shared.push_back(QString(key).toStdString());
    return shared;
}

// True when some visible push button is the default one, the button that Enter presses.
bool HasDefaultButton(const QWidget& dialog) {
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isVisible() && button->isDefault()) return true;
    return false;
}

}  // namespace

class DialogLayouts : public ::testing::Test {
protected:
    // argc and argv are static because QApplication keeps referring to them for its whole life.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_DialogLayouts";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        // The font is enlarged by half before any dialog is built, so every dialog lays out with
        // it.
        QFont larger = QApplication::font();
        larger.setPointSizeF(larger.pointSizeF() * 1.5);
        QApplication::setFont(larger);
        // Installed on the application, so each dialog built later gets lengthened texts.
        translator_ = new LongerTexts;
        QCoreApplication::installTranslator(translator_);
    }
    static void TearDownTestSuite() {
        // The translator is deleted first, while the application it was installed into still
        // exists.
        delete translator_;
        delete app_;
    }
    static QApplication* app_;
    static LongerTexts* translator_;
};
QApplication* DialogLayouts::app_ = nullptr;
LongerTexts* DialogLayouts::translator_ = nullptr;

TEST_F(DialogLayouts, EveryCaptionShowsWholeWithALargeFontAndLongTexts) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A settings file in a temporary place, whose long editor path gives long texts to any caption
    // built from it.
    Settings config(testpages::TempPath("layouts.ini"));
    config.SetString("IconShell", "AppName", "/usr/bin/an-icon-editor-with-a-long-name");
    FormatRegistry registry;
    registry.Init("", "");
    IconList library;
    // One icon with two pages, so the icon and library dialogs have real pages to list.
    library.Add(testpages::MakeIcon("An icon", {testpages::Solid(16, 16, 8), testpages::Png(256, 256, 0xff0000ff)}));
    ProgramIconGroup group;
    // One program icon group with a numbered target and one page, for the list of the
    // put-into-program dialog.
    group.target = {IconGroupTarget::Kind::Id, 1, {}};
    group.label = "1";
    group.pages = {testpages::Solid(32, 32, 8)};
    const std::vector<ProgramIconGroup> groups = {group};

    using Make = std::function<std::unique_ptr<QDialog>()>;
    // Builds the icon properties dialog on the library's first icon with the given tab on top, so
    // the controls of that tab are the visible ones.
    const auto iconProperties = [&library](int tab) {
        auto dialog = std::make_unique<IconPropertiesDialog>();
        dialog->SetIcon(&library[0]);
        dialog->pageTabs->setCurrentIndex(tab);
        return dialog;
    };
    const auto saveOptions = [](OptionsKind kind) {
        auto dialog = std::make_unique<SaveOptionsDialog>();
        dialog->SetKind(kind);
        return dialog;
    };
    // Each entry builds a fresh dialog only when called, so no dialog's state carries into the
    // next.
    const std::vector<std::pair<const char*, Make>> dialogs = {
        {"Options", [&] { return std::make_unique<OptionsDialog>(config); }},
        {"Icon properties, general", [&] { return iconProperties(0); }},
        {"Icon properties, formats", [&] { return iconProperties(1); }},
        {"Library properties",
         [&] {
             auto dialog = std::make_unique<LibraryPropertiesDialog>();
             dialog->SetLibrary(library, "library.icl");
             return dialog;
         }},
        {"Extract icons",
         [&] {
             auto dialog = std::make_unique<SearchDialog>(registry, library);
             dialog->SetFolderMode(folder.path().toStdString(), false);
             return dialog;
         }},
        {"Put into program", [&] { return std::make_unique<PutIntoProgramDialog>(groups); }},
        {"About", [] { return std::make_unique<AboutDialog>(); }},
        {"Folder picker",
         [] {
             auto dialog = std::make_unique<FolderPickerDialog>();
             dialog->ShowSubFolderChoice();
             return dialog;
         }},
        {"Plug-in about",
         [] {
             auto dialog = std::make_unique<BuiltInAboutDialog>();
             dialog->SetKind(PluginKind::Graphics);
             return dialog;
         }},
        {"JPEG options", [&] { return saveOptions(OptionsKind::Jpeg); }},
        {"PNM options", [&] { return saveOptions(OptionsKind::Pnm); }},
        {"TIF options", [&] { return saveOptions(OptionsKind::Tif); }},
        {"Screen capture", [] { return std::make_unique<ScreenCaptureDialog>(); }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QDialog> dialog = make();
        // Only shown widgets are laid out and count as visible, and every check relies on that.
        dialog->show();
        QCoreApplication::processEvents();  // the search runs (over an empty folder) and ends
        EXPECT_EQ(CutCaptions(*dialog), std::vector<std::string>());
        EXPECT_EQ(SharedMnemonics(*dialog), std::vector<std::string>());
        EXPECT_TRUE(HasDefaultButton(*dialog));
        // Closed before the unique_ptr deletes it at the end of the iteration.
        dialog->close();
    }
}

}  // namespace tavrin
