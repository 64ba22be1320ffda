#include "IclWriter.h"

#include "GroupDirectory.h"
#include "PeResources.h"
#include "model/AniFile.h"
#include "model/IconList.h"
#include "platform/Messages.h"

#include <map>
#include <stdexcept>

namespace tavrin {

namespace {

constexpr uint32_t kSubdirectory = 0x80000000u;
constexpr uint32_t kLanguageDirectorySize = 24;

// One resource of the file: its type, its number, and how many bytes its
// data takes.
struct Resource {
    uint32_t type = 0;
    uint32_t id = 0;
    uint64_t size = 0;
};

// Every resource and every section offset and size of the file, computed
// before writing. Resources are in type order (the order of the tree),
// and in list order within a type; language directory, data entry and
// data of resource j come in that same order.
struct Layout {
    std::vector<Resource> resources;
    std::vector<std::pair<uint32_t, uint64_t>> types;  // type and its number of resources
    uint64_t pages = 0;
    uint64_t icons = 0;
    uint64_t languageDirectories = 0;
    uint64_t dataEntries = 0;
    uint64_t dataStart = 0;
    uint64_t contentSize = 0;  // T
    uint64_t sectionSize = 0;  // A
};

// Cursors are stored as cursor groups of RT_CURSOR pages; pages and groups
// are numbered across icons and cursors alike, in list order, so that a
// reader that merges both kinds by number gets the list's order back, and
// one that knows only icon groups still finds every icon.
// An animated cursor is one RT_ANICURSOR resource, an .ani file, numbered
// as the groups are.
Layout ComputeLayout(const IconList& list, uint64_t nameTableSize, const std::vector<Bytes>& animations) {
    Layout l;
    std::map<uint32_t, std::vector<Resource>> byType;
    bool cursors = false;
    size_t animation = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const Icon& icon = list[i];
        if (icon.Kind() == IconKind::AnimatedCursor) {
            byType[RT_ANICURSOR_ID].push_back(
                {RT_ANICURSOR_ID, static_cast<uint32_t>(++l.icons), animations[animation++].size()});
            continue;
        }
        cursors = cursors || icon.IsCursor();
        const uint32_t pageType = icon.IsCursor() ? RT_CURSOR_CODE : RT_ICON_CODE;
        const uint64_t prefix = icon.IsCursor() ? kCursorHotspotSize : 0;
        for (int p = 0; p < icon.PageCount(); ++p)
            byType[pageType].push_back(
                {pageType, static_cast<uint32_t>(++l.pages), prefix + icon.Page(static_cast<uint16_t>(p)).size()});
        const uint32_t groupType = icon.IsCursor() ? RT_GROUP_CURSOR_CODE : RT_GROUP_ICON_CODE;
        byType[groupType].push_back({groupType, static_cast<uint32_t>(++l.icons),
                                     kGroupHeaderSize + kGroupEntrySize * static_cast<uint64_t>(icon.PageCount())});
    }
    byType[kNameTableType].push_back({kNameTableType, 1, nameTableSize});
    // A library of icons alone has exactly these three types, as it always had.
    byType.try_emplace(RT_ICON_CODE);
    byType.try_emplace(RT_GROUP_ICON_CODE);
    if (cursors) {
        byType.try_emplace(RT_CURSOR_CODE);
        byType.try_emplace(RT_GROUP_CURSOR_CODE);
    }
    uint64_t directories = 16 + 8 * static_cast<uint64_t>(byType.size());
    for (const auto& [type, resources] : byType) {
        l.types.emplace_back(type, resources.size());
        directories += 16 + 8 * static_cast<uint64_t>(resources.size());
        l.resources.insert(l.resources.end(), resources.begin(), resources.end());
    }
    const auto count = static_cast<uint64_t>(l.resources.size());
    l.languageDirectories = directories;
    l.dataEntries = l.languageDirectories + kLanguageDirectorySize * count;
    l.dataStart = l.dataEntries + kResourceDataEntrySize * count;
    l.contentSize = l.dataStart;
    for (const Resource& r : l.resources) l.contentSize += r.size;
    l.sectionSize = (l.contentSize + 15) / 16 * 16;
    if (l.sectionSize + kIclHeadersSize > 0xFFFFFFFFu || l.pages > 0xFFFF || l.icons > 0xFFFF)
        throw Error(msg::kLibraryTooLarge);
    return l;
}

void PutZeros(Bytes& out, size_t count) { out.insert(out.end(), count, 0); }

void PutHeaders(Bytes& out, const Layout& l, uint32_t day) {
    const auto sectionSize = static_cast<uint32_t>(l.sectionSize);
    const auto contentSize = static_cast<uint32_t>(l.contentSize);
    out.assign(kIclHeadersSize, 0);
    uint8_t* b = out.data();
    b[0] = 'M';
    b[1] = 'Z';
    PutU32At(b + 0x3C, 64);
    b[64] = 'P';
    b[65] = 'E';
    PutU16At(b + 68, 0x014C);  // i386
    PutU16At(b + 70, 1);       // one section
    PutU32At(b + 72, day);
    PutU16At(b + 84, 224);  // size of the PE32 optional header
    PutU16At(b + 86, 0x010F);
    PutU16At(b + 88, 0x010B);  // PE32
    b[90] = 6;                 // linker version
    PutU32At(b + 96, sectionSize);
    PutU32At(b + 108, kIclHeadersSize);
    PutU32At(b + 112, kIclHeadersSize);
    PutU32At(b + 116, 0x00400000);
    PutU32At(b + 120, 16);
    PutU32At(b + 124, 16);
    PutU16At(b + 128, 4);
    PutU32At(b + 144, sectionSize + kIclHeadersSize);
    PutU32At(b + 148, kIclHeadersSize);
    PutU16At(b + 156, 2);  // GUI subsystem
    PutU32At(b + 160, 0x100000);
    PutU32At(b + 164, 0x1000);
    PutU32At(b + 168, 0x100000);
    PutU32At(b + 172, 0x1000);
    PutU32At(b + 180, 16);
    PutU32At(b + 200, kIclHeadersSize);  // resource directory
    PutU32At(b + 204, contentSize);
    // The section header.
    const char name[] = ".rsrc";
    for (int i = 0; i < 5; ++i) b[312 + i] = static_cast<uint8_t>(name[i]);
    PutU32At(b + 320, contentSize);
    PutU32At(b + 324, kIclHeadersSize);
    PutU32At(b + 328, sectionSize);
    PutU32At(b + 332, kIclHeadersSize);
    PutU32At(b + 348, 0x40000040);
}

void PutDirectoryHeader(Bytes& out, uint32_t day, uint64_t idEntries) {
    PutU32(out, 0);
    PutU32(out, day);
    PutU32(out, 0);  // version 0.0
    PutU16(out, 0);
    PutU16(out, static_cast<uint16_t>(idEntries));
}

void PutEntry(Bytes& out, uint32_t id, uint64_t offsetToData) {
    PutU32(out, id);
    PutU32(out, static_cast<uint32_t>(offsetToData));
}

}  // namespace

