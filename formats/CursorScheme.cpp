#include "CursorScheme.h"

#include "platform/AsciiText.h"
#include "platform/FilePath.h"
#include "platform/IconNameEncoding.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace tavrin {

namespace {

// A scheme's .inf is a few KiB; anything near this is not one.
constexpr uint64_t kMaxInfSize = 1 << 20;
// A value after %NAME% substitution; longer ones are not paths of a scheme
// (and a line of many references to a long string must not grow without
// bound).
constexpr size_t kMaxValueLength = 32 * 1024;

constexpr const char* kSchemesKey = "Control Panel\\Cursors\\Schemes";
constexpr const char* kCursorsKey = "Control Panel\\Cursors";

// The text as UTF-8: UTF-16 by its byte order mark (or a first character
// that is plain ASCII in little-endian UTF-16), else UTF-8 when valid,
// else Windows-1252.
std::string DecodeText(std::span<const uint8_t> bytes) {
    const bool le = bytes.size() >= 2 &&
                    ((bytes[0] == 0xff && bytes[1] == 0xfe) || (bytes[0] != 0 && bytes[0] < 0x80 && bytes[1] == 0));
    const bool be = bytes.size() >= 2 && bytes[0] == 0xfe && bytes[1] == 0xff;
    if (le || be) {
        std::u16string units(bytes.size() / 2, u'\0');
        for (size_t i = 0; i < units.size(); ++i) {
            const uint8_t lo = bytes[2 * i + (be ? 1 : 0)];
            const uint8_t hi = bytes[2 * i + (be ? 0 : 1)];
            units[i] = static_cast<char16_t>(lo | hi << 8);
        }
        if (!units.empty() && units[0] == u'\xfeff') units.erase(0, 1);
        return QString::fromStdU16String(units).toStdString();
    }
    if (bytes.size() >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf) bytes = bytes.subspan(3);
    return NameToText(std::string(bytes.begin(), bytes.end())).toStdString();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

// The line without its comment: a ';' outside double quotes starts one.
std::string WithoutComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ';' && !quoted) return line.substr(0, i);
    }
    return line;
}

// The comma-separated fields of a line, quotes kept (commas inside quotes
// do not separate).
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// A field without blanks and quotes around it; "" inside quotes is one '"'.
std::string Unquote(const std::string& field) {
    const std::string text = Trim(field);
    std::string out;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') {
            out += text[i];
        } else if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
            out += '"';
            ++i;
        } else {
            quoted = !quoted;
        }
    }
    return out;
}

struct Section {
    std::string name;  // lower case
    std::vector<std::string> lines;
};

std::vector<Section> ReadSections(const std::string& text) {
    std::vector<Section> sections{{"", {}}};
    for (const std::string& raw : SplitLines(text)) {
        const std::string line = Trim(WithoutComment(raw));
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            sections.push_back({LowerCaseAscii(Trim(line.substr(1, line.size() - 2))), {}});
        } else {
            sections.back().lines.push_back(line);
        }
    }
    return sections;
}

using Strings = std::map<std::string, std::string>;  // lower-case key -> value

Strings ReadStrings(const std::vector<Section>& sections) {
    Strings strings;
    for (const Section& section : sections) {
        if (section.name != "strings") continue;
        for (const std::string& line : section.lines) {
            const size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            strings.emplace(LowerCaseAscii(Unquote(line.substr(0, eq))), Unquote(line.substr(eq + 1)));
        }
    }
    return strings;
}

// %NAME% replaced by its string, %% by %; a name [Strings] lacks (a
// directory number such as %10%, %SystemRoot%) stays as written. The
// strings put in are not looked at again, so references cannot loop.
// Nothing when the result grows past kMaxValueLength.
std::optional<std::string> Substitute(const std::string& text, const Strings& strings) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t end = text[i] == '%' ? text.find('%', i + 1) : std::string::npos;
        if (end == std::string::npos) {
            out += text[i++];
        } else {
            const std::string key = text.substr(i + 1, end - i - 1);
            const auto found = strings.find(LowerCaseAscii(key));
            if (key.empty()) {
                out += '%';
            } else if (found != strings.end()) {
                out += found->second;
            } else {
                out += text.substr(i, end - i + 1);
            }
            i = end + 1;
        }
        if (out.size() > kMaxValueLength) return std::nullopt;
    }
    return out;
}

// The file name at the end of a path as the registry holds it.
std::string LastPathPart(const std::string& path) {
    const std::string trimmed = Trim(path);
    const size_t slash = trimmed.find_last_of("\\/");
    return Trim(slash == std::string::npos ? trimmed : trimmed.substr(slash + 1));
}

bool IsCurrentUserRoot(const std::string& root) {
    const std::string upper = UpperCaseAscii(Trim(root));
    return upper == "HKCU" || upper == "HKEY_CURRENT_USER";
}

// A registry line: root, subkey, value name, flags, data (which, unquoted,
// may itself hold commas).
struct RegistryLine {
    std::string subkey;
    std::string valueName;
    std::string data;
};

