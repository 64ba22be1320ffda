/*
 * Keeps the program's settings as a fixed list of typed items, each holding a section, key,
 * default and current value. The constructor registers the items, then Load reads each one from
 * the INI file at FileName, falling back to its default. The destructor calls Save, which writes
 * them all back. Getters and setters find items through SameText on section and key and then check
 * the kind. Unregistered or wrongly typed keys read as zero, empty or false, and setting them does
 * nothing.
 */
#include "uConf.h"

#include "platform/IniFile.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace {

// Uses Qt's path once an application object exists and the /proc/self/exe link before then; a
// failed read gives an empty path through ec.
std::string ProgramPath() {
    if (QCoreApplication::instance())
        return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

}  // namespace

// Only a dot in the last path component counts. For example, "/opt/a.d/tavrin" gains ".ini", while
// "/opt/tavrin.bin" becomes "/opt/tavrin.ini".
std::string ChangeFileExt(const std::string& path, const std::string& extension) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + extension;
    return path.substr(0, dot) + extension;
}

std::string ProgramIniPath() { return ChangeFileExt(ProgramPath(), ".ini"); }

std::string ConfigFilePath(const std::string& programPath) {
    const QByteArray overridden = qgetenv("TAVRIN_CONFIG");
    // A non-empty TAVRIN_CONFIG wins over every other location.
    if (!overridden.isEmpty()) return overridden.toStdString();
    const std::string beside = ChangeFileExt(programPath, ".ini");
    const QFileInfo folder(QFileInfo(QFile::decodeName(beside.c_str())).absolutePath());
    // The file beside the program is used only when its folder exists and can be written.
    if (folder.isDir() && folder.isWritable()) return beside;
    QString home = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require.
    if (home.isEmpty() || QDir::isRelativePath(home)) home = QDir::homePath() + "/.config";
    return QFile::encodeName(home + "/tavrin/tavrin.ini").toStdString();
}

std::string ConfigFilePath() { return ConfigFilePath(ProgramPath()); }

TConfig::TConfig() : TConfig(ConfigFilePath()) {}

TConfig::TConfig(std::string fileName) : FileName(std::move(fileName)) {
    // Items must be registered first, because Load reads only registered keys.
    RegisterKeys();
    Load();
}

TConfig::~TConfig() { Save(); }

void TConfig::RegisterKeys() {
    // Registers four recent-file keys, FileName0 to FileName3.
    for (int i = 0; i < 4; ++i) AddString("Recent", "FileName" + std::to_string(i), "");
    AddInteger("IconView", "ViewMode", 1);
    AddInteger("IconView", "BackColor", 16777215);
    AddString("IconShell", "AppName", "");
    AddInteger("IconShell", "DbClickAction", 1);
    AddBool("IconShell", "IsRegICL", false);
}

TConfigItem& TConfig::AddItem(const std::string& section, const std::string& key, uint8_t kind) {
    TConfigItem& item = items_.emplace_back();
    item.Section = section;
    item.Key = key;
    item.Kind = kind;
    return item;
}

void TConfig::AddInteger(const std::string& section, const std::string& key, int value) {
    TConfigItem& item = AddItem(section, key, TConfigItem::kInteger);
    item.IntValue = item.IntDefault = value;
}

void TConfig::AddString(const std::string& section, const std::string& key, const std::string& value) {
    TConfigItem& item = AddItem(section, key, TConfigItem::kString);
    item.StrValue = item.StrDefault = value;
}

void TConfig::AddBool(const std::string& section, const std::string& key, bool value) {
    TConfigItem& item = AddItem(section, key, TConfigItem::kBool);
    item.BoolValue = item.BoolDefault = value;
}

void TConfig::Load() {
    const TIniFile ini(FileName);
    for (TConfigItem& item : items_) {
        switch (item.Kind) {
            case TConfigItem::kInteger: item.IntValue = ini.ReadInteger(item.Section, item.Key, item.IntDefault); break;
            case TConfigItem::kString: item.StrValue = ini.ReadString(item.Section, item.Key, item.StrDefault); break;
            // Every kind other than integer and string is handled as a bool, here and in Save.
            default: item.BoolValue = ini.ReadBool(item.Section, item.Key, item.BoolDefault); break;
        }
    }
}

bool TConfig::Save() {
    // The folder of the fallback location may not exist yet.
    QDir().mkpath(QFileInfo(QFile::decodeName(FileName.c_str())).absolutePath());
    // Re-read the file so that keys others wrote during the run are kept.
    TIniFile ini(FileName);
    for (const TConfigItem& item : items_) {
        switch (item.Kind) {
            case TConfigItem::kInteger: ini.WriteInteger(item.Section, item.Key, item.IntValue); break;
            case TConfigItem::kString: ini.WriteString(item.Section, item.Key, item.StrValue); break;
            default: ini.WriteBool(item.Section, item.Key, item.BoolValue); break;
        }
    }
    // The destructor discards this result.
    return ini.UpdateFile();
}

TConfigItem* TConfig::Find(const std::string& section, const std::string& key) {
    for (TConfigItem& item : items_)
        if (SameText(item.Section, section) && SameText(item.Key, key)) return &item;
    return nullptr;
}

TConfigItem* TConfig::FindOfKind(const std::string& section, const std::string& key, uint8_t kind) {
    TConfigItem* item = Find(section, key);
    // A key registered under another kind is treated as not found.
    return item && item->Kind == kind ? item : nullptr;
}

int TConfig::GetInteger(const std::string& section, const std::string& key) {
    const TConfigItem* item = FindOfKind(section, key, TConfigItem::kInteger);
    return item ? item->IntValue : 0;
}

std::string TConfig::GetString(const std::string& section, const std::string& key) {
    const TConfigItem* item = FindOfKind(section, key, TConfigItem::kString);
    return item ? item->StrValue : std::string();
}

bool TConfig::GetBool(const std::string& section, const std::string& key) {
    const TConfigItem* item = FindOfKind(section, key, TConfigItem::kBool);
    return item && item->BoolValue;
}

void TConfig::SetInteger(const std::string& section, const std::string& key, int value) {
    if (TConfigItem* item = FindOfKind(section, key, TConfigItem::kInteger)) item->IntValue = value;
}

void TConfig::SetString(const std::string& section, const std::string& key, const std::string& value) {
    if (TConfigItem* item = FindOfKind(section, key, TConfigItem::kString)) item->StrValue = value;
}

void TConfig::SetBool(const std::string& section, const std::string& key, bool value) {
    if (TConfigItem* item = FindOfKind(section, key, TConfigItem::kBool)) item->BoolValue = value;
}
