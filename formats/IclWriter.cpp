#include "IclWriter.h"

#include "GroupDirectory.h"
#include "PeResources.h"
#include "model/IconList.h"
#include "platform/Messages.h"

#include <stdexcept>

namespace tavrin {

namespace {

constexpr uint32_t kSubdirectory = 0x80000000u;
constexpr uint32_t kRootSize = 16 + 3 * 8;
constexpr uint32_t kLanguageDirectorySize = 24;

// Every section offset and size of the file, computed before writing.
struct Layout {
    uint64_t icons = 0;                // M
    uint64_t pages = 0;                // N
    uint64_t resources = 0;            // K = M + N + 1
    uint64_t languageDirectories = 0;  // D
    uint64_t dataEntries = 0;          // E
    uint64_t dataStart = 0;
    uint64_t contentSize = 0;  // T
    uint64_t sectionSize = 0;  // A
};

Layout ComputeLayout(const IconList& list, uint64_t nameTableSize) {
    Layout l;
    l.icons = static_cast<uint64_t>(list.Count());
    uint64_t pageBytes = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const Icon& icon = list[i];
        l.pages += static_cast<uint64_t>(icon.PageCount());
        for (int p = 0; p < icon.PageCount(); ++p) pageBytes += icon.Page(static_cast<uint16_t>(p)).size();
    }
    l.resources = l.icons + l.pages + 1;
    l.languageDirectories = 88 + 8 * l.resources;
    l.dataEntries = l.languageDirectories + kLanguageDirectorySize * l.resources;
    l.dataStart = l.dataEntries + kResourceDataEntrySize * l.resources;
    l.contentSize = l.dataStart + pageBytes + kGroupHeaderSize * l.icons + kGroupEntrySize * l.pages + nameTableSize;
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
    const Layout l = ComputeLayout(list, nameTable.size());
    IclFileParts parts;
    Bytes& out = parts.head;
    out.reserve(kIclHeadersSize + l.dataStart);
    PutHeaders(out, l, day);
    const uint64_t iconDirectory = kRootSize;
    const uint64_t groupDirectory = iconDirectory + 16 + 8 * l.pages;
    const uint64_t namesDirectory = groupDirectory + 16 + 8 * l.icons;

    PutDirectoryHeader(out, day, 3);
    PutEntry(out, 3, kSubdirectory + iconDirectory);
    PutEntry(out, 14, kSubdirectory + groupDirectory);
    PutEntry(out, kNameTableType, kSubdirectory + namesDirectory);

    // Resources are numbered pages first (icon by icon), then groups, then
    // the name table; language directory j serves resource j.
    const auto languageDirectory = [&](uint64_t j) { return l.languageDirectories + kLanguageDirectorySize * (j - 1); };
    PutDirectoryHeader(out, day, l.pages);
    for (uint64_t j = 1; j <= l.pages; ++j)
        PutEntry(out, static_cast<uint32_t>(j), kSubdirectory + languageDirectory(j));
    PutDirectoryHeader(out, day, l.icons);
    for (uint64_t g = 1; g <= l.icons; ++g)
        PutEntry(out, static_cast<uint32_t>(g), kSubdirectory + languageDirectory(l.pages + g));
    PutDirectoryHeader(out, day, 1);
    PutEntry(out, 1, kSubdirectory + languageDirectory(l.resources));

    for (uint64_t j = 1; j <= l.resources; ++j) {
        PutDirectoryHeader(out, day, 1);
        PutEntry(out, 0, l.dataEntries + kResourceDataEntrySize * (j - 1));
    }

    // Data entries: addresses of the data, which follows them byte-packed.
    uint64_t address = kIclHeadersSize + l.dataStart;
    const auto putDataEntry = [&](uint64_t size) {
        PutU32(out, static_cast<uint32_t>(address));
        PutU32(out, static_cast<uint32_t>(size));
        PutU32(out, 0);
        PutU32(out, 0);
        address += size;
    };
    for (int i = 0; i < list.Count(); ++i)
        for (int p = 0; p < list[i].PageCount(); ++p) {
            const Bytes& page = list[i].Page(static_cast<uint16_t>(p));
            putDataEntry(page.size());
            parts.pages.emplace_back(page);
        }
    for (int i = 0; i < list.Count(); ++i)
        putDataEntry(kGroupHeaderSize + kGroupEntrySize * static_cast<uint64_t>(list[i].PageCount()));
    putDataEntry(nameTable.size());

    uint32_t firstId = 1;
    for (int i = 0; i < list.Count(); ++i) {
        PutGroupDirectory(parts.tail, list[i], static_cast<uint16_t>(firstId));
        firstId += static_cast<uint32_t>(list[i].PageCount());
    }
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
