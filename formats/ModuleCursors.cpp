/*
 * Collects the system cursors of a Windows module. PeIconWalker walks the module's cursor groups,
 * and each group's image ranges become one cursor, with the hotspot cut from the front of each
 * image. Only groups with a numeric ID that maps to a role count, and the first group found for a
 * role is kept.
 */
#include "ModuleCursors.h"

#include "PeIconWalker.h"
#include "PeResources.h"
#include "platform/ByteReader.h"

namespace tavrin {

namespace {

// The group's images as one cursor: each image starts with its 4-byte hotspot.
std::unique_ptr<Icon> CursorOfGroup(const ByteReader& module, const GroupPages& pages) {
    auto cursor = std::make_unique<Icon>();
    for (const FileRange& range : pages) {
        // An image no longer than its hotspot has no page bytes to add. A group made only of such
        // images yields an empty cursor, which is dropped.
        if (range.length <= kCursorHotspotSize) continue;
        const Hotspot hotspot{module.U16(range.offset), module.U16(range.offset + 2)};
        // For example, an image at 0x1000 of 0x130 bytes gives a page at 0x1004 of 0x12C bytes.
        const std::span<const uint8_t> page =
            module.Slice(range.offset + kCursorHotspotSize, range.length - kCursorHotspotSize);
        cursor->AddCursorImage(Bytes(page.begin(), page.end()), hotspot);
    }
    return cursor;
}

}  // namespace

std::map<CursorRole, std::unique_ptr<Icon>> ReadModuleSystemCursors(std::span<const uint8_t> bytes) {
    PeResources resources;
    resources.OpenModuleResources(bytes);
    const ByteReader module(bytes);
    std::map<CursorRole, std::unique_ptr<Icon>> cursors;
    PeIconWalker walker(
        resources,
        [&](GroupPages&& pages) {
            // The walker is captured by reference in its own sink; GroupName is the level-1 name
            // of the group just read.
            const uint32_t id = walker.GroupName();
            const std::optional<CursorRole> role = IsNamedEntry(id) ? std::nullopt : CursorRoleOfSystemId(id);
            if (role && !cursors.contains(*role)) {
                std::unique_ptr<Icon> cursor = CursorOfGroup(module, pages);
                if (cursor->PageCount() > 0) cursors.emplace(*role, std::move(cursor));
            }
            // False keeps the walk going, so every group of the module is offered.
            return false;
        },
        {}, kCursorGroups);
    walker.Walk(resources.ResourceRoot(), 0, 0);
    return cursors;
}

}  // namespace tavrin
