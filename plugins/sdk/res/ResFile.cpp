/*
 * Reads and writes the icons of .res file images. Reading splits the file into entries (two sizes,
 * a type and a name id, a 16-byte fixed tail, then the data, each entry 4-byte aligned), requires
 * the empty marker entry first, indexes RT_ICON images by number, and builds one icon per
 * RT_GROUP_ICON from the image ids its directory lists. Writing does the reverse: marker, every
 * page as an RT_ICON numbered from 1, then one group directory per icon that refers to those
 * numbers in the same order. Any ReadError met while parsing is reported as ResFormatError.
 */
#include "ResFile.h"

#include "platform/CopyBudget.h"
#include "platform/Messages.h"
#include "platform/PageHeader.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace tavrin {

namespace {

// The Win32 resource type numbers of RT_ICON and RT_GROUP_ICON.
constexpr uint16_t kRtIcon = 3;
constexpr uint16_t kRtGroupIcon = 14;
// DataVersion 4, MemoryFlags 2, LanguageId 2, Version 4 and Characteristics 4 bytes make 16, as
// PutEntry writes them.
constexpr uint32_t kFixedHeaderTail = 16;  // DataVersion .. Characteristics
// MemoryFlags written on image entries; the next value goes on group entries.
constexpr uint16_t kMoveableDiscardable = 0x1010;
constexpr uint16_t kPureMoveableDiscardable = 0x1030;

// Rounds up to a multiple of 4: 5 becomes 8, 8 stays 8.
uint64_t Align4(uint64_t offset) { return (offset + 3) & ~uint64_t(3); }

// A resource type or name: a number, or a UTF-16 string.
struct ResId {
    std::optional<uint16_t> number;
    std::u16string text;
};

// Advances at in place, so a type and then a name can be read back to back. 0xFFFF followed by a
// number takes 4 bytes; otherwise it reads UTF-16 units up to and past the terminating 0.
ResId ReadId(const ByteReader& header, uint64_t& at) {
    ResId id;
    if (header.U16(at) == 0xFFFF) {
        id.number = header.U16(at + 2);
        at += 4;
        return id;
    }
    for (uint16_t c; (c = header.U16(at)) != 0; at += 2) id.text += static_cast<char16_t>(c);
    at += 2;
    return id;
}

std::string Utf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        // A high surrogate followed by a low one becomes one code point: D83D DE00 gives 0x1F600,
        // written below as F0 9F 98 80. A lone surrogate becomes U+FFFD.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// UTF-8 where it is valid; any other byte stands for itself (Latin-1).
std::u16string Utf16(const std::string& text) {
    std::u16string out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char b = s[i];
        // Lead byte 0xxxxxxx gives 1 byte, 110xxxxx gives 2, 1110xxxx gives 3 and 11110xxx gives
        // 4; a continuation byte or 0xF8 and up gives 0.
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        uint32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool valid = length > 0 && i + static_cast<size_t>(length) <= n;
        for (int k = 1; valid && k < length; ++k) {
            valid = (s[i + static_cast<size_t>(k)] & 0xC0) == 0x80;
            c = (c << 6) | (s[i + static_cast<size_t>(k)] & 0x3F);
        }
        // A sequence that is cut short or malformed, or that encodes a surrogate or a value past
        // U+10FFFF, falls back to its lead byte alone. A lone 0xE9 becomes U+00E9.
        if (!valid || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            c = b;
            length = 1;
        }
        // Code points above the BMP are split into a surrogate pair.
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += static_cast<size_t>(length);
    }
    return out;
}

struct ResEntry {
    ResId type;
    ResId name;
    std::span<const uint8_t> data;
};

bool AllZero(std::span<const uint8_t> bytes) {
    for (uint8_t b : bytes)
        if (b != 0) return false;
    return true;
}

