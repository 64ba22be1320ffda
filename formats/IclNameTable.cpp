/*
 * Reads and writes an icon library's name table, a run of length-prefixed text entries.
 * ReadNameTable skips entries up to and including the "ICL" marker and keeps the rest. NewIconName
 * and NameNewIcons name freshly loaded icons from those entries, falling back to the file's base
 * name. NameTableEntries and NameTableBytes build and serialize the table for writing.
 */
#include "IclNameTable.h"

#include "model/IconList.h"

#include <QFileInfo>

#include <cstdio>

namespace tavrin {

namespace {

// Clearing bit 0x20 folds lowercase ASCII to uppercase, so 'i' (0x69) becomes 'I' (0x49) and "icl"
// matches.
bool IsIclMarker(const std::string& name) {
    if (name.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i)
        if ((name[i] & ~0x20) != "ICL"[i]) return false;
    return true;
}

// Text up to its first zero byte.
std::string UpToZero(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace

std::string TrimBlanks(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}

std::vector<std::string> ReadNameTable(const ModuleSource& file, uint64_t offset) {
    std::vector<std::string> names;
    try {
        uint64_t p = offset;
        bool seen = false;
        // Each entry is a length byte plus that many bytes, so p moves by length + 1, and a zero
        // length ends the loop; a read past the file throws ReadError.
        for (uint8_t length = file.U8(p); length != 0; length = file.U8(p)) {
            const auto text = file.Range(p + 1, length).All();
            std::string name = UpToZero(std::string(text.begin(), text.end()));
            p += uint64_t(length) + 1;
            if (seen)
                names.push_back(std::move(name));
            else
                seen = IsIclMarker(name);
        }
    } catch (const ReadError&) {
        // A table cut short keeps the names read so far.
    }
    return names;
}

std::string NewIconName(const std::vector<std::string>& tableNames, size_t k, int position,
                        const std::string& fileName) {
    // Blankness is tested on the cut, trimmed text, but the full table entry is returned.
    if (k < tableNames.size() && !TrimBlanks(CutToPluginTextLength(tableNames[k])).empty()) return tableNames[k];
    const std::string base = QFileInfo(QString::fromStdString(fileName)).completeBaseName().toStdString();
    char number[16];
    // Pads to three digits: 7 gives "007" and 1234 stays "1234".
    std::snprintf(number, sizeof number, "%03d", position);
    return base + " " + number;
}

void NameNewIcons(IconList& list, int first, const std::vector<std::string>& tableNames, const std::string& fileName) {
    // Table index is i - first, so entry 0 names icon first, at 1-based position first + 1.
    for (int i = std::max(first, 0); i < list.Count(); ++i)
        list[i].SetName(NewIconName(tableNames, static_cast<size_t>(i - first), i + 1, fileName));
}

std::vector<std::string> NameTableEntries(const IconList& list) {
    std::vector<std::string> entries{"ICL"};
    for (int i = 0; i < list.Count(); ++i) {
        std::string name = UpToZero(TrimBlanks(list[i].Name()));
        if (TrimBlanks(list[i].Name()).empty()) name = "Icon " + std::to_string(i + 1);
        entries.push_back(CutToPluginTextLength(name));
    }
    return entries;
}

Bytes NameTableBytes(const std::vector<std::string>& entries) {
    Bytes out;
    for (const std::string& entry : entries) {
        PutU8(out, static_cast<uint8_t>(entry.size()));
        out.insert(out.end(), entry.begin(), entry.end());
    }
    // Closing zero length byte that ReadNameTable stops on.
    PutU8(out, 0);
    return out;
}

}  // namespace tavrin
