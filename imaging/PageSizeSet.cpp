/*
 * Turns the text of a page-size option into a PageSizeSet. A named set is matched against the
 * built-in table without regard to case, and the table's own name is kept. Any other text is split
 * on commas, each item is parsed as a side, and the sizes are sorted and duplicates removed. The
 * same table supplies the list of names, and SizesForIco trims a set to the sizes an ICO directory
 * can hold.
 */
#include "PageSizeSet.h"

#include "platform/AsciiText.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace tavrin {

namespace {

struct NamedSet {
    const char* name;
    std::vector<int> sizes;
};

const std::array<NamedSet, 3>& NamedSets() {
    // The table is a function-local static, built once on the first call and shared by every later
    // one.
    static const std::array<NamedSet, 3> sets = {{
        {"windows", {16, 20, 24, 32, 40, 48, 64, 96, 256}},
        {"macos", {16, 32, 64, 128, 256, 512, 1024}},
        {"linux", {16, 22, 24, 32, 48, 64, 96, 128, 256, 512}},
    }};
    return sets;
}

std::optional<int> ParseSide(const std::string& text) {
    // Allowing at most four digits keeps stoi from overflowing. The digit check rejects signs,
    // spaces and empty items, such as the middle of "16,,32". The range check then caps the side
    // at kLargestSetPage.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int side = std::stoi(text);
    if (side < 1 || side > kLargestSetPage) return std::nullopt;
    return side;
}

}  // namespace

std::optional<PageSizeSet> ParsePageSizes(const std::string& text) {
    const std::string lower = LowerCaseAscii(text);
    for (const NamedSet& set : NamedSets())
        if (lower == set.name) return PageSizeSet{set.name, set.sizes};
    // The name keeps the text as given, not the lowered copy.
    PageSizeSet set{text, {}};
    std::stringstream stream(text);
    for (std::string item; std::getline(stream, item, ',');) {
        const std::optional<int> side = ParseSide(item);
        if (!side) return std::nullopt;
        set.sizes.push_back(*side);
    }
    // getline drops a trailing empty item: "16," is no list.
    if (set.sizes.empty() || text.back() == ',') return std::nullopt;
    // Sorting and then removing duplicates turns "48,16,48" into {16, 48}.
    std::sort(set.sizes.begin(), set.sizes.end());
    set.sizes.erase(std::unique(set.sizes.begin(), set.sizes.end()), set.sizes.end());
    return set;
}

std::vector<std::string> PageSizeSetNames() {
    std::vector<std::string> names;
    for (const NamedSet& set : NamedSets()) names.emplace_back(set.name);
    return names;
}

std::vector<int> SizesForIco(const PageSizeSet& set) {
    std::vector<int> sizes;
    std::copy_if(set.sizes.begin(), set.sizes.end(), std::back_inserter(sizes),
                 [](int size) { return size <= kLargestIcoPage; });
    return sizes;
}

}  // namespace tavrin