std::vector<ResEntry> ReadEntries(const ByteReader& file) {
    std::vector<ResEntry> entries;
    for (uint64_t at = 0; at < file.Size(); at = Align4(at)) {
        // Fewer than 8 bytes left that are all zero count as padding; any other short tail goes on
        // to the reads below.
        if (!file.Has(at, 8) && AllZero(file.All().subspan(at))) break;  // trailing padding
        const uint32_t dataSize = file.U32(at);
        const uint32_t headerSize = file.U32(at + 4);
        // The smallest header is 32 bytes: the two sizes, two numeric ids of 4 bytes each, and the
        // fixed tail.
        if (headerSize < 8 + 8 + kFixedHeaderTail) throw ResFormatError(msg::kNotResFile);
        const ByteReader header = file.Sub(at, headerSize);
        uint64_t field = 8;
        ResEntry entry;
        entry.type = ReadId(header, field);
        entry.name = ReadId(header, field);
        // The fixed tail begins at the next 4-byte boundary after the name and must fit inside the
        // header.
        if (!header.Has(Align4(field), kFixedHeaderTail)) throw ResFormatError(msg::kNotResFile);
        entry.data = file.Slice(at + headerSize, dataSize);
        entries.push_back(entry);
        // The next entry starts after the data, rounded up to 4 by the loop step.
        at += uint64_t(headerSize) + dataSize;
    }
    return entries;
}

// A 32-bit resource file opens with an empty entry of type 0 and name 0.
bool StartsWithMarker(const std::vector<ResEntry>& entries) {
    if (entries.empty()) return false;
    const ResEntry& first = entries.front();
    // Comparing an optional with 0 is false when the id is a string, so only a numeric 0 type and
    // a numeric 0 name match.
    return first.data.empty() && first.type.number == 0 && first.name.number == 0;
}

}  // namespace

std::vector<ResIcon> ReadResIcons(std::span<const uint8_t> bytes, const std::string& defaultName) {
    try {
        const ByteReader file(bytes);
        const std::vector<ResEntry> entries = ReadEntries(file);
        if (!StartsWithMarker(entries)) throw ResFormatError(msg::kNotResFile);

        // Of an image stored in several languages, the first one counts.
        std::map<uint16_t, std::span<const uint8_t>> images;
        // Images named by a string are skipped, because directories refer to images only by
        // number.
        for (const ResEntry& e : entries)
            if (e.type.number == kRtIcon && e.name.number) images.emplace(*e.name.number, e.data);

        std::vector<ResIcon> icons;
        // Each copied page is charged against a budget the size of the file.
        CopyBudget budget(bytes.size());
        for (const ResEntry& e : entries) {
            if (e.type.number != kRtGroupIcon) continue;
            const ByteReader group(e.data);
            ResIcon icon;
            // Numbered group 7 of "app.res" is named "app 7"; a string name is converted from
            // UTF-16.
            icon.name = e.name.number ? defaultName + " " + std::to_string(*e.name.number) : Utf8(e.name.text);
            // The directory's count is at offset 4, after two reserved and type words. Each
            // 14-byte entry that follows holds its image id at offset 12, so entry 1 has its id at
            // 6 + 14 + 12 = 32.
            const uint16_t count = group.U16(4);
            for (uint32_t k = 0; k < count; ++k) {
                const auto found = images.find(group.U16(6 + uint64_t(k) * 14 + 12));
                if (found == images.end()) continue;
                budget.Spend(found->second.size());
                icon.pages.emplace_back(found->second.begin(), found->second.end());
            }
            if (!icon.pages.empty()) icons.push_back(std::move(icon));
        }
        return icons;
    } catch (const ReadError&) {
        throw ResFormatError(msg::kNotResFile);
    }
}

// --- Writing -------------------------------------------------------------------------

