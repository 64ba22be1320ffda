/*
 * Gathers what a window or menu shows to the user and checks it for the translation tests. TextsOf
 * and CutControls walk the same kinds of children with findChildren and keep only those visible to
 * the window. Describe tags each entry with the class and object name, so a failing test can name
 * the control. Widths are judged from the font metrics of the text as drawn, after Drawn strips
 * the mnemonic markers.
 */
#include "WindowTexts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

#include <map>

namespace tavrin::windowtexts {

namespace {

QString Describe(const QWidget& widget) {
    // A widget without an object name is described by its class name alone, e.g. "QLabel"; a named
    // one as "QLabel title".
    const QString name = widget.objectName().isEmpty() ? QString() : " " + widget.objectName();
    return QString(widget.metaObject()->className()) + name;
}

// The text as drawn: single ampersands are mnemonics, "&&" one ampersand.
QString Drawn(QString text) {
    // The placeholder keeps doubled ampersands out of the removal: "Save && &Exit" becomes "Save
    // \x01 Exit" and then "Save & Exit".
    text.replace("&&", "\x01");
    text.remove('&');
    text.replace('\x01', '&');
    return text;
}

// A button whose text Qt itself gives (OK, Cancel, Yes, No) and translates.
bool IsStandardButton(const QAbstractButton& button) {
    // Only a button whose direct parent is the button box counts; a button nested any deeper is
    // treated as the program's own.
    if (const auto* box = qobject_cast<const QDialogButtonBox*>(button.parentWidget()))
        return box->standardButton(const_cast<QAbstractButton*>(&button)) != QDialogButtonBox::NoButton;
    return false;
}

bool IsQtOwnMessageBoxButton(const QAbstractButton& button) {
    // Walks up to the nearest message box and stops there, so a button inside some widget within a
    // message box is still checked against that box.
    for (const QWidget* up = button.parentWidget(); up != nullptr; up = up->parentWidget())
        if (const auto* box = qobject_cast<const QMessageBox*>(up))
            return box->standardButton(const_cast<QAbstractButton*>(&button)) != QMessageBox::NoButton;
    return false;
}

// isVisibleTo judges against window, so a control counts as shown even before window is on screen,
// but not when the control or a parent between them is hidden.
bool Shows(const QWidget& widget, const QWidget& window) { return widget.isVisibleTo(&window); }

QString HeaderText(const QHeaderView& header, int section) {
    // A header without a model gives an empty text.
    return header.model() != nullptr ? header.model()->headerData(section, header.orientation()).toString() : QString();
}

}  // namespace

std::vector<ShownText> TextsOf(QWidget& window) {
    std::vector<ShownText> texts;
    // The title comes first, then the controls grouped by kind, each kind in findChildren order.
    if (!window.windowTitle().isEmpty()) texts.push_back({window.windowTitle(), "title of " + Describe(window)});
    for (QLabel* label : window.findChildren<QLabel*>())
        if (Shows(*label, window) && !label->text().isEmpty()) texts.push_back({label->text(), Describe(*label)});
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!Shows(*button, window) || button->text().isEmpty()) continue;
        if (IsStandardButton(*button) || IsQtOwnMessageBoxButton(*button)) continue;
        texts.push_back({button->text(), Describe(*button)});
    }
    for (QGroupBox* box : window.findChildren<QGroupBox*>())
        if (Shows(*box, window) && !box->title().isEmpty()) texts.push_back({box->title(), Describe(*box)});
    for (QTabBar* tabs : window.findChildren<QTabBar*>())
        if (Shows(*tabs, window))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i)) texts.push_back({tabs->tabText(i), Describe(*tabs)});
    for (QHeaderView* header : window.findChildren<QHeaderView*>())
        if (Shows(*header, window))
            for (int i = 0; i < header->count(); ++i)
                if (!header->isSectionHidden(i)) texts.push_back({HeaderText(*header, i), Describe(*header)});
    return texts;
}

std::vector<ShownText> TextsOf(QMenu& menu) {
    std::vector<ShownText> texts;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || action->text().isEmpty()) continue;
        // Entries of a submenu are tagged with that submenu's own title, because the recursion
        // passes the submenu in as menu.
        texts.push_back({action->text(), "menu " + menu.title()});
        // The submenu's own entry was pushed just above, so its title comes before its entries.
        if (QMenu* sub = action->menu()) {
            const std::vector<ShownText> inner = TextsOf(*sub);
            texts.insert(texts.end(), inner.begin(), inner.end());
        }
    }
    return texts;
}

