#pragma once
// The chunks of an animated cursor file (RIFF "ACON"), found in one walk:
// the "anih" header, the "icon" chunks of the "LIST" "fram" chunk (each an
// ICO or CUR stream), and the optional "seq " and "rate" tables. Every
// reader of .ani files (the cursor reader, the picture library, the
// thumbnailer) walks a file through this.

#include "ByteReader.h"

#include <optional>
#include <span>
#include <vector>

namespace tavrin {

constexpr uint32_t kAniHeaderSize = 36;
// anih flag: the frames are icon or cursor streams (not raw bitmaps).
constexpr uint32_t kAniIconFrames = 1;
// anih flag: a "seq " chunk gives the play order.
constexpr uint32_t kAniSequenced = 2;

struct AniChunks {
    std::optional<ByteReader> header;  // anih, at least kAniHeaderSize bytes
    std::vector<std::span<const uint8_t>> frames;
    std::vector<uint32_t> sequence;
    std::vector<uint32_t> rates;
    // The file ends inside a chunk: the walk stopped there, keeping what
    // came before.
    bool truncated = false;
};

// Whether file starts as a RIFF "ACON" file.
bool IsAniFile(std::span<const uint8_t> file);

// The chunks of file, in file order; chunks of other tags are passed over,
// and a second chunk of one tag adds to (frames) or replaces the first.
// Raises ReadError when file is not a RIFF "ACON" file or its "anih" is
// shorter than kAniHeaderSize.
AniChunks ReadAniChunks(std::span<const uint8_t> file);

}  // namespace tavrin