namespace {

void PutId(Bytes& out, const ResId& id) {
    if (id.number) {
        PutU16(out, 0xFFFF);
        PutU16(out, *id.number);
        return;
    }
    for (char16_t c : id.text) PutU16(out, static_cast<uint16_t>(c));
    PutU16(out, 0);
}

// Ids are padded to 4 bytes, so two numeric ids give headerSize 8 + 8 + 16 = 32. The data is
// padded after it so that the next entry is aligned.
void PutEntry(Bytes& out, const ResId& type, const ResId& name, uint16_t memoryFlags,
              std::span<const uint8_t> data) {
    Bytes header;
    PutId(header, type);
    PutId(header, name);
    while (header.size() % 4 != 0) PutU8(header, 0);
    PutU32(out, static_cast<uint32_t>(data.size()));
    PutU32(out, static_cast<uint32_t>(8 + header.size() + kFixedHeaderTail));
    out.insert(out.end(), header.begin(), header.end());
    PutU32(out, 0);            // DataVersion
    PutU16(out, memoryFlags);
    PutU16(out, 0);            // language neutral
    PutU32(out, 0);            // Version
    PutU32(out, 0);            // Characteristics
    out.insert(out.end(), data.begin(), data.end());
    while (out.size() % 4 != 0) PutU8(out, 0);
}

ResId Number(uint16_t n) { return ResId{n, {}}; }

// Changes ASCII letters only; used so that names differing in case collide.
std::u16string UpperCase(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return text;
}

// Group names: the icon's own when usable, else its position.
std::vector<ResId> GroupNames(const std::vector<ResIcon>& icons) {
    // Names are trimmed of spaces and tabs. A blank name, or one already taken when compared in
    // upper case, falls back to the number i + 1. "Foo", "foo", " " give "Foo", 2 and 3.
    std::vector<ResId> names;
    std::set<std::u16string> taken;
    for (size_t i = 0; i < icons.size(); ++i) {
        std::string name = icons[i].name;
        const size_t first = name.find_first_not_of(" \t");
        name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(" \t") - first + 1);
        const std::u16string text = Utf16(name);
        if (!text.empty() && taken.insert(UpperCase(text)).second)
            names.push_back(ResId{std::nullopt, text});
        else
            names.push_back(Number(static_cast<uint16_t>(i + 1)));
    }
    return names;
}

// Keeps the low 8 bits, so a width of 256 is stored as 0 in a directory entry.
uint8_t LowByte(int64_t v) { return static_cast<uint8_t>(v & 0xFF); }

}  // namespace

Bytes WriteResIcons(const std::vector<ResIcon>& icons) {
    // Resource numbers are 16-bit.
    size_t pages = 0;
    for (const ResIcon& icon : icons) pages += icon.pages.size();
    // Checks both counts before any output, so no id wraps around past 0xFFFF.
    if (pages > 0xFFFF || icons.size() > 0xFFFF) throw Error(msg::kTooManyIconsForRes);
    Bytes out;
    PutEntry(out, Number(0), Number(0), 0, {});
    uint32_t id = 1;
    for (const ResIcon& icon : icons)
        for (const Bytes& page : icon.pages) PutEntry(out, Number(kRtIcon), Number(static_cast<uint16_t>(id++)),
                                                      kMoveableDiscardable, page);
    const std::vector<ResId> names = GroupNames(icons);
    // Restarts at 1 so that each directory entry names the image written for the same page in the
    // loop above.
    id = 1;
    for (size_t i = 0; i < icons.size(); ++i) {
        Bytes group;
        // Directory header: reserved 0, type 1, then the page count.
        PutU16(group, 0);
        PutU16(group, 1);
        PutU16(group, static_cast<uint16_t>(icons[i].pages.size()));
        for (const Bytes& page : icons[i].pages) {
            // A page whose header cannot be read still gets an entry, filled from a default
            // PageHeader.
            const PageHeader h = ReadPageHeader(page).value_or(PageHeader{});
            PutU8(group, LowByte(h.biWidth));
            PutU8(group, LowByte(h.DirectoryHeight()));
            PutU8(group, LowByte(h.biClrUsed));
            PutU8(group, 0);
            PutU16(group, h.biPlanes);
            PutU16(group, h.biBitCount);
            PutU32(group, static_cast<uint32_t>(page.size()));
            PutU16(group, static_cast<uint16_t>(id++));
        }
        PutEntry(out, Number(kRtGroupIcon), names[i], kPureMoveableDiscardable, group);
    }
    return out;
}

}  // namespace tavrin
