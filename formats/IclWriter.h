#pragma once
// The 32-bit icon library file: a resource-only PE module with one section
// ".rsrc" holding an RT_ICON resource per page, an RT_GROUP_ICON resource
// per icon and the name table as resource type 301.

#include "platform/ByteReader.h"

#include <QDate>

#include <string>
#include <vector>

class TKxIconList;

constexpr uint32_t kIclHeadersSize = 352;  // DOS header, PE headers, one section header
constexpr uint16_t kNameTableType = 301;

// The date as a day number counted so that 1 January of year 1 is day 1.
uint32_t DayNumber(const QDate& date);

// The whole file for list, with nameTable as the type-301 data and dayNumber
// in every time stamp. Raises std::runtime_error when the library would not
// fit the 32-bit offsets of the format.
Bytes IclFileImage(const TKxIconList& list, const Bytes& nameTable, uint32_t dayNumber);
