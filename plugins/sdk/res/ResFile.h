#pragma once
// Icons in Win32 compiled resource files (.res, as windres and rc write
// them): every RT_GROUP_ICON becomes one icon whose pages are the RT_ICON
// resources its group directory lists, and back.

#include "platform/ByteReader.h"

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrin {

struct ResIcon {
    std::string name;  // UTF-8
    std::vector<Bytes> pages;
};

// A file that is not a well-formed 32-bit resource file.
class ResFormatError : public Error {
public:
    using Error::Error;
};

// The icon groups of a .res file image, in file order. A group named by a
// number is called defaultName followed by the number. Groups none of whose
// images exist are left out. Throws ResFormatError on a malformed file.
std::vector<ResIcon> ReadResIcons(std::span<const uint8_t> file, const std::string& defaultName);

// A .res file image holding the icons: images numbered from 1 across all
// icons, then one group per icon, named by its name when that is usable
// (not blank, unique without regard to case) and by its position otherwise.
Bytes WriteResIcons(const std::vector<ResIcon>& icons);

}  // namespace tavrin
