#pragma once
// The animated cursor file (.ani): a RIFF "ACON" file of an "anih" header,
// optional "rate" (jiffies per step) and "seq " (frame per step) tables,
// and a "LIST" "fram" chunk of "icon" chunks, each frame a CUR stream.
// Reading one into an animated cursor and writing one out.

#include "platform/ByteReader.h"

#include <span>

namespace tavrin {

class Icon;

// The most frames an animated cursor is read with; later ones are left out.
constexpr size_t kMaxAniFrames = 4096;

// Reads an .ani stream into icon, which should be empty: the first frame
// that can be read becomes its pages, the others its later frames. What
// the file says is tolerated where it can be, each time with a warning
// (LibraryWarnings): a frame that cannot be read and the steps that name
// it, or any step naming a frame the file does not hold, are left out; the
// frame count of "anih" gives way to the frames there are; rates are kept
// within KeptRate; a file cut inside a chunk keeps the frames before.
// Raises Error(msg::kNotAnimatedCursor) for a file without the RIFF "ACON"
// header or a whole "anih", or whose frames are not icon streams, and
// Error(msg::kAnimatedCursorNoFrames) when no frame can be read.
void ReadAniStream(std::span<const uint8_t> stream, Icon& icon);

// icon (an animated cursor, or any icon as one frame) as an .ani stream;
// raises Error(msg::kAnimatedCursorTooLarge) past 4 GiB.
Bytes AniStream(const Icon& icon);

}  // namespace tavrin
