/*
 * Builds minimal PE and NE module images in memory so reader tests can describe a resource layout
 * as data. For PE, ResourceSection lays out a resource tree, with all directories first, then
 * 16-byte data entries, then the raw bytes. Pe then wraps that tree in a header block padded to
 * kSectionFileOffset, with one section and data directory 2 both pointing at it. For NE, Ne writes
 * a resource table whose record offsets stay zero until putData places each resource at a
 * unit-aligned position and patches them. Group and NameTable build the payloads placed inside
 * these resources.
 */
#include "ModuleBuilder.h"

namespace tavrin {

namespace modules {

namespace {

// The headers sit in zeros below this file offset and the section starts here, so the section
// header must end before it (it ends at 0x1B0 for PE32+).
constexpr uint32_t kSectionFileOffset = 0x400;

// Writes only the ID-entry count at offset 14 of the 16-byte directory header; every other header
// field stays zero, so all entries count as ID entries.
void PutDirectory(Bytes& out, uint64_t at, size_t entries) { PutU16At(&out[at + 14], static_cast<uint16_t>(entries)); }

// An 8-byte directory entry holding the ID and then an offset from the section start.
void PutEntryAt(Bytes& out, uint64_t at, uint32_t name, uint32_t offsetToData) {
    PutU32At(&out[at], name);
    PutU32At(&out[at + 4], offsetToData);
}

// The resource tree: directories first, then data entries, then data.
Bytes ResourceSection(const std::vector<ResourceType>& types, uint32_t sectionAddress) {
    // Sizes all directories: the root, plus 16+8n per type and per resource. Example: one type,
    // one resource, one language gives 24+24+24 = 72 bytes and leaves = 1.
    uint64_t size = 16 + 8 * types.size();
    size_t leaves = 0;
    for (const auto& t : types) {
        size += 16 + 8 * t.resources.size();
        for (const auto& r : t.resources) {
            size += 16 + 8 * r.languages.size();
            leaves += r.languages.size();
        }
    }
    // Data entries start right after the last directory; in the example they start at 72, and the
    // resource bytes start at 72+16 = 88.
    const uint64_t dataEntries = size;
    uint64_t data = dataEntries + 16 * leaves;
    // Only the directories and data entries are allocated here; resource bytes are appended later,
    // so out.size() at each append is that resource's offset.
    Bytes out(data, 0);

    PutDirectory(out, 0, types.size());
    // Next free directory offset. Layout is depth-first: each type's directory is followed by the
    // name directories of its resources, before the next type.
    uint64_t next = 16 + 8 * types.size();
    uint64_t entry = dataEntries;
    for (size_t ti = 0; ti < types.size(); ++ti) {
        const auto& t = types[ti];
        const uint64_t typeDir = next;
        // The high bit marks the offset as pointing to a subdirectory rather than a data entry.
        PutEntryAt(out, 16 + 8 * ti, t.id, 0x80000000u | static_cast<uint32_t>(typeDir));
        PutDirectory(out, typeDir, t.resources.size());
        next += 16 + 8 * t.resources.size();
        for (size_t ri = 0; ri < t.resources.size(); ++ri) {
            const auto& r = t.resources[ri];
            const uint64_t nameDir = next;
            PutEntryAt(out, typeDir + 16 + 8 * ri, r.id, 0x80000000u | static_cast<uint32_t>(nameDir));
            PutDirectory(out, nameDir, r.languages.size());
            next += 16 + 8 * r.languages.size();
            for (size_t li = 0; li < r.languages.size(); ++li) {
                const auto& [language, bytes] = r.languages[li];
                // No high bit here, so the offset points at the 16-byte data entry for this
                // language.
                PutEntryAt(out, nameDir + 16 + 8 * li, language, static_cast<uint32_t>(entry));
                // Must run before the insert below: the data's RVA is sectionAddress plus its
                // offset. In the example that is 0x3000 + 88 = 0x3058.
                PutU32At(&out[entry], static_cast<uint32_t>(sectionAddress + out.size()));
                PutU32At(&out[entry + 4], static_cast<uint32_t>(bytes.size()));
                // Resource bytes are packed back to back with no padding between them.
                out.insert(out.end(), bytes.begin(), bytes.end());
                entry += 16;
            }
        }
    }
    // Pads the section to a multiple of 16 (for example 93 becomes 96).
    out.resize((out.size() + 15) / 16 * 16, 0);
    return out;
}

}  // namespace

Resource One(uint32_t id, Bytes data) { return {id, {{0x409, std::move(data)}}}; }

// The header block is zero-filled up to kSectionFileOffset, and the MZ stub's e_lfanew at 0x3C
// points to the PE signature at 0x80.
Bytes Pe(const std::vector<ResourceType>& types, const PeOptions& options) {
    const Bytes section = ResourceSection(types, options.sectionAddress);
    Bytes out(kSectionFileOffset, 0);
    out[0] = 'M';
    out[1] = 'Z';
    PutU32At(&out[0x3C], 0x80);
    const uint32_t pe = 0x80;
    out[pe] = 'P';
    out[pe + 1] = 'E';
    // 224 and 240 are the PE32 and PE32+ optional-header sizes with all 16 data directories. They
    // must match the magic written at the optional header's start.
    const uint16_t optionalSize = options.pe32plus ? 240 : 224;
    PutU16At(&out[pe + 4], options.pe32plus ? 0x8664 : 0x014C);
    PutU16At(&out[pe + 6], 1);
    PutU16At(&out[pe + 20], optionalSize);
    PutU16At(&out[pe + 22], 0x2102);
    const uint32_t optional = pe + 24;
    PutU16At(&out[optional], options.pe32plus ? 0x020B : 0x010B);
    // The data directories begin 96 or 112 bytes into the optional header, and the directory count
    // is the dword just before them.
    const uint32_t directories = options.pe32plus ? 112 : 96;
    PutU32At(&out[optional + directories - 4], 16);  // NumberOfRvaAndSizes
    // Entry 2 is 2×8 = 16 bytes in; it gets the section's RVA and size.
    PutU32At(&out[optional + directories + 16], options.sectionAddress);
    PutU32At(&out[optional + directories + 20], static_cast<uint32_t>(section.size()));
    // The section header follows the optional header, at 0x80+24+224 = 0x178 for PE32.
    const uint32_t header = optional + optionalSize;
    // Names longer than 8 bytes are cut; an 8-byte name has no terminator.
    for (size_t i = 0; i < options.sectionName.size() && i < 8; ++i)
        out[header + i] = static_cast<uint8_t>(options.sectionName[i]);
    PutU32At(&out[header + 8], static_cast<uint32_t>(section.size()));
    PutU32At(&out[header + 12], options.sectionAddress);
    PutU32At(&out[header + 16], static_cast<uint32_t>(section.size()));
    // Virtual size equals raw size and raw data starts at 0x400, so an RVA in the section maps to
    // file offset rva − sectionAddress + 0x400.
    PutU32At(&out[header + 20], kSectionFileOffset);
    PutU32At(&out[header + 36], 0x40000040);
    out.insert(out.end(), section.begin(), section.end());
    return out;
}

// A 6-byte header (reserved 0, type 1, count) followed by one 14-byte entry per image: eight zero
// bytes, the size, then the ID. Two images give 6+28 = 34 bytes.
Bytes Group(const std::vector<std::pair<uint16_t, uint32_t>>& images) {
    Bytes out;
    PutU16(out, 0);
    PutU16(out, 1);
    PutU16(out, static_cast<uint16_t>(images.size()));
    for (const auto& [id, size] : images) {
        for (int i = 0; i < 8; ++i) PutU8(out, 0);
        PutU32(out, size);
        PutU16(out, id);
    }
    return out;
}

// Each entry is expected to be at most 255 bytes, because its length is stored in one byte.
Bytes NameTable(const std::vector<std::string>& entries) {
    Bytes out;
    for (const auto& e : entries) {
        PutU8(out, static_cast<uint8_t>(e.size()));
        out.insert(out.end(), e.begin(), e.end());
    }
    PutU8(out, 0);
    return out;
}

Bytes Ne(const std::vector<NeResource>& images, const std::vector<NeResource>& groups, const NeOptions& options) {
    const uint32_t ne = 64, table = 128;
    // Resource offsets and lengths are counted in units of 2^shift bytes; the default shift of 4
    // gives 16.
    const uint32_t unit = 1u << options.shift;
    Bytes out(table, 0);
    out[0] = 'M';
    out[1] = 'Z';
    PutU32At(&out[0x3C], ne);
    out[ne] = 'N';
    out[ne + 1] = 'E';
    PutU32At(&out[ne + 8], options.checksum);
    // The resource table offset is relative to the NE header: 128 − 64 = 64.
    PutU16At(&out[ne + 0x24], static_cast<uint16_t>(table - ne));

    // Resource table with room for the records; offsets filled in below.
    PutU16(out, options.shift);
    // Writes one type block (type, count, reserved dword), then a 12-byte record per resource with
    // its ID's high bit set. It returns where each record starts so putData can fill in the offset
    // and length. An empty list writes nothing.
    const auto putType = [&](uint16_t type, const std::vector<NeResource>& list) {
        if (list.empty()) return std::vector<size_t>{};
        PutU16(out, type);
        PutU16(out, static_cast<uint16_t>(list.size()));
        PutU32(out, 0);
        std::vector<size_t> records;
        for (const auto& r : list) {
            records.push_back(out.size());
            for (int i = 0; i < 3; ++i) PutU16(out, 0);
            PutU16(out, static_cast<uint16_t>(r.id | 0x8000));
            PutU16(out, 0);
            PutU16(out, 0);
        }
        return records;
    };
    const auto imageRecords = putType(0x8003, images);
    const auto groupRecords = putType(0x800E, groups);
    // A zero type ends the resource table.
    PutU16(out, 0);
    if (!options.residentNames.empty()) {
        // The resident-name table follows the resource table directly, and its offset is also
        // relative to the NE header. When no table is given, this field stays zero.
        PutU16At(&out[ne + 0x26], static_cast<uint16_t>(out.size() - ne));
        out.insert(out.end(), options.residentNames.begin(), options.residentNames.end());
    }
    const auto putData = [&](const std::vector<NeResource>& list, const std::vector<size_t>& records) {
        for (size_t i = 0; i < list.size(); ++i) {
            // Aligns each resource to a unit boundary. With shift 4, a size of 150 pads to 160, so
            // the offset stored is 10; a 40-byte resource then has a length of 3 units.
            out.resize((out.size() + unit - 1) / unit * unit, 0);
            PutU16At(&out[records[i]], static_cast<uint16_t>(out.size() / unit));
            PutU16At(&out[records[i] + 2], static_cast<uint16_t>((list[i].data.size() + unit - 1) / unit));
            out.insert(out.end(), list[i].data.begin(), list[i].data.end());
        }
    };
    // Images are placed before groups, so file order follows table order.
    putData(images, imageRecords);
    putData(groups, groupRecords);
    return out;
}

}  // namespace modules

}  // namespace tavrin
