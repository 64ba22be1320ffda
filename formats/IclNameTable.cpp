#include "IclNameTable.h"

#include "model/uIconList.h"

#include <QFileInfo>

#include <cstdio>

namespace {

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

void ParseNameTable(const ByteReader& r, uint64_t offset, TKxIconList& list, int first) {
    try {
        uint64_t p = offset;
        int64_t k = 0;
        bool seen = false;
        for (uint8_t length = r.U8(p); length != 0; length = r.U8(p)) {
            const auto text = r.Slice(p + 1, length);
            const std::string name = UpToZero(std::string(text.begin(), text.end()));
            p += uint64_t(length) + 1;
            if (!seen) {
                seen = IsIclMarker(name);
                continue;
            }
            if (first + k < list.Count()) list.Items(static_cast<int>(first + k)).SetName(name);
            ++k;
        }
    } catch (const ReadError&) {
        // A table cut short keeps the names read so far.
    }
}

void GiveDefaultNames(TKxIconList& list, int first, const std::string& fileName) {
    const std::string base = QFileInfo(QString::fromStdString(fileName)).completeBaseName().toStdString();
    for (int i = std::max(first, 0); i < list.Count(); ++i) {
        TKxIcon& icon = list.Items(i);
        if (!TrimBlanks(icon.Name()).empty()) continue;
        char number[16];
        std::snprintf(number, sizeof number, "%03d", i + 1);
        icon.SetName(base + " " + number);
    }
}

std::vector<std::string> NameTableEntries(const TKxIconList& list) {
    std::vector<std::string> entries{"ICL"};
    for (int i = 0; i < list.Count(); ++i) {
        std::string name = UpToZero(TrimBlanks(list.Items(i).Name()));
        if (TrimBlanks(list.Items(i).Name()).empty()) name = "Icon " + std::to_string(i + 1);
        entries.push_back(ShortString(name));
    }
    return entries;
}

Bytes NameTableBytes(const std::vector<std::string>& entries) {
    Bytes out;
    for (const std::string& entry : entries) {
        PutU8(out, static_cast<uint8_t>(entry.size()));
        out.insert(out.end(), entry.begin(), entry.end());
    }
    PutU8(out, 0);
    return out;
}
