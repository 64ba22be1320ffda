#pragma once
// The name table of an icon library: entries of one length byte (1-255) and
// that many bytes of text, ended by a length byte of 0. The first entry equal
// to "ICL" (any letter case) starts the names; the k-th entry after it names
// the k-th icon of the library.

#include "ModuleSource.h"

#include <string>
#include <vector>

namespace tavrin {

class IconList;

// The names of the table at offset: the entries after its "ICL" entry, each
// cut at its first zero byte. A table that runs off the end of the file ends
// there; the names read so far stay.
std::vector<std::string> ReadNameTable(const ModuleSource& file, uint64_t offset);

// The name of the k-th icon a library read gave, at position (from 1) in the
// whole list: the k-th table name, or, when that is missing or blank,
// "<file name without folder and extension> <position, at least 3 digits>".
std::string NewIconName(const std::vector<std::string>& tableNames, size_t k, int position,
                        const std::string& fileName);
// Names the icons of list from first on that way.
void NameNewIcons(IconList& list, int first, const std::vector<std::string>& tableNames, const std::string& fileName);

// The entries written for list ("ICL", then one per icon: its trimmed name,
// or "Icon <position>" when that is empty).
std::vector<std::string> NameTableEntries(const IconList& list);
// The table bytes of those entries, with the closing 0.
Bytes NameTableBytes(const std::vector<std::string>& entries);

// The name with blanks and control characters removed at both ends.
std::string TrimBlanks(const std::string& text);

}  // namespace tavrin
