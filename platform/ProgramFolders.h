#pragma once
// ProgramFolders: where a program of ours finds its plug-ins and its help
// pages and translations, by one rule from the folder its executable is in (never the
// working folder), and where the user's own configuration lives:
// - installed (<prefix>/bin, with our private libraries in
//   <prefix>/lib/<multiarch>/tavrin): plug-ins in
//   <prefix>/lib/<multiarch>/tavrin/plugins, help in <prefix>/share/tavrin/help,
//   translations in <prefix>/share/tavrin/translations;
// - anywhere else (build/bin in a build tree): plug-ins beside the program,
//   help and translations in its help and translations subfolders, our
//   libraries in ../lib.

#include <string>

namespace tavrin {

// Relative to an installed program's folder, as the install rules lay
// them out (the build fills in the multiarch folder).
extern const char* const kInstalledPrivateLibFolder;    // ../lib/<multiarch>/tavrin
extern const char* const kInstalledPluginFolder;        // ../lib/<multiarch>/tavrin/plugins
extern const char* const kInstalledHelpFolder;          // ../share/tavrin/help
extern const char* const kInstalledTranslationsFolder;  // ../share/tavrin/translations

struct ProgramFolders {
    std::string Program;  // the executable's folder
    bool Installed = false;
    std::string Plugins;  // the one folder whose .ipl files are loaded
    std::string Help;
    std::string Translations;  // the program's .qm files
    std::string Libraries;     // our private libraries (the thumbnailer's parts)

    // The folders of a program in programFolder; an empty programFolder
    // gives empty folders (no plug-ins).
    static ProgramFolders Of(const std::string& programFolder);
    // The folders of the running program (its /proc/self/exe).
    static ProgramFolders OfRunningProgram();
};

// The user's own configuration file: $XDG_CONFIG_HOME/tavrin/tavrin.ini,
// ~/.config/tavrin/tavrin.ini when that is unset or not absolute.
std::string UserConfigFile();

}  // namespace tavrin
