#pragma once
// Small text helpers shared across the program.

#include <cstddef>
#include <string>

namespace tavrin {

// Equal when compared without regard to the case of ASCII letters.
bool SameText(const std::string& a, const std::string& b);
std::string UpperCaseAscii(std::string text);
std::string LowerCaseAscii(std::string text);
// Names and messages are short strings as the files store them: at most
// this many single-byte characters.
constexpr size_t kShortStringLength = 255;
// text cut to kShortStringLength bytes.
std::string ShortString(std::string text);

// Without leading and trailing blanks, tabs and line ends.
std::string Trim(const std::string& text);

}  // namespace tavrin
