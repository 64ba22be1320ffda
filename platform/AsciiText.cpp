/*
 * ASCII-only case folding, case-blind comparison, trimming and cutting to the plug-in text length;
 * bytes outside the ASCII letters pass through unchanged.
 */
#include "AsciiText.h"

#include <algorithm>
#include <cctype>

namespace tavrin {

bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b) {
    // The size test comes first so std::equal never reads past the end of b, and each char goes
    // through unsigned char because std::tolower on a negative char is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string UpperCaseAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string LowerCaseAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string CutToPluginTextLength(std::string text) {
    if (text.size() > kPluginTextLength) text.resize(kPluginTextLength);
    return text;
}

std::string Trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    // For " ab\n" begin is 1 and end is 2, so substr(1, 2) gives "ab"; empty or all-blank text has
    // already returned empty through the npos test.
    return text.substr(begin, end - begin + 1);
}

}  // namespace tavrin
