#pragma once
// The 16-bit NE form of icon libraries (read only): the resource table with
// its alignment shift, icon groups and images, and the resident-name table
// where such libraries keep their name table.

#include "platform/ByteReader.h"

#include <optional>
#include <span>
#include <string>

namespace tavrin {

class IconList;

struct NeModule {
    uint64_t resourceTable = 0;
    std::optional<uint64_t> residentNames;
};

// Checks the file and finds its tables. Raises Error with
// "This file is not icon library" (no "MZ") or "The file is not icon library"
// (no "NE" header, or a non-zero checksum).
NeModule OpenNeModule(const ByteReader& file);

// Appends one icon per icon group of the resource table and returns how many
// were appended. A group without readable images adds no icon; a fault in
// the table or a group directory raises ReadError (icons appended before it
// stay in the list).
int ReadNeIcons(const ByteReader& file, const NeModule& module, IconList& list);

}  // namespace tavrin
