#pragma once
// --sizes LIST of pack, export, extract and set-icon: the pages every icon
// gets (imaging/PageSizeSet), declared once.

#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace tavrin {

namespace cli {

class PageSizesOption {
public:
    CLI::Option* Declare(CLI::App& app);

    // The sizes asked for; empty without --sizes. Throws UsageError for a
    // LIST that is neither numbers nor a named set. iconDirectories: the
    // output holds ICO directories (ico, icl, a program), which name sizes
    // up to 256 only, so larger ones are left out with a warning on err.
    std::vector<int> Sizes(bool iconDirectories, std::ostream& err) const;

private:
    std::string text_;
    CLI::Option* option_ = nullptr;
};

// What bad usage says when --size and --sizes are both given.
inline constexpr const char* kSizeWithSizes = "--size and --sizes cannot be used together";

// True for a format whose files hold ICO directories (ICO, ICL).
bool HoldsIconDirectories(const std::string& extension);

}  // namespace cli

}  // namespace tavrin
