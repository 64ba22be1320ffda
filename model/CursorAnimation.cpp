/*
 * Keeps stored rates in range and expands an animation into explicit steps, filling in the default
 * frame order and rates.
 */
#include "CursorAnimation.h"

#include <algorithm>

namespace tavrin {

uint32_t KeptRate(uint32_t jiffies) {
    // For example, a stored 0 becomes 1, and 5000 becomes 3600.
    return std::clamp(jiffies, CursorAnimation::kMinRate, CursorAnimation::kMaxRate);
}

std::vector<AnimationStep> PlaySteps(const Icon& icon) {
    const CursorAnimation* animation = icon.Animation();
    if (animation == nullptr) return {AnimationStep{}};
    std::vector<uint32_t> order = animation->sequence;
    if (order.empty())
        for (int f = 0; f < icon.FrameCount(); ++f) order.push_back(static_cast<uint32_t>(f));
    std::vector<AnimationStep> steps;
    steps.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        steps.push_back({order[i], i < animation->rates.size() ? animation->rates[i] : animation->defaultRate});
    return steps;
}

}  // namespace tavrin