uint32_t DayNumber(const QDate& date) {
    // Julian day 1721426 is 1 January of year 1 (proleptic Gregorian).
    return static_cast<uint32_t>(date.toJulianDay() - 1721425);
}

IclFileParts IclFile(const IconList& list, const Bytes& nameTable, uint32_t day) {
    std::vector<Bytes> animations;
    for (int i = 0; i < list.Count(); ++i)
        if (list[i].Kind() == IconKind::AnimatedCursor) animations.push_back(AniStream(list[i]));
    const Layout l = ComputeLayout(list, nameTable.size(), animations);
    IclFileParts parts;
    Bytes& out = parts.head;
    out.reserve(kIclHeadersSize + l.dataStart);
    PutHeaders(out, l, day);

    // The root, then one directory of names per type, then a language
    // directory per resource (language directory j serves resource j).
    PutDirectoryHeader(out, day, l.types.size());
    uint64_t typeDirectory = 16 + 8 * static_cast<uint64_t>(l.types.size());
    for (const auto& [type, count] : l.types) {
        PutEntry(out, type, kSubdirectory + typeDirectory);
        typeDirectory += 16 + 8 * count;
    }
    const auto languageDirectory = [&](uint64_t j) { return l.languageDirectories + kLanguageDirectorySize * j; };
    uint64_t j = 0;
    for (const auto& [type, count] : l.types) {
        PutDirectoryHeader(out, day, count);
        for (uint64_t k = 0; k < count; ++k, ++j)
            PutEntry(out, l.resources[j].id, kSubdirectory + languageDirectory(j));
    }
    for (j = 0; j < l.resources.size(); ++j) {
        PutDirectoryHeader(out, day, 1);
        PutEntry(out, 0, l.dataEntries + kResourceDataEntrySize * j);
    }

    // Data entries: addresses of the data, which follows them byte-packed.
    uint64_t address = kIclHeadersSize + l.dataStart;
    for (const Resource& r : l.resources) {
        PutU32(out, static_cast<uint32_t>(address));
        PutU32(out, static_cast<uint32_t>(r.size));
        PutU32(out, 0);
        PutU32(out, 0);
        address += r.size;
    }

    // The pages, cursors' (each after its hotspot) before icons'; then the
    // group directories in the same order; then the animated cursors; then
    // the name table.
    parts.hotspots.reserve(static_cast<size_t>(l.pages));
    for (const bool cursors : {true, false})
        for (int i = 0; i < list.Count(); ++i) {
            const Icon& icon = list[i];
            if (icon.IsCursor() != cursors || icon.Kind() == IconKind::AnimatedCursor) continue;
            for (int p = 0; p < icon.PageCount(); ++p) {
                const auto index = static_cast<uint16_t>(p);
                if (cursors) {
                    Bytes& hotspot = parts.hotspots.emplace_back();
                    PutU16(hotspot, icon.PageHotspot(index).x);
                    PutU16(hotspot, icon.PageHotspot(index).y);
                    parts.pages.emplace_back(hotspot);
                }
                parts.pages.emplace_back(icon.Page(index));
            }
        }
    std::vector<uint16_t> firstIds;
    uint32_t firstId = 1;
    for (int i = 0; i < list.Count(); ++i) {
        firstIds.push_back(static_cast<uint16_t>(firstId));
        if (list[i].Kind() != IconKind::AnimatedCursor) firstId += static_cast<uint32_t>(list[i].PageCount());
    }
    for (const bool cursors : {true, false})
        for (int i = 0; i < list.Count(); ++i) {
            if (list[i].IsCursor() != cursors || list[i].Kind() == IconKind::AnimatedCursor) continue;
            if (cursors)
                PutCursorGroupDirectory(parts.tail, list[i], firstIds[static_cast<size_t>(i)]);
            else
                PutGroupDirectory(parts.tail, list[i], firstIds[static_cast<size_t>(i)]);
        }
    for (const Bytes& ani : animations) parts.tail.insert(parts.tail.end(), ani.begin(), ani.end());
    parts.tail.insert(parts.tail.end(), nameTable.begin(), nameTable.end());
    PutZeros(parts.tail, static_cast<size_t>(l.sectionSize - l.contentSize));
    uint64_t total = 0;
    for (const auto& piece : parts.Pieces()) total += piece.size();
    if (total != kIclHeadersSize + l.sectionSize) throw std::logic_error("icon library layout mismatch");
    return parts;
}

std::vector<std::span<const uint8_t>> IclFileParts::Pieces() const {
    std::vector<std::span<const uint8_t>> pieces{head};
    pieces.insert(pieces.end(), pages.begin(), pages.end());
    pieces.emplace_back(tail);
    return pieces;
}

Bytes IclFileImage(const IconList& list, const Bytes& nameTable, uint32_t day) {
    const IclFileParts parts = IclFile(list, nameTable, day);
    Bytes out;
    for (const auto& piece : parts.Pieces()) out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

}  // namespace tavrin
