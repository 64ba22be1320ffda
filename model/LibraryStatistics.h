#pragma once
// Figures about an icon or a whole library, as the properties dialogs, the
// status bar and the command-line tool report them.

#include "ImageFormat.h"

#include <vector>

class TKxIcon;
class TKxIconList;

// Bytes of all pages plus the length of the name.
long long IconByteSize(const TKxIcon& icon);

struct TLibraryStatistics {
    int Icons = 0;
    long long Images = 0;
    long long Size = 0;                 // IconByteSize summed over the icons
    std::vector<TImageFormat> Formats;  // distinct, in order of first occurrence
};

TLibraryStatistics ComputeLibraryStatistics(const TKxIconList& list);
