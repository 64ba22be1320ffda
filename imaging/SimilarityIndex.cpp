/*
 * Implements the grouping declared beside it. GroupSimilar feeds each valid fingerprint to a
 * SimilarityIndex that holds only the groups' first members, then either appends the fingerprint
 * to the nearest group or adds it as a new first member. GroupSimilarByScan reaches the same
 * choice by measuring against every group's first member. Both finish by dropping groups of one
 * and sorting the rest by size.
 */
#include "SimilarityIndex.h"

#include <algorithm>
#include <bit>

namespace tavrin {

namespace {

int ClampedThreshold(int threshold) { return std::clamp(threshold, 0, kMaxSimilarThreshold); }

// Groups of one left out; the largest first, stably.
std::vector<SimilarGroup> Finished(std::vector<SimilarGroup> groups) {
    std::erase_if(groups, [](const SimilarGroup& group) { return group.size() < 2; });
    std::stable_sort(groups.begin(), groups.end(),
                     [](const SimilarGroup& a, const SimilarGroup& b) { return a.size() > b.size(); });
    return groups;
}

}  // namespace

SimilarityIndex::SimilarityIndex(int threshold, bool alwaysByTables)
    : threshold_(ClampedThreshold(threshold)), alwaysByTables_(alwaysByTables) {
    // This is the radius each block is searched within. With threshold 10 the radius is 2, so
    // nearby_ holds the 1 + 16 + 120 = 137 values with at most two bits set.
    const int radius = threshold_ / kBlocks;
    for (uint32_t value = 0; value < kBlockValues; ++value)
        if (std::popcount(value) <= radius) nearby_.push_back(static_cast<uint16_t>(value));
    // -1 marks an empty chain; each table has one head for every possible 16-bit block value.
    for (auto& heads : heads_) heads.assign(kBlockValues, -1);
}

SimilarityIndex::Match SimilarityIndex::Nearest(const IconFingerprint& fingerprint) const {
    Match best;
    const auto consider = [&](int32_t at) {
        const IconFingerprint& other = added_[static_cast<size_t>(at)];
        // The shape first: it is one instruction, the colours are 16 cells.
        if (ShapeDistance(fingerprint, other) > threshold_) return;
        const int distance = Distance(fingerprint, other);
        if (distance > threshold_) return;
        // Ties go to the lower number, the earlier group, so the result does not depend on the
        // order chains are walked. A first member found in several blocks is simply measured
        // again.
        if (best.number < 0 || distance < best.distance || (distance == best.distance && at < best.number))
            best = {at, distance};
    };
    // While fewer have been added than a lookup visits, looking at each is
    // cheaper; either way the cost per query is bounded by the lookup's.
    if (!alwaysByTables_ && added_.size() < nearby_.size() * kBlocks) {
        for (size_t at = 0; at < added_.size(); ++at) consider(static_cast<int32_t>(at));
        return best;
    }
    for (int block = 0; block < kBlocks; ++block) {
        const uint16_t value = Block(fingerprint.shape, block);
        const auto& heads = heads_[static_cast<size_t>(block)];
        const auto& next = next_[static_cast<size_t>(block)];
        for (const uint16_t flip : nearby_) {
            // value ^ flip covers every block value within the radius of the query's block.
            for (int32_t at = heads[static_cast<uint16_t>(value ^ flip)]; at >= 0; at = next[static_cast<size_t>(at)])
                consider(at);
        }
    }
    return best;
}

void SimilarityIndex::Add(const IconFingerprint& fingerprint) {
    const auto number = static_cast<int32_t>(added_.size());
    added_.push_back(fingerprint);
    for (int block = 0; block < kBlocks; ++block) {
        // Pushes onto the front of the chain: the new entry's next is the old head, and the head
        // becomes this entry, so each chain runs newest first.
        auto& head = heads_[static_cast<size_t>(block)][Block(fingerprint.shape, block)];
        next_[static_cast<size_t>(block)].push_back(head);
        head = number;
    }
}

std::vector<SimilarGroup> GroupSimilar(const std::vector<IconFingerprint>& fingerprints, int threshold) {
    SimilarityIndex index(threshold);
    // groups[n] belongs to the index's n-th added fingerprint, because a group is pushed exactly
    // when Add is called.
    std::vector<SimilarGroup> groups;  // numbered as the index numbers their first members
    for (size_t i = 0; i < fingerprints.size(); ++i) {
        const IconFingerprint& fingerprint = fingerprints[i];
        // Invalid fingerprints neither join a group nor start one.
        if (!fingerprint.valid) continue;
        const SimilarityIndex::Match match = index.Nearest(fingerprint);
        if (match.number >= 0) {
            groups[static_cast<size_t>(match.number)].push_back({static_cast<int>(i), match.distance});
        } else {
            index.Add(fingerprint);
            groups.push_back({{static_cast<int>(i), 0}});
        }
    }
    return Finished(std::move(groups));
}

std::vector<SimilarGroup> GroupSimilarByScan(const std::vector<IconFingerprint>& fingerprints, int threshold) {
    threshold = ClampedThreshold(threshold);
    std::vector<SimilarGroup> groups;
    for (size_t i = 0; i < fingerprints.size(); ++i) {
        if (!fingerprints[i].valid) continue;
        SimilarGroup* nearest = nullptr;
        int nearestDistance = 0;
        for (SimilarGroup& group : groups) {
            const int distance = Distance(fingerprints[i], fingerprints[static_cast<size_t>(group.front().index)]);
            // Strict less-than keeps the earliest group on equal distances, the same tie rule
            // Nearest uses.
            if (distance <= threshold && (!nearest || distance < nearestDistance)) {
                nearest = &group;
                nearestDistance = distance;
            }
        }
        if (nearest)
            nearest->push_back({static_cast<int>(i), nearestDistance});
        else
            groups.push_back({{static_cast<int>(i), 0}});
    }
    return Finished(std::move(groups));
}

}  // namespace tavrin
