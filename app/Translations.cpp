/*
 * Installs Qt's and the program's translators for the system locale and routes platform/Messages
 * texts through them. Qt's translator goes in first and the program's second; a translator
 * installed later is searched first.
 */
#include "Translations.h"

#include "platform/Messages.h"
#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tavrin {

namespace {

std::string TranslateMessage(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

// A translator owned by application, installed when its file was found.
bool Install(QCoreApplication& application, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&application);
    // load tries a name_language file in folder for each of the locale's languages.
    if (translator->load(QLocale::system(), name, "_", folder) && QCoreApplication::installTranslator(translator))
        return true;
    // A translator that was not installed is deleted here, so it does not stay as a child of
    // application.
    delete translator;
    return false;
}

}  // namespace

void LoadTranslations(QCoreApplication& application) {
    const ProgramFolders folders =
        ProgramFolders::Of(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    Install(application, "qtbase", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The folder path is stored in the file system's encoding and is decoded back into a QString.
    Install(application, "tavrin", QFile::decodeName(folders.Translations.c_str()));
    InstallMessageTranslation();
}

// Takes one exact file path, not a locale search; it is owned by application and deleted when it
// fails to load or install.
bool LoadTranslationFile(QCoreApplication& application, const QString& path) {
    auto* translator = new QTranslator(&application);
    if (translator->load(path) && QCoreApplication::installTranslator(translator)) return true;
    delete translator;
    return false;
}

void InstallMessageTranslation() { msg::SetTranslateHook(TranslateMessage); }

}  // namespace tavrin
