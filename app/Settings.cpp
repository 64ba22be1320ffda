/*
 * Keeps the program's settings as a fixed table of typed items. The constructor registers every
 * key with its default, Load fills in the values from an ini file, the Get and Set calls look
 * items up by section and key ignoring ASCII case, and Save writes them all back, also from the
 * destructor. ConfigFilePath picks where that file lives: an environment override, else the .ini
 * beside the program when its folder is writable and not an installed location, else the per-user
 * file.
 */
#include "Settings.h"

#include "platform/Error.h"
#include "platform/FilePath.h"
#include "platform/IniFile.h"
#include "platform/AsciiText.h"
#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace tavrin {

namespace {

// With a Qt application object its path is used; before one exists, the link /proc/self/exe names
// the running binary, and a failed read gives "".
std::string ProgramPath() {
    if (QCoreApplication::instance()) return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

}  // namespace

// The ini beside the program, whether or not it is the file ConfigFilePath settles on.
std::string ProgramIniPath() { return WithExtension(ProgramPath(), ".ini"); }

std::string ConfigFilePath(const std::string& programPath) {
    // A non-empty TAVRIN_CONFIG wins outright and is used as given, with no check on its folder.
    const QByteArray overridden = qgetenv("TAVRIN_CONFIG");
    if (!overridden.isEmpty()) return overridden.toStdString();
    // An installed program never writes into the system's folders, not even
    // when run by root.
    const std::string beside = WithExtension(programPath, ".ini");
    // The folder holding the ini that would sit beside the program, as a QFileInfo for the checks
    // below.
    const QFileInfo folder(QFileInfo(QFile::decodeName(beside.c_str())).absolutePath());
    // All three must hold: the folder exists, it can be written, and ProgramFolders does not mark
    // it as installed.
    if (folder.isDir() && folder.isWritable() &&
        !ProgramFolders::Of(QFile::encodeName(folder.absoluteFilePath()).toStdString()).Installed)
        return beside;
    return UserConfigFile();
}

std::string ConfigFilePath() { return ConfigFilePath(ProgramPath()); }

Settings::Settings() : Settings(ConfigFilePath()) {}

// RegisterKeys must come first: Load only fills items already in items_.
Settings::Settings(std::string fileName) : FileName(std::move(fileName)) {
    RegisterKeys();
    Load();
}

Settings::~Settings() {
    try {
        Save();
    } catch (const Error&) {
        // Saved on the way out, where nobody could read a message: the
        // changes are lost.
    }
}

void Settings::RegisterKeys() {
    // Four recent-file slots, FileName0 to FileName3.
    for (int i = 0; i < 4; ++i) AddString("Recent", "FileName" + std::to_string(i), "");
    // The folder last chosen in the folder picker.
    AddString("Recent", "FolderName", "");
    AddInteger("IconView", "ViewMode", 1);
    AddInteger("IconView", "BackColor", 16777215);
    // The main window's last geometry; a width of 0: none yet (WindowPlacement).
    for (const char* key : {"WindowLeft", "WindowTop", "WindowWidth", "WindowHeight"}) AddInteger("IconView", key, 0);
    AddBool("IconView", "IsMaximized", false);
    AddString("IconShell", "AppName", "");
    AddInteger("IconShell", "DbClickAction", 1);
    AddBool("IconShell", "IsRegICL", false);
    // "Pages for icons made from pictures": empty, one page at the
    // picture's own size cut to 128 a side; else windows, macos, linux or
    // a list of sizes (imaging/PageSizeSet).
    AddString("IconShell", "PicturePages", "");
}

// There is no duplicate check: a second item with the same section and key is never reached by
// Find, which returns the first match.
SettingsItem& Settings::AddItem(const std::string& section, const std::string& key, SettingKind kind) {
    SettingsItem& item = items_.emplace_back();
    item.Section = section;
    item.Key = key;
    item.Kind = kind;
    return item;
}

void Settings::AddInteger(const std::string& section, const std::string& key, int value) {
    SettingsItem& item = AddItem(section, key, SettingKind::Integer);
    // The default is kept beside the value so that Load can fall back to it for a key the file
    // lacks.
    item.IntValue = item.IntDefault = value;
}

void Settings::AddString(const std::string& section, const std::string& key, const std::string& value) {
    SettingsItem& item = AddItem(section, key, SettingKind::String);
    item.StrValue = item.StrDefault = value;
}

void Settings::AddBool(const std::string& section, const std::string& key, bool value) {
    SettingsItem& item = AddItem(section, key, SettingKind::Bool);
    item.BoolValue = item.BoolDefault = value;
}

void Settings::Load() {
    const IniFile ini(FileName);
    // Each registered item reads its own key with its own default; keys in the file that were
    // never registered are not read into items_.
    for (SettingsItem& item : items_) {
        switch (item.Kind) {
            case SettingKind::Integer:
                item.IntValue = ini.ReadInteger(item.Section, item.Key, item.IntDefault);
                break;
            case SettingKind::String:
                item.StrValue = ini.ReadString(item.Section, item.Key, item.StrDefault);
                break;
            case SettingKind::Bool:
                item.BoolValue = ini.ReadBool(item.Section, item.Key, item.BoolDefault);
                break;
        }
    }
}

void Settings::Save() {
    // The folder of the fallback location may not exist yet.
    QDir().mkpath(QFileInfo(QFile::decodeName(FileName.c_str())).absolutePath());
    // Re-read the file so that keys others wrote during the run are kept.
    IniFile ini(FileName);
    // Every registered item is written, even one still at its default, so the file ends up holding
    // the full set.
    for (const SettingsItem& item : items_) {
        switch (item.Kind) {
            case SettingKind::Integer:
                ini.WriteInteger(item.Section, item.Key, item.IntValue);
                break;
            case SettingKind::String:
                ini.WriteString(item.Section, item.Key, item.StrValue);
                break;
            case SettingKind::Bool:
                ini.WriteBool(item.Section, item.Key, item.BoolValue);
                break;
        }
    }
    ini.UpdateFile();
}

SettingsItem* Settings::Find(const std::string& section, const std::string& key) {
    for (SettingsItem& item : items_)
        if (EqualsIgnoringAsciiCase(item.Section, section) && EqualsIgnoringAsciiCase(item.Key, key)) return &item;
    return nullptr;
}

SettingsItem* Settings::FindOfKind(const std::string& section, const std::string& key, SettingKind kind) {
    SettingsItem* item = Find(section, key);
    // A key of another kind counts as missing, so GetInteger on a string key gives 0.
    return item && item->Kind == kind ? item : nullptr;
}

int Settings::GetInteger(const std::string& section, const std::string& key) {
    const SettingsItem* item = FindOfKind(section, key, SettingKind::Integer);
    // An unknown key reads as 0, "" or false, the same as a stored 0, "" or false.
    return item ? item->IntValue : 0;
}

std::string Settings::GetString(const std::string& section, const std::string& key) {
    const SettingsItem* item = FindOfKind(section, key, SettingKind::String);
    return item ? item->StrValue : std::string();
}

bool Settings::GetBool(const std::string& section, const std::string& key) {
    const SettingsItem* item = FindOfKind(section, key, SettingKind::Bool);
    return item && item->BoolValue;
}

void Settings::SetInteger(const std::string& section, const std::string& key, int value) {
    // Setting an unregistered key or one of another kind does nothing, so that value is never
    // saved.
    if (SettingsItem* item = FindOfKind(section, key, SettingKind::Integer)) item->IntValue = value;
}

void Settings::SetString(const std::string& section, const std::string& key, const std::string& value) {
    if (SettingsItem* item = FindOfKind(section, key, SettingKind::String)) item->StrValue = value;
}

void Settings::SetBool(const std::string& section, const std::string& key, bool value) {
    if (SettingsItem* item = FindOfKind(section, key, SettingKind::Bool)) item->BoolValue = value;
}

}  // namespace tavrin
