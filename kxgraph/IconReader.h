#pragma once
// ICO and CUR files through our own icon decoder: every page one frame.

#include "Records.h"

#include <span>
#include <vector>

namespace tavrin::kxgraph {

// Every page of an ICO/CUR stream in file order; throws ER_NONIMAGE when
// the stream is no icon file and ER_BADIMAGE when a page cannot be decoded.
std::vector<Frame> IconFrames(std::span<const uint8_t> stream);

}  // namespace tavrin::kxgraph
