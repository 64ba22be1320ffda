#pragma once
// The page sizes an icon made from a picture gets: a list of sizes or one
// of the named sets of the desktops, as `--sizes` and the program's
// option "Pages for icons made from pictures" give them.

#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// The largest page a set may ask for (macOS's 1024).
inline constexpr int kLargestSetPage = 1024;
// Pages of this side and above are stored as PNG, smaller ones as 32-bit
// DIBs with their AND mask, as Windows stores them.
inline constexpr int kSmallestPngPage = 256;
// The largest page an ICO directory can name (its width byte 0 means 256).
inline constexpr int kLargestIcoPage = 256;

struct PageSizeSet {
    std::string name;        // "windows", "macos", "linux", or the list as given
    std::vector<int> sizes;  // ascending, each once, from 1 to kLargestSetPage

    bool operator==(const PageSizeSet&) const = default;
};

// "windows", "macos", "linux" (any case), or numbers separated by commas
// ("16,24,32,48,256"); nothing for anything else (empty, a size of 0 or
// above kLargestSetPage, a stray comma or character).
std::optional<PageSizeSet> ParsePageSizes(const std::string& text);

// The named sets, for help texts and the options dialog.
std::vector<std::string> PageSizeSetNames();

// The set's sizes an ICO directory can hold (up to kLargestIcoPage).
std::vector<int> SizesForIco(const PageSizeSet& set);

}  // namespace tavrin
