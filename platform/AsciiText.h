#pragma once
// Small text helpers shared across the program.

#include <cstddef>
#include <string>

namespace tavrin {

// Equal when compared without regard to the case of ASCII letters.
bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b);
std::string UpperCaseAscii(std::string text);
std::string LowerCaseAscii(std::string text);
// Icon names and error texts cross the plug-in boundary, whose texts
// hold at most this many bytes (a name the SDK sets, a 256-byte error
// buffer with its closing zero); they are kept to that length everywhere.
constexpr size_t kPluginTextLength = 255;
// text cut to kPluginTextLength bytes.
std::string CutToPluginTextLength(std::string text);

// Without leading and trailing blanks, tabs and line ends.
std::string Trim(const std::string& text);

}  // namespace tavrin
