/*
 * Computes icon fingerprints in parallel and keeps them per icon. ComputeFingerprints has threads
 * pull batches of indices from a shared atomic counter. The first exception is kept and rethrown
 * only after every helper has joined. FingerprintCache keys entries by icon address and checks
 * them against the icon's current PageIds list. Fingerprints serves the hits, computes all misses
 * in one parallel run, then stores them.
 */
#include "FingerprintCache.h"

#include "model/Icon.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace tavrin {

std::vector<IconFingerprint> ComputeFingerprints(const std::vector<const Icon*>& icons, int size, int threads) {
    std::vector<IconFingerprint> fingerprints(icons.size());
    // hardware_concurrency may report 0, hence the floor of 1.
    if (threads <= 0) threads = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    // Small runs are not worth a thread.
    constexpr size_t kIconsPerThread = 64;
    // For example, 100 icons allow at most 100 / 64 + 1 = 2 threads, and 10 icons allow 1, so only
    // the caller works.
    threads = static_cast<int>(std::min<size_t>(static_cast<size_t>(threads), icons.size() / kIconsPerThread + 1));

    std::atomic<size_t> nextIcon{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        constexpr size_t kBatch = 32;  // icons taken at a time
        while (!failed) {
            // Each fetch_add claims a disjoint range of 32 indices, so every slot of fingerprints
            // is written by one thread and needs no lock.
            const size_t from = nextIcon.fetch_add(kBatch);
            if (from >= icons.size()) return;
            try {
                for (size_t i = from; i < std::min(from + kBatch, icons.size()); ++i)
                    fingerprints[i] = FingerprintOf(*icons[i], size);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                // Only the first exception is kept, and failed stops the other threads before
                // their next batch.
                if (!failure) failure = std::current_exception();
                failed = true;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
    // The calling thread works too, so threads = 1 starts no helper.
    work();
    for (std::thread& helper : helpers) helper.join();
    if (failure) std::rethrow_exception(failure);
    return fingerprints;
}

std::vector<uint64_t> FingerprintCache::PageIds(const Icon& icon) {
    std::vector<uint64_t> ids;
    ids.reserve(static_cast<size_t>(icon.PageCount()));
    for (int i = 0; i < icon.PageCount(); ++i) ids.push_back(icon.PageId(static_cast<uint16_t>(i)));
    return ids;
}

const FingerprintCache::Entry* FingerprintCache::Known(const Icon& icon) const {
    const auto found = entries_.find(&icon);
    // An entry whose page ids differ in count or order counts as unknown and is recomputed.
    if (found == entries_.end() || found->second.pages != PageIds(icon)) return nullptr;
    return &found->second;
}

std::vector<IconFingerprint> FingerprintCache::Fingerprints(const std::vector<const Icon*>& icons) {
    std::vector<IconFingerprint> fingerprints(icons.size());
    std::vector<const Icon*> missing;
    std::vector<size_t> missingAt;
    for (size_t i = 0; i < icons.size(); ++i) {
        if (const Entry* entry = Known(*icons[i])) {
            fingerprints[i] = entry->fingerprint;
        } else {
            missing.push_back(icons[i]);
            missingAt.push_back(i);
        }
    }
    const std::vector<IconFingerprint> computed = ComputeFingerprints(missing, size_);
    for (size_t j = 0; j < missing.size(); ++j) {
        fingerprints[missingAt[j]] = computed[j];
        // This overwrites any stale entry kept under the same address.
        entries_[missing[j]] = {PageIds(*missing[j]), computed[j]};
    }
    return fingerprints;
}

IconFingerprint FingerprintCache::Fingerprint(const Icon& icon) { return Fingerprints({&icon}).front(); }

}  // namespace tavrin
