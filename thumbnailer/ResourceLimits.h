#pragma once
// Caps on what one thumbnail may cost. A file manager runs the thumbnailer
// on whatever files a folder holds, so a malformed file must end in a quick
// failure, never a hang or an exhausted machine.

#include <cstdint>

namespace tavrin {

struct ResourceLimits {
    uint64_t AddressSpace = uint64_t(1) << 30;  // bytes
    unsigned CpuSeconds = 10;
    unsigned WallSeconds = 30;
    uint64_t FileSize = uint64_t(256) << 20;  // largest input read at all
};

// Applies the caps to this process: address space and CPU time through
// setrlimit, wall-clock time through alarm (the default action ends the
// process). The address-space cap is left out in sanitizer builds, whose
// shadow memory needs far more.
void ApplyResourceLimits(const ResourceLimits& limits);

}  // namespace tavrin
