#pragma once
// Settings: every setting of the main window, read once when the process
// starts and written once when it ends, in the program's ".ini" file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavrin {

// The type of a setting's value.
enum class SettingKind : uint8_t { Integer, String, Bool };

struct SettingsItem {
    std::string Section;
    std::string Key;
    SettingKind Kind = SettingKind::Integer;
    int IntValue = 0;
    std::string StrValue;
    bool BoolValue = false;
    int IntDefault = 0;
    std::string StrDefault;
    bool BoolDefault = false;
};

class Settings {
public:
    // The configuration of the running program (ConfigFilePath).
    Settings();
    // The same keys over another file (tests, tools).
    explicit Settings(std::string fileName);
    // Saves.
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    std::string FileName;

    void AddInteger(const std::string& section, const std::string& key, int value);
    void AddString(const std::string& section, const std::string& key, const std::string& value);
    void AddBool(const std::string& section, const std::string& key, bool value);

    void Load();
    // Raises FileError when the file cannot be written; the old file then
    // stays as it was.
    void Save();

    SettingsItem* Find(const std::string& section, const std::string& key);
    int GetInteger(const std::string& section, const std::string& key);
    std::string GetString(const std::string& section, const std::string& key);
    bool GetBool(const std::string& section, const std::string& key);
    void SetInteger(const std::string& section, const std::string& key, int value);
    void SetString(const std::string& section, const std::string& key, const std::string& value);
    void SetBool(const std::string& section, const std::string& key, bool value);

    const std::vector<SettingsItem>& Items() const { return items_; }

private:
    void RegisterKeys();
    SettingsItem& AddItem(const std::string& section, const std::string& key, SettingKind kind);
    SettingsItem* FindOfKind(const std::string& section, const std::string& key, SettingKind kind);

    std::vector<SettingsItem> items_;
};

// The running program's file with its extension changed to ".ini".
std::string ProgramIniPath();
// Where the running program keeps its configuration: $TAVRIN_CONFIG when
// set; the program's path with ".ini" when that folder is writable and the
// program is not installed (ProgramFolders); otherwise
// $XDG_CONFIG_HOME/tavrin/tavrin.ini (~/.config when unset).
std::string ConfigFilePath();
// The same rule for a given program path.
std::string ConfigFilePath(const std::string& programPath);

}  // namespace tavrin