QStringList CutControls(QWidget& window) {
    QStringList cut;
    // A control is listed only when it has less room than it needs, e.g. "QPushButton \"&Open\":
    // 40 of 52 pixels"; equal sizes pass.
    const auto report = [&cut](const QWidget& widget, const QString& text, int needed, int has) {
        if (has < needed) cut << QString("%1 \"%2\": %3 of %4 pixels").arg(Describe(widget), text).arg(has).arg(needed);
    };
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!Shows(*label, window) || label->text().isEmpty()) continue;
        // A wrapping label grows downward, so its height is checked against what its current width
        // needs; any other label is checked by width against its minimum size hint.
        if (label->wordWrap())
            report(*label, label->text(), label->heightForWidth(label->width()), label->height());
        else
            report(*label, label->text(), label->minimumSizeHint().width(), label->width());
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!Shows(*button, window) || button->text().isEmpty()) continue;
        const auto* tool = qobject_cast<QToolButton*>(button);
        if (tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) continue;  // shows no text
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
            // For check boxes and radio buttons, sizeHint already includes the indicator, so it
            // serves as the need.
            report(*button, button->text(), button->sizeHint().width(), button->width());
        } else {
            // Other buttons need the drawn text, plus the icon width and 4 pixels when there is an
            // icon, plus 4 more: a 40-pixel text with a 16-pixel icon needs 40 + 20 + 4 = 64.
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            report(*button, button->text(), button->fontMetrics().horizontalAdvance(Drawn(button->text())) + icon + 4,
                   button->width());
        }
    }
    for (QGroupBox* box : window.findChildren<QGroupBox*>())
        if (Shows(*box, window) && !box->title().isEmpty())
            report(*box, box->title(), box->fontMetrics().horizontalAdvance(Drawn(box->title())) + 8, box->width());
    for (QTabBar* tabs : window.findChildren<QTabBar*>()) {
        if (!Shows(*tabs, window)) continue;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                report(*tabs, tabs->tabText(i), tabs->fontMetrics().horizontalAdvance(Drawn(tabs->tabText(i))),
                       tabs->tabRect(i).width());
    }
    for (QHeaderView* header : window.findChildren<QHeaderView*>()) {
        // Only horizontal headers are checked, and a section needs its text plus the style's
        // header margin on both sides.
        if (!Shows(*header, window) || header->orientation() != Qt::Horizontal) continue;
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int i = 0; i < header->count(); ++i)
            if (!header->isSectionHidden(i))
                report(*header, HeaderText(*header, i),
                       header->fontMetrics().horizontalAdvance(HeaderText(*header, i)) + margin,
                       header->sectionSize(i));
    }
    return cut;
}

bool IsPseudoTranslated(const QString& text, const QStringList& data) {
    QString rest = text;
    for (const QString& known : data) rest.remove(known);
    // The innermost bracketed part first: a template may hold a translated
    // argument ("[Ŧàvŕîñ -- [Ûñţîţļéð~]~~]").
    static const QRegularExpression bracketed(R"(\[[^\[\]]*\])");
    // Repeats until a pass removes nothing; each pass removes only brackets that hold no other
    // bracket, so nested ones go from the inside out.
    for (QString before; before != rest;) {
        before = rest;
        rest.remove(bracketed);
    }
    // Punctuation, digits and single letters may remain, but any run of two ASCII letters counts
    // as untranslated: with data {"a.ico"}, "Saved [x] to a.ico" leaves "Saved  to ", which gives
    // false.
    static const QRegularExpression word("[A-Za-z]{2,}");
    return !rest.contains(word);
}

QStringList RepeatedMnemonics(const QMenu& menu) {
    std::map<QChar, QStringList> users;
    // Only menu's own entries are compared, not those of its submenus.
    for (const QAction* action : menu.actions()) {
        // Doubled ampersands are dropped first, so "Fish && &Chips" yields the mnemonic c rather
        // than a second ampersand.
        const QString text = QString(action->text()).replace("&&", "");
        const qsizetype at = text.indexOf('&');
        // Entries without an ampersand, or with one only at the very end, have no mnemonic and are
        // skipped.
        if (at < 0 || at + 1 >= text.size()) continue;
        // Letters are lowercased so that "&Save" and "&search" count as the same key; the report
        // keeps the original texts.
        users[text.at(at + 1).toLower()] << action->text();
    }
    QStringList repeated;
    for (const auto& [letter, texts] : users)
        if (texts.size() > 1) repeated << QString("%1: %2").arg(letter, texts.join(", "));
    return repeated;
}

}  // namespace tavrin::windowtexts
