#pragma once
// SimilarityIndex: groups icons by their fingerprints without comparing
// every pair. Each fingerprint in turn joins the group whose first member
// is nearest to it within the threshold (the earlier group on a tie), or
// starts a group of its own; so every member lies within the threshold of
// its group's first, and the groups do not depend on how far apart two
// later members are.
//
// Only the groups' first members are indexed, by multi-index hashing of
// their shapes: the 64 bits cut into four blocks of 16, each block a table
// from its value to the members holding it. Two shapes within r bits agree
// within r / 4 bits in at least one block, so a lookup visits, per block,
// the values within r / 4 bits of the query's and measures only what it
// finds there; the colours are compared only for those. While fewer
// groups exist than such a lookup visits, each first member is looked at
// instead: the work per icon stays bounded by a lookup's, whatever the
// number of icons.

#include "IconFingerprint.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tavrin {

struct SimilarMember {
    int index = 0;     // in the fingerprints grouped
    int distance = 0;  // to the group's first member (0 for the first)
};
using SimilarGroup = std::vector<SimilarMember>;

// The groups of two or more among fingerprints (invalid ones join none),
// each in the order of the fingerprints; the largest groups first, groups
// of one size in the order of their first members. threshold is clamped
// to 0..kMaxSimilarThreshold.
std::vector<SimilarGroup> GroupSimilar(const std::vector<IconFingerprint>& fingerprints, int threshold);

// The plain comparison of each fingerprint with every group's first
// member: the same groups as GroupSimilar, for checking it and measuring
// against it.
std::vector<SimilarGroup> GroupSimilarByScan(const std::vector<IconFingerprint>& fingerprints, int threshold);

class SimilarityIndex {
public:
    // alwaysByTables: look up through the tables however few were added
    // (for testing them).
    explicit SimilarityIndex(int threshold, bool alwaysByTables = false);

    // The nearest fingerprint added within the threshold: its number (in
    // the order added) and distance; number -1 when there is none.
    struct Match {
        int number = -1;
        int distance = 0;
    };
    Match Nearest(const IconFingerprint& fingerprint) const;
    void Add(const IconFingerprint& fingerprint);

private:
    static constexpr int kBlocks = 4;
    static constexpr int kBlockValues = 1 << 16;

    static uint16_t Block(uint64_t shape, int block) { return static_cast<uint16_t>(shape >> (16 * block)); }

    int threshold_;
    bool alwaysByTables_;
    std::vector<uint16_t> nearby_;  // the 16-bit values within threshold_ / 4 bits of 0
    std::vector<IconFingerprint> added_;
    // Per block: the first entry of each value's chain, and each entry's next.
    std::array<std::vector<int32_t>, kBlocks> heads_;
    std::array<std::vector<int32_t>, kBlocks> next_;
};

}  // namespace tavrin
