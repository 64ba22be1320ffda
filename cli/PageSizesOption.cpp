/*
 * Declare binds --sizes to text_ and keeps the option so that Sizes can tell whether it was given.
 * Sizes parses the text and, for outputs of ICO directories, narrows it to the sizes such a
 * directory can name. Declare must run before Sizes, or no sizes are ever returned.
 */
#include "PageSizesOption.h"

#include "Command.h"

#include "imaging/PageSizeSet.h"
#include "platform/AsciiText.h"

#include <CLI/CLI.hpp>

namespace tavrin {

namespace cli {

CLI::Option* PageSizesOption::Declare(CLI::App& app) {
    option_ =
        app.add_option("--sizes", text_,
                       "give each icon exactly one page of each size: numbers (16,24,32,48,256) or a set, windows "
                       "(16,20,24,32,40,48,64,96,256), macos (16,32,64,128,256,512,1024) or linux "
                       "(16,22,24,32,48,64,96,128,256,512); an SVG is drawn at each size, pages the icon has of a "
                       "size are kept, the others made from its largest page or picture")
            ->type_name("LIST");
    return option_;
}

std::vector<int> PageSizesOption::Sizes(bool iconDirectories, std::ostream& err) const {
    // Without Declare, or without --sizes on the command line, the empty list means "no sizes
    // asked for".
    if (option_ == nullptr || option_->count() == 0) return {};
    const std::optional<PageSizeSet> set = ParsePageSizes(text_);
    if (!set)
        throw UsageError("--sizes needs sizes from 1 to " + std::to_string(kLargestSetPage) +
                         " separated by commas, or windows, macos or linux");
    if (!iconDirectories) return set->sizes;
    std::vector<int> sizes = SizesForIco(*set);
    // A shorter list means SizesForIco dropped sizes; this is only a warning, and the remaining
    // sizes are used.
    if (sizes.size() != set->sizes.size())
        err << "tavrin-cli: warning: pages above " << kLargestIcoPage << " are left out: an icon directory holds "
            << kLargestIcoPage << " at most\n";
    // When every size is too large, the result would be empty and read as "no --sizes", so it is a
    // usage error instead.
    if (sizes.empty()) throw UsageError("--sizes names no size up to " + std::to_string(kLargestIcoPage));
    return sizes;
}

bool HoldsIconDirectories(const std::string& extension) {
    const std::string upper = UpperCaseAscii(extension);
    // The comparison ignores case, so "ico", "Ico" and "ICO" all match.
    return upper == "ICO" || upper == "ICL";
}

}  // namespace cli

}  // namespace tavrin
