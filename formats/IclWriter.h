#pragma once
// The 32-bit icon library file: a resource-only PE module with one section
// ".rsrc" holding an RT_ICON resource per page, an RT_GROUP_ICON resource
// per icon and the name table as resource type 301. A cursor among the
// icons is an RT_GROUP_CURSOR resource of RT_CURSOR pages, an animated
// cursor an RT_ANICURSOR resource (an .ani file).

#include "platform/ByteReader.h"

#include <QDate>

#include <span>

#include <string>
#include <vector>

namespace tavrin {

class IconList;

constexpr uint32_t kIclHeadersSize = 352;  // DOS header, PE headers, one section header
constexpr uint16_t kNameTableType = 301;

// The date as a day number counted so that 1 January of year 1 is day 1.
uint32_t DayNumber(const QDate& date);

// The file for list in three parts, so that the pages can be written from
// the icons themselves: headers, directories and data entries; the pages;
// the group directories, the name table and the padding.
struct IclFileParts {
    Bytes head;
    std::vector<std::span<const uint8_t>> pages;  // a cursor page after its hotspot
    std::vector<Bytes> hotspots;                  // what those hotspots point into
    Bytes tail;

    // Every piece of the file in order.
    std::vector<std::span<const uint8_t>> Pieces() const;
};

// The file for list, with nameTable as the type-301 data and dayNumber in
// every time stamp. Raises Error when the library would not fit
// the 16-bit counts and 32-bit offsets of the format.
IclFileParts IclFile(const IconList& list, const Bytes& nameTable, uint32_t dayNumber);
// The same as one buffer.
Bytes IclFileImage(const IconList& list, const Bytes& nameTable, uint32_t dayNumber);

}  // namespace tavrin
