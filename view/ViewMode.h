#pragma once
// The view modes of the icon grid, apart from the grid itself so that the
// window-free rules of the commands can name them.

#include <cstdint>

namespace tavrin {

// The numbers are those the settings file stores.
enum class ViewMode : uint8_t {
    Desktop = 0,   // the 32 x 32 page
    Windows = 1,   // 16 x 16 and 32 x 32 side by side
    Raw = 2,       // every page
    Specific = 3,  // one chosen image format
};

}  // namespace tavrin
