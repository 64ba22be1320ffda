#pragma once
// What an animated cursor holds besides its first frame: the later frames,
// each a cursor of its own pages and hotspots, and the order and pace in
// which they play. Rates are in jiffies (1/60 s), as .ani files keep them.

#include "Icon.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tavrin {

struct CursorAnimation {
    // The fastest and slowest step a cursor shows: 1 jiffy, one minute.
    static constexpr uint32_t kMinRate = 1;
    static constexpr uint32_t kMaxRate = 3600;
    static constexpr uint32_t kDefaultRate = 10;

    // Frames 1, 2, ... (frame 0 is the icon itself).
    std::vector<std::shared_ptr<const Icon>> laterFrames;
    // Frame numbers in play order; empty: every frame once, in order.
    std::vector<uint32_t> sequence;
    // Jiffies of each step of the play order; empty: defaultRate for all.
    std::vector<uint32_t> rates;
    uint32_t defaultRate = kDefaultRate;
};

// One step of the play: which frame shows, and for how many jiffies.
struct AnimationStep {
    uint32_t frame = 0;
    uint32_t rate = CursorAnimation::kDefaultRate;
    friend bool operator==(const AnimationStep&, const AnimationStep&) = default;
};

// The steps an icon plays: one step of its only frame for an icon or a
// still cursor, else the sequence (or every frame in order) with the rate
// of each step (its own, or the default).
std::vector<AnimationStep> PlaySteps(const Icon& icon);

// A rate as the program keeps it: within kMinRate..kMaxRate.
uint32_t KeptRate(uint32_t jiffies);

}  // namespace tavrin
