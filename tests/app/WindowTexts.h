#pragma once
// What a person reads in a window, gathered for the translation tests:
// every text of its labels, buttons, group boxes, tabs, column headers and
// menus, and the controls too narrow for their text.

#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

namespace tavrin::windowtexts {

// A text shown in window (or one of its menus) and where it is.
struct ShownText {
    QString text;
    QString where;
};

// The texts of window's visible controls; those Qt translates itself (the
// standard buttons of message boxes and button boxes) are left out.
std::vector<ShownText> TextsOf(QWidget& window);
// The texts of menu's entries and of its submenus, titles included.
std::vector<ShownText> TextsOf(QMenu& menu);

// The labels, buttons, check boxes, group boxes, tabs and column headers
// of window that are narrower than their text needs.
QStringList CutControls(QWidget& window);

// Whether text came through the pseudo-locale: what is left once the
// bracketed parts and the data (file and icon names the test chose) are
// taken out holds no word.
bool IsPseudoTranslated(const QString& text, const QStringList& data);

// The mnemonic letters of menu's entries that more than one entry uses.
QStringList RepeatedMnemonics(const QMenu& menu);

}  // namespace tavrin::windowtexts
