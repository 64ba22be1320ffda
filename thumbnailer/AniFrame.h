#pragma once
// The first frame of an animated cursor, which its thumbnail shows as it is.

#include <cstdint>
#include <span>

namespace tavrin {

// A thumbnail is of one small picture; larger animated cursors are not read.
constexpr uint64_t kMaxAniFile = uint64_t(64) << 20;

// The first frame of an animated cursor (RIFF "ACON") as an ICO/CUR
// stream; an empty span when the file holds none.
std::span<const uint8_t> FirstAniFrame(std::span<const uint8_t> file);

}  // namespace tavrin
