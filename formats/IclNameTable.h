#pragma once
// The name table of an icon library: entries of one length byte (1-255) and
// that many bytes of text, ended by a length byte of 0. The first entry equal
// to "ICL" (any letter case) starts the names; the k-th entry after it names
// the k-th icon of the library.

#include "platform/ByteReader.h"

#include <string>
#include <vector>

class TKxIconList;

// Names icons first, first + 1, ... of list from the table at offset of r.
// A table that runs off the end of r ends there; the names given so far stay.
void ParseNameTable(const ByteReader& r, uint64_t offset, TKxIconList& list, int first);

// Gives every icon from first on whose trimmed name is empty the name
// "<file name without folder and extension> <position, at least 3 digits>".
void GiveDefaultNames(TKxIconList& list, int first, const std::string& fileName);

// The entries written for list ("ICL", then one per icon: its trimmed name,
// or "Icon <position>" when that is empty).
std::vector<std::string> NameTableEntries(const TKxIconList& list);
// The table bytes of those entries, with the closing 0.
Bytes NameTableBytes(const std::vector<std::string>& entries);

// The name with blanks and control characters removed at both ends.
std::string TrimBlanks(const std::string& text);
