#pragma once
// The icon group directory (RT_GROUP_ICON data) of PE and NE modules: a
// 6-byte header and one 14-byte entry per image of the icon.

#include "ModuleSource.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tavrin {

class Icon;

struct GroupEntry {
    uint32_t bytesInResource = 0;
    uint16_t id = 0;
};

constexpr uint32_t kGroupHeaderSize = 6;
constexpr uint32_t kGroupEntrySize = 14;
// An RT_CURSOR resource starts with its page's hotspot, x and y.
constexpr uint32_t kCursorHotspotSize = 4;

// The entries of the group directory that fills resource; raises ReadError
// when the header or any entry lies outside the resource or the file. The
// entries a directory claims past its resource are not its own: read from
// the bytes that follow, they would name images by chance.
std::vector<GroupEntry> ReadGroupDirectory(const ModuleSource& file, FileRange resource);

// The group directory of icon whose pages carry image IDs firstId,
// firstId + 1, ... (GroupDirectoryWriter.cpp: a program that only reads
// group directories, the thumbnailer, links nothing of the icon model).
void PutGroupDirectory(Bytes& out, const Icon& icon, uint16_t firstId);
// The same for a cursor (RT_GROUP_CURSOR data), whose images are its
// RT_CURSOR resources: the hotspot, then the page.
void PutCursorGroupDirectory(Bytes& out, const Icon& cursor, uint16_t firstId);

}  // namespace tavrin
