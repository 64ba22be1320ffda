/*
 * Keeps an INI file as a vector of parsed lines, so untouched lines are written back exactly as
 * read. The constructor parses once. Reads search lines_ for the first line whose section and key
 * match without regard to ASCII case. Writes edit or insert lines and set dirty_. Nothing reaches
 * disk until UpdateFile joins every line with a newline, hands the result to WriteFileAtomically
 * and clears dirty_.
 */
#include "IniFile.h"

#include "SafeFile.h"
#include "AsciiText.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace tavrin {

bool ParseIniInteger(const std::string& raw, int& value) {
    const std::string text = Trim(raw);
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    bool negative = false;
    // At most one sign is taken here; for example "-0x1F" becomes negative with base 16 and
    // magnitude 31, giving -31.
    if (*first == '-' || *first == '+') {
        negative = *first == '-';
        ++first;
    }
    int base = 10;
    // The hex prefix needs at least one digit after it: "0x" alone is parsed as decimal and fails
    // on the x.
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        base = 16;
        first += 2;
    }
    long long magnitude = 0;
    const auto result = std::from_chars(first, last, magnitude, base);
    if (result.ec != std::errc() || result.ptr != last || first == last) return false;
    const long long signedValue = negative ? -magnitude : magnitude;
    // The range is checked after the sign is applied, so -2147483648 is accepted while 2147483648
    // is not.
    if (signedValue < INT32_MIN || signedValue > INT32_MAX) return false;
    value = static_cast<int>(signedValue);
    return true;
}

IniFile::IniFile(std::string fileName) : fileName_(std::move(fileName)) {
    try {
        const Bytes bytes = ReadWholeFile(fileName_, 16u << 20);
        Parse(std::string(bytes.begin(), bytes.end()));
    } catch (const FileError&) {
        // A file that is not there (or cannot be read) holds no settings yet.
    }
}

void IniFile::Parse(const std::string& text) {
    std::string section;
    size_t start = 0;
    // A final line without a newline is still kept, and a trailing newline yields no extra empty
    // line.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        Line line;
        line.text = text.substr(start, end - start);
        // The CR of a CRLF ending is dropped, so a file rewritten by UpdateFile gets LF endings.
        if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
        const std::string trimmed = Trim(line.text);
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            section = Trim(trimmed.substr(1, trimmed.size() - 2));
            line.header = true;
        } else if (!trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '#') {
            // Only lines holding '=' get a key. "=x" gives an empty key and is kept like a
            // comment, never found by FindKey.
            const auto eq = trimmed.find('=');
            if (eq != std::string::npos) {
                line.key = Trim(trimmed.substr(0, eq));
                line.value = Trim(trimmed.substr(eq + 1));
            }
        }
        // Every line, comments and blanks included, records the section it sits under; WriteString
        // uses that to place new keys.
        line.section = section;
        lines_.push_back(std::move(line));
        start = end + 1;
    }
}

const IniFile::Line* IniFile::FindKey(const std::string& section, const std::string& key) const {
    // The first matching line wins. Later duplicates of a key stay in the file but are never read,
    // and never rewritten or deleted while the first remains.
    for (const Line& line : lines_)
        if (!line.key.empty() && EqualsIgnoringAsciiCase(line.section, section) &&
            EqualsIgnoringAsciiCase(line.key, key))
            return &line;
    return nullptr;
}

bool IniFile::SectionExists(const std::string& section) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.header && EqualsIgnoringAsciiCase(l.section, section); });
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
    return FindKey(section, key) != nullptr;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& fallback) const {
    const Line* line = FindKey(section, key);
    return line ? line->value : fallback;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int fallback) const {
    int value = 0;
    const Line* line = FindKey(section, key);
    return line && ParseIniInteger(line->value, value) ? value : fallback;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool fallback) const {
    int value = 0;
    const Line* line = FindKey(section, key);
    return line && ParseIniInteger(line->value, value) ? value != 0 : fallback;
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    // Line breaks would split the entry; they cannot be stored in a value.
    std::string clean = value;
    std::replace(clean.begin(), clean.end(), '\n', ' ');
    std::replace(clean.begin(), clean.end(), '\r', ' ');
    const std::string text = key + "=" + clean;
    for (Line& line : lines_)
        if (!line.key.empty() && EqualsIgnoringAsciiCase(line.section, section) &&
            EqualsIgnoringAsciiCase(line.key, key)) {
            // Only a real change marks the file dirty, so writing the same value again leaves
            // UpdateFile nothing to do.
            if (line.text != text || line.value != clean) dirty_ = true;
            line.text = text;
            line.value = clean;
            return;
        }
    Line entry{text, section, key, clean, false};
    // A new key goes after the last non-blank line of its section; a new
    // section goes at the end of the file.
    std::optional<size_t> insertAt;
    // Example: with lines "[A]", "x=1", "" and "[B]", a new key for A gets insertAt 2. It lands
    // right after x=1 and before the blank line.
    for (size_t i = 0; i < lines_.size(); ++i)
        if (EqualsIgnoringAsciiCase(lines_[i].section, section) && (lines_[i].header || !Trim(lines_[i].text).empty()))
            insertAt = i + 1;
    if (insertAt) {
        lines_.insert(lines_.begin() + static_cast<long>(*insertAt), std::move(entry));
    } else {
        // A blank separator is added first when the file ends in a non-blank line, setting the new
        // header apart; it carries the last line's section.
        if (!lines_.empty() && !Trim(lines_.back().text).empty())
            lines_.push_back(Line{"", lines_.back().section, "", "", false});
        lines_.push_back(Line{"[" + section + "]", section, "", "", true});
        lines_.push_back(std::move(entry));
    }
    dirty_ = true;
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::DeleteKey(const std::string& section, const std::string& key) {
    const auto it = std::find_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return !l.key.empty() && EqualsIgnoringAsciiCase(l.section, section) && EqualsIgnoringAsciiCase(l.key, key);
    });
    if (it == lines_.end()) return;
    lines_.erase(it);
    dirty_ = true;
}

void IniFile::UpdateFile() {
    // A file that was not changed is never rewritten, not even to change its line endings.
    if (!dirty_) return;
    std::string text;
    // Each line ends with a newline, the last one included.
    for (const Line& line : lines_) text += line.text + "\n";
    WriteFileAtomically(fileName_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    dirty_ = false;
}

}  // namespace tavrin
