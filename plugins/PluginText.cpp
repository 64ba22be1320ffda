#include "PluginText.h"

#include <algorithm>

namespace tavrin {

std::string ShortStringField(const uint8_t* field, size_t fieldSize) {
    const size_t length = std::min<size_t>(field[0], fieldSize - 1);
    return std::string(reinterpret_cast<const char*>(field + 1), length);
}

std::string IconNameFromFile(const std::string& fileName) {
    std::string name = fileName.substr(fileName.find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    if (name.size() > 255) name.resize(255);
    return name;
}

std::string GetMessageText(const std::string& text) { return text; }

}  // namespace tavrin
