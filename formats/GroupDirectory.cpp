/*
 * Reads an icon group directory's entries after checking that the whole claimed directory fits
 * inside its resource.
 */
#include "GroupDirectory.h"

#include "platform/Messages.h"

namespace tavrin {

std::vector<GroupEntry> ReadGroupDirectory(const ModuleSource& file, FileRange resource) {
    const uint64_t offset = resource.offset;
    RequireRange(0, kGroupHeaderSize, resource.length);
    const uint16_t count = file.U16(offset + 4);
    // Computed in 64 bits: at most 6 + 65535 × 14 = 917496 bytes.
    const uint64_t size = kGroupHeaderSize + uint64_t(count) * kGroupEntrySize;
    if (size > resource.length) throw ReadError(msg::GroupEntriesPastResource(count, resource.length), offset);
    const ByteReader entries = file.Range(offset + kGroupHeaderSize, uint64_t(count) * kGroupEntrySize);
    std::vector<GroupEntry> result(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = uint64_t(i) * kGroupEntrySize;
        // Entry 2 starts at 28, so its byte count is read at 36 and its ID at 40.
        result[i] = {entries.U32(at + 8), entries.U16(at + 12)};
    }
    return result;
}

}  // namespace tavrin
