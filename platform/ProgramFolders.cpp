/*
 * Works out where a program finds its plug-ins, help, translations and private libraries from the
 * folder its executable is in. The program counts as installed when its private library folder
 * exists relative to that folder. Each path is joined and lexically normalised, and the user's
 * configuration file is located from the environment.
 */
#include "ProgramFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

// The install rules pass the layout; a build without them still compiles.
#ifndef TAVRIN_INSTALLED_PRIVATE_LIB_FOLDER
#define TAVRIN_INSTALLED_PRIVATE_LIB_FOLDER "../lib/tavrin"
#endif
#ifndef TAVRIN_INSTALLED_HELP_FOLDER
// These defaults apply only when the build defines no folder of its own.
#define TAVRIN_INSTALLED_HELP_FOLDER "../share/tavrin/help"
#endif
#ifndef TAVRIN_INSTALLED_TRANSLATIONS_FOLDER
#define TAVRIN_INSTALLED_TRANSLATIONS_FOLDER "../share/tavrin/translations"
#endif

namespace tavrin {

const char* const kInstalledPrivateLibFolder = TAVRIN_INSTALLED_PRIVATE_LIB_FOLDER;
const char* const kInstalledPluginFolder = TAVRIN_INSTALLED_PRIVATE_LIB_FOLDER "/plugins";
const char* const kInstalledHelpFolder = TAVRIN_INSTALLED_HELP_FOLDER;
const char* const kInstalledTranslationsFolder = TAVRIN_INSTALLED_TRANSLATIONS_FOLDER;

namespace {

std::string Beneath(const std::string& folder, const char* relative) {
    // Normalising removes the "..": for example, "/opt/x/bin" with "../lib/tavrin" gives
    // "/opt/x/lib/tavrin".
    return (std::filesystem::path(folder) / relative).lexically_normal().string();
}

}  // namespace

ProgramFolders ProgramFolders::Of(const std::string& programFolder) {
    ProgramFolders folders;
    if (programFolder.empty()) return folders;
    folders.Program = programFolder;
    std::error_code error;
    // Our private libraries beside bin/ mark an installed program: the
    // build tree keeps them in build/lib instead.
    folders.Installed = std::filesystem::is_directory(Beneath(programFolder, kInstalledPrivateLibFolder), error);
    // Outside an install, plug-ins are taken from the program's own folder, unnormalised.
    folders.Plugins = folders.Installed ? Beneath(programFolder, kInstalledPluginFolder) : programFolder;
    folders.Help = Beneath(programFolder, folders.Installed ? kInstalledHelpFolder : "help");
    folders.Translations = Beneath(programFolder, folders.Installed ? kInstalledTranslationsFolder : "translations");
    folders.Libraries = Beneath(programFolder, folders.Installed ? kInstalledPrivateLibFolder : "../lib");
    return folders;
}

ProgramFolders ProgramFolders::OfRunningProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the empty folder gives empty results, so no plug-ins are
    // found.
    return Of(error ? std::string() : self.parent_path().string());
}

std::string UserConfigFile() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string folder = configHome != nullptr ? configHome : "";
    // A relative XDG_CONFIG_HOME is ignored; with HOME also unset, the path falls back to
    // "/.config".
    if (folder.empty() || folder.front() != '/') {
        const char* home = std::getenv("HOME");
        folder = std::string(home != nullptr ? home : "") + "/.config";
    }
    return folder + "/tavrin/tavrin.ini";
}

}  // namespace tavrin
