#pragma once
// Translations: the program's texts in the user's language. The languages
// are the ones the locale asks for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as
// QLocale::system().uiLanguages() reads them); the program's own .qm files
// lie beside it in a build tree (bin/translations) and under
// share/tavrin/translations once installed (ProgramFolders), Qt's own
// (standard buttons, the file dialog) in Qt's translations folder.

#include <QString>

class QCoreApplication;

namespace tavrin {

// Loads the program's and Qt's translations for the user's languages into
// application and passes the messages through them (InstallMessageTranslation).
void LoadTranslations(QCoreApplication& application);
// Loads one .qm file into application (the pseudo-locale of the tests);
// false when it cannot be read.
bool LoadTranslationFile(QCoreApplication& application, const QString& path);
// Makes platform/Messages translate through the installed translators.
void InstallMessageTranslation();

}  // namespace tavrin
