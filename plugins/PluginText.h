#pragma once
// Texts of plug-in records and of the files importers read.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavrin {

// Text of a short-string field (length byte, then characters), cut to the
// field's room.
std::string ShortStringField(const uint8_t* field, size_t fieldSize);

// The file's name without folder and extension, cut to 255 characters.
std::string IconNameFromFile(const std::string& fileName);

// Returns Text unchanged; every message of the loader and the registry
// passes through here first.
std::string GetMessageText(const std::string& text);

}  // namespace tavrin
