#pragma once
// FingerprintCache: the fingerprints of an open library's icons, computed
// once and kept while the library is open. An entry belongs to an icon and
// to the pages it had when it was made (their PageIds, which no other page
// ever gets): an icon whose pages change, or a new icon at a freed
// address, misses and is computed again. Names do not count.

#include "IconFingerprint.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tavrin {

class Icon;

// The fingerprints of icons, in their order, computed on up to threads
// threads at once (0: one per core). A stored page that cannot be read
// raises as Icon::Page does, once every thread has stopped. Each icon is
// used by one thread only.
std::vector<IconFingerprint> ComputeFingerprints(const std::vector<const Icon*>& icons, int size = 0, int threads = 0);

class FingerprintCache {
public:
    // size: the page size fingerprinted (0: each icon's largest page).
    explicit FingerprintCache(int size = 0) : size_(size) {}

    int Size() const { return size_; }

    // The fingerprints of icons, in their order: those known for the
    // icons' current pages as they are, the others computed (on every
    // core) and kept.
    std::vector<IconFingerprint> Fingerprints(const std::vector<const Icon*>& icons);
    // The fingerprint of one icon.
    IconFingerprint Fingerprint(const Icon& icon);

    // Drops what is kept for an icon (before it is destroyed), or for all.
    void Forget(const Icon& icon) { entries_.erase(&icon); }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::vector<uint64_t> pages;  // the icon's PageIds when computed
        IconFingerprint fingerprint;
    };

    static std::vector<uint64_t> PageIds(const Icon& icon);
    const Entry* Known(const Icon& icon) const;

    int size_;
    std::unordered_map<const Icon*, Entry> entries_;
};

}  // namespace tavrin
