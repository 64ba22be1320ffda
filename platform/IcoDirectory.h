#pragma once
// The directory of an ICO or CUR stream: a 6-byte header (reserved 0, type
// 1 for icons or 2 for cursors, image count) and one 16-byte entry per
// image. Only each entry's size and offset are used, and a size smaller
// than the image itself says it is gives way to the image.

#include <cstdint>
#include <functional>
#include <span>

namespace tavrin {

constexpr uint32_t kIcoHeaderSize = 6;
constexpr uint32_t kIcoEntrySize = 16;

// Whether stream starts as an icon or cursor stream: reserved 0, type 1 or
// 2. ForEachIcoImage raises for any stream that does not.
bool IsIcoHeader(std::span<const uint8_t> stream);

// Hands every image the directory names to use, in directory order: the
// entry's bytes, or as many as the image's own header or chunks say it
// takes (PageExtent) when the entry says fewer. Raises ReadError when the
// header is not an icon or cursor header, or at the first entry or image
// that does not lie in the stream; Error(msg::kIconImageTruncated) at the
// first image whose own bytes and whose entry both run past the end of the
// stream (an image the stream ends inside, whose entry fits, is handed over
// as its entry says). The images before it have been handed over by then.
void ForEachIcoImage(std::span<const uint8_t> stream, const std::function<void(std::span<const uint8_t>)>& use);

}  // namespace tavrin
