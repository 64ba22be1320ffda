/*
 * Reads icons from the 16-bit NE form. OpenNeModule checks the MZ and NE headers and finds the
 * resource and resident-name tables. ReadNeIcons then reads the resource table into icon groups
 * and images keyed by ID, and appends one icon per group from the images its group directory
 * lists.
 */
#include "NeModule.h"

#include "GroupDirectory.h"
#include "model/IconList.h"
#include "platform/CopyBudget.h"
#include "platform/Messages.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace tavrin {

namespace {

constexpr uint16_t kNeIconType = 0x8003;
constexpr uint16_t kNeGroupType = 0x800E;
constexpr uint32_t kTypeRecordSize = 8;
constexpr uint32_t kResourceRecordSize = 12;
// Beyond this a shifted 16-bit offset no longer fits the 64-bit arithmetic,
// and no file could be that large anyway.
constexpr uint16_t kMaxAlignmentShift = 32;

struct NeResource {
    uint64_t offset = 0;  // in bytes
    uint16_t id = 0;
};

struct NeResources {
    std::vector<NeResource> groups;
    std::unordered_map<uint16_t, uint64_t> imageOffsetById;  // first record of each ID
};

NeResources ReadResourceTable(const ByteReader& r, uint64_t table) {
    const uint16_t shift = r.U16(table);
    // A larger shift is refused before any offset is shifted by it.
    if (shift > kMaxAlignmentShift) throw ReadError(msg::BadAlignmentShift(shift), table);
    NeResources result;
    uint64_t at = table + 2;
    // The type records end at a zero type word. Each type record gives its count at +2 and is
    // followed by that many 12-byte resource records.
    for (uint16_t type = r.U16(at); type != 0; type = r.U16(at)) {
        const uint16_t count = r.U16(at + 2);
        const ByteReader records = r.Sub(at + kTypeRecordSize, uint64_t(count) * kResourceRecordSize);
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t record = uint64_t(i) * kResourceRecordSize;
            // The offset word is in units of 1 << shift, and the ID sits at byte 6. For example,
            // offset 0x0040 with shift 4 gives byte 0x400.
            const NeResource resource{uint64_t(records.U16(record)) << shift, records.U16(record + 6)};
            if (type == kNeGroupType) result.groups.push_back(resource);
            // try_emplace keeps the first record of a repeated image ID.
            if (type == kNeIconType) result.imageOffsetById.try_emplace(resource.id, resource.offset);
        }
        at += kTypeRecordSize + uint64_t(count) * kResourceRecordSize;
    }
    return result;
}

}  // namespace

NeModule OpenNeModule(const ByteReader& file) {
    if (!file.Has(0, 2) || file.U8(0) != 'M' || file.U8(1) != 'Z') throw Error(msg::kNotIconLibrary);
    const auto notLibrary = [] { return Error(msg::kNotNeLibrary); };
    if (!file.Has(0x3C, 4)) throw notLibrary();
    // The NE header's file offset is read from 0x3C of the MZ header.
    const uint64_t ne = file.U32(0x3C);
    if (!file.Has(ne, 0x28) || file.U8(ne) != 'N' || file.U8(ne + 1) != 'E' || file.U32(ne + 8) != 0)
        throw notLibrary();
    NeModule module;
    // Both table offsets are relative to the NE header. A zero resident-names offset leaves
    // residentNames empty.
    module.resourceTable = ne + file.U16(ne + 0x24);
    if (const uint16_t names = file.U16(ne + 0x26); names != 0) module.residentNames = ne + names;
    return module;
}

int ReadNeIcons(const ByteReader& file, const NeModule& module, IconList& list) {
    const NeResources resources = ReadResourceTable(file, module.resourceTable);
    // Every page copied is charged against a budget sized to the file, and an image listed by
    // several groups is charged each time.
    CopyBudget budget(file.Size());
    int count = 0;
    for (const NeResource& group : resources.groups) {
        auto icon = std::make_unique<Icon>();
        // The table gives no length a group could be checked against: it
        // may reach to the end of the file.
        const FileRange directory{group.offset, file.Size() - std::min(group.offset, file.Size())};
        for (const GroupEntry& entry : ReadGroupDirectory(MemorySource(file), directory)) {
            // Image records carry their ID with the high bit set.
            if (entry.id >= 0x8000) continue;
            // For example, a directory entry with ID 5 looks up the image record with ID 0x8005.
            const auto image = resources.imageOffsetById.find(static_cast<uint16_t>(entry.id + 0x8000));
            if (image == resources.imageOffsetById.end()) continue;
            // An image that would run past the end of the file is skipped rather than raised.
            if (!file.Has(image->second, entry.bytesInResource)) continue;
            budget.Spend(entry.bytesInResource);
            icon->AddImage(file.Slice(image->second, entry.bytesInResource));
        }
        if (icon->PageCount() == 0) continue;
        list.Add(std::move(icon));
        ++count;
    }
    return count;
}

}  // namespace tavrin
