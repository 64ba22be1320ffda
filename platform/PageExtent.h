#pragma once
// How many bytes a raw icon page takes, read from the page itself: a DIB
// page its header, colour table, colour rows and AND mask rows; a PNG page
// its chunks up to and with IEND. The size a container states for a page
// (an ICO directory entry) may say less than the page holds; other readers
// go by the page's own content, and so do we (see ForEachIcoImage).

#include <cstdint>
#include <optional>
#include <span>

namespace tavrin {

// The bytes the page starting at from[0] takes; from runs to the end of
// what the file holds, so a result beyond from.size() means the page is cut
// short. Nothing when the page does not say: a header too short to read,
// or one we cannot measure (a compression, depth or header size icons do
// not use, a side beyond 65535), or a PNG whose IEND is not in from.
std::optional<uint64_t> PageExtent(std::span<const uint8_t> from);

}  // namespace tavrin
