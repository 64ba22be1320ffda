/*
 * Text helpers for plug-in records and file names.
 */
#include "PluginText.h"

#include "platform/AsciiText.h"
#include "platform/FilePath.h"

#include <algorithm>

namespace tavrin {

std::string ShortStringField(const uint8_t* field, size_t fieldSize) {
    // The length byte is capped at the room after it: 9 in a 6-byte field yields 5 characters.
    const size_t length = std::min<size_t>(field[0], fieldSize - 1);
    return std::string(reinterpret_cast<const char*>(field + 1), length);
}

std::string IconNameFromFile(const std::string& fileName) {
    return CutToPluginTextLength(FileNameWithoutExt(fileName));
}

std::string GetMessageText(const std::string& text) { return text; }

}  // namespace tavrin