std::optional<RegistryLine> ReadRegistryLine(const std::string& line, const Strings& strings) {
    const std::vector<std::string> fields = SplitFields(line);
    if (fields.size() < 5 || !IsCurrentUserRoot(fields[0])) return std::nullopt;
    std::string data = fields[4];
    for (size_t i = 5; i < fields.size(); ++i) data += "," + fields[i];
    const auto subkey = Substitute(Unquote(fields[1]), strings);
    const auto valueName = Substitute(Unquote(fields[2]), strings);
    const auto value = Substitute(Unquote(data), strings);
    if (!subkey || !valueName || !value) return std::nullopt;
    return RegistryLine{*subkey, *valueName, *value};
}

void FillFromSchemeList(const std::string& list, CursorSchemeInf& scheme) {
    const std::vector<std::string> files = SplitFields(list);
    const auto& roles = AllCursorRoles();
    for (size_t i = 0; i < files.size() && i < roles.size(); ++i) {
        const std::string file = LastPathPart(files[i]);
        if (!file.empty()) scheme.files.emplace(roles[i], file);
    }
}

void FillFromRoleStrings(const Strings& strings, CursorSchemeInf& scheme) {
    for (const auto& [key, value] : strings) {
        const auto role = CursorRoleNamed(key);
        const auto path = Substitute(value, strings);
        if (!role || !path) continue;
        const std::string file = LastPathPart(*path);
        if (!file.empty()) scheme.files.emplace(*role, file);
    }
}

// The regular files of folder by their names in lower case (ASCII letters:
// Windows folds more, but cursor packs name their files in ASCII).
std::map<std::string, std::filesystem::path> FilesByLowerCaseName(const std::filesystem::path& folder) {
    std::map<std::string, std::filesystem::path> files;
    std::error_code error;
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
    for (const auto& entry : std::filesystem::directory_iterator(where, error)) {
        if (entry.is_regular_file(error)) files.emplace(LowerCaseAscii(entry.path().filename().string()), entry.path());
    }
    return files;
}

}  // namespace

CursorSchemeInf ParseCursorSchemeInf(std::span<const uint8_t> bytes) {
    const std::vector<Section> sections = ReadSections(DecodeText(bytes));
    const Strings strings = ReadStrings(sections);
    CursorSchemeInf scheme;
    bool listed = false;  // the first scheme line wins; an .inf may install several
    std::string defaultName;
    for (const Section& section : sections) {
        for (const std::string& line : section.lines) {
            const auto reg = ReadRegistryLine(line, strings);
            if (!reg) continue;
            if (EqualsIgnoringAsciiCase(reg->subkey, kSchemesKey) && !listed) {
                listed = true;
                scheme.name = reg->valueName;
                FillFromSchemeList(reg->data, scheme);
            } else if (EqualsIgnoringAsciiCase(reg->subkey, kCursorsKey)) {
                if (reg->valueName.empty()) defaultName = reg->data;
                const auto role = CursorRoleNamed(reg->valueName);
                const std::string file = LastPathPart(reg->data);
                // A role the scheme line named keeps that file.
                if (role && !file.empty()) scheme.files.emplace(*role, file);
            }
        }
    }
    // Without registry lines, [Strings] entries named after roles say it.
    if (scheme.files.empty()) FillFromRoleStrings(strings, scheme);
    if (scheme.files.empty()) throw Error(msg::kNotCursorScheme);
    if (scheme.name.empty()) scheme.name = defaultName;
    if (scheme.name.empty()) {
        const auto found = strings.find("scheme_name");
        if (found != strings.end()) scheme.name = found->second;
    }
    return scheme;
}

CursorSchemeFiles ReadCursorScheme(const std::string& folderOrInf) {
    namespace fs = std::filesystem;
    std::vector<fs::path> infs;
    std::error_code error;
    if (fs::is_directory(folderOrInf, error)) {
        for (const auto& entry : fs::directory_iterator(folderOrInf, error)) {
            if (EqualsIgnoringAsciiCase(FileExtension(entry.path().string()), ".inf") && entry.is_regular_file(error)) {
                infs.push_back(entry.path());
            }
        }
        if (error) throw FileError(msg::CannotOpenFolder(folderOrInf, error.message()), folderOrInf);
        if (infs.empty()) throw Error(msg::kNoCursorSchemeFile, folderOrInf);
        std::sort(infs.begin(), infs.end());
    } else {
        infs.emplace_back(folderOrInf);
    }

    for (const fs::path& inf : infs) {
        CursorSchemeInf scheme;
        try {
            scheme = ParseCursorSchemeInf(ReadWholeFile(inf.string(), kMaxInfSize));
        } catch (const FileError&) {
            throw;
        } catch (const Error&) {
            if (&inf == &infs.back()) throw Error(msg::kNotCursorScheme, inf.string());
            continue;  // another .inf of the folder may be the scheme's
        }
        CursorSchemeFiles found{scheme.name, inf.string(), {}, {}};
        const std::map<std::string, fs::path> present = FilesByLowerCaseName(inf.parent_path());
        for (const auto& [role, file] : scheme.files) {
            const auto it = present.find(LowerCaseAscii(file));
            if (it != present.end()) {
                found.paths.emplace(role, it->second.string());
            } else {
                found.missing.emplace_back(role, file);
            }
        }
        return found;
    }
    throw Error(msg::kNotCursorScheme, folderOrInf);  // not reached: the last .inf throws
}

}  // namespace tavrin
