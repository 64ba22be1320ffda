#pragma once
// The pictures of a cursor as a cursor theme needs them: for one nominal
// size, each step of its play as 32-bit pixels with the hotspot and how
// long the step shows.

#include "model/Icon.h"

#include <cstdint>
#include <vector>

namespace tavrin {

struct CursorFramePixels {
    int width = 0;
    int height = 0;
    // 0xAARRGGBB, straight (not premultiplied) alpha, row by row from the top.
    std::vector<uint32_t> pixels;
    Hotspot hotspot;
    uint32_t delayMs = 0;  // 0 for a still cursor
};

// For each step of icon's play (one for an icon or a still cursor), the
// page of that step's frame nearest size x size (the deepest of several of
// that size), decoded at its own size.
// Raises Error when a page fails the size rule or cannot be decoded.
std::vector<CursorFramePixels> CursorFrames(const Icon& icon, int size);

}  // namespace tavrin
