#pragma once
// Figures about an icon or a whole library, as the properties dialogs, the
// status bar and the command-line tool report them.

#include "ImageFormat.h"

#include <vector>

namespace tavrin {

class Icon;
class IconList;

// Bytes of all pages plus the length of the name.
long long IconByteSize(const Icon& icon);

struct LibraryStatistics {
    int Icons = 0;
    long long Images = 0;
    long long Size = 0;                // IconByteSize summed over the icons
    std::vector<ImageFormat> Formats;  // distinct, in order of first occurrence
};

LibraryStatistics ComputeLibraryStatistics(const IconList& list);

}  // namespace tavrin
