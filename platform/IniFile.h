#pragma once
// A sectioned key=value text file (".ini"). Sections and keys compare
// without regard to ASCII case; keys and comments we do not touch are kept
// as they stand; a written key replaces its old line in place (or is added
// at the end of its section). UpdateFile writes the whole file atomically.

#include <string>
#include <vector>

namespace tavrin {

class IniFile {
public:
    // Reads fileName; a missing or unreadable file reads as empty.
    explicit IniFile(std::string fileName);

    const std::string& FileName() const { return fileName_; }

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;

    std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback) const;
    // The value read as a decimal (or 0x hexadecimal) integer, else fallback.
    int ReadInteger(const std::string& section, const std::string& key, int fallback) const;
    // The value read as an integer is not 0; fallback when missing or not an integer.
    bool ReadBool(const std::string& section, const std::string& key, bool fallback) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    void DeleteKey(const std::string& section, const std::string& key);

    // Writes the file if anything changed. Raises FileError naming the file
    // and the reason when it cannot; the old file is then untouched.
    void UpdateFile();

private:
    struct Line {
        std::string text;     // the line as read or written, without newline
        std::string section;  // section it belongs to ("" before the first)
        std::string key;      // empty for section headers, comments, blanks
        std::string value;
        bool header = false;
    };

    void Parse(const std::string& text);
    const Line* FindKey(const std::string& section, const std::string& key) const;

    std::string fileName_;
    std::vector<Line> lines_;
    bool dirty_ = false;
};

// Parses a whole decimal integer (optionally signed, or 0x hexadecimal);
// false for anything else or a value beyond 32 bits.
bool ParseIniInteger(const std::string& text, int& value);

}  // namespace tavrin
