#pragma once
// The view modes of the icon grid, apart from the grid itself so that the
// window-free rules of the commands can name them.

#include <cstdint>

namespace tavrin {

constexpr uint8_t kModeDesktop = 0;   // the 32 x 32 page
constexpr uint8_t kModeWindows = 1;   // 16 x 16 and 32 x 32 side by side
constexpr uint8_t kModeRaw = 2;       // every page
constexpr uint8_t kModeSpecific = 3;  // one chosen image format

}  // namespace tavrin
