/*
 * Pairs the icons of two lists in four passes of falling trust and then reports what differs
 * between each pair. Every pass reads and writes one shared Pairing and touches only icons that
 * earlier passes left unpaired. Three PairBy passes key on name with bytes, bytes alone and name
 * alone; PairByFingerprint then matches what is left and records the distances it found.
 * DiffLibraries compares each pair with SameAs and PageChanges, flags order changes with
 * MarkMoved, and appends unpaired old icons first, then the rest in new order.
 */
#include "LibraryDiff.h"

#include "FingerprintCache.h"
#include "model/IconList.h"
#include "platform/IconImageDecoder.h"

#include <QImage>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string_view>
#include <tuple>

namespace tavrin {

namespace {

// Which icon of the other list each icon is paired with, -1 for none.
struct Pairing {
    // Indexed by old position; beforeOf is indexed by new position. Both start at -1, and a
    // pairing always sets both sides together, so afterOf[i] == j exactly when beforeOf[j] == i.
    std::vector<int> afterOf;
    std::vector<int> beforeOf;
};

// One hash of all of an icon's bytes, to find candidates; SameAs decides.
size_t BytesHash(const Icon& icon) {
    // Seeding with the page count splits icons with different numbers of pages. A collision costs
    // nothing more than a wasted candidate, because the hash-keyed passes confirm each match with
    // SameAs.
    size_t hash = static_cast<size_t>(icon.PageCount());
    for (int i = 0; i < icon.PageCount(); ++i) {
        const Bytes& page = icon.Page(static_cast<uint16_t>(i));
        const std::string_view bytes(reinterpret_cast<const char*>(page.data()), page.size());
        // Multiplying before the xor makes page order count, so the same pages in another order
        // usually hash differently.
        hash = hash * 1000003U ^ std::hash<std::string_view>{}(bytes);
    }
    return hash;
}

// Pairs the icons not yet paired whose keys are equal and that agree as
// `agree` says, each old icon with the first such new one.
template <typename Key>
void PairBy(const IconList& before, const IconList& after, Pairing& pairing, const std::function<Key(const Icon&)>& key,
            const std::function<bool(const Icon&, const Icon&)>& agree) {
    // One deque per key keeps the new icons in their new order. With an agree that always holds,
    // the k-th old icon with a key therefore takes the k-th new one.
    std::map<Key, std::deque<int>> waiting;
    for (int j = 0; j < after.Count(); ++j)
        if (pairing.beforeOf[static_cast<size_t>(j)] < 0) waiting[key(after[j])].push_back(j);
    for (int i = 0; i < before.Count(); ++i) {
        if (pairing.afterOf[static_cast<size_t>(i)] >= 0) continue;
        const auto found = waiting.find(key(before[i]));
        if (found == waiting.end()) continue;
        auto& candidates = found->second;
        // A candidate that fails agree, such as a hash collision with different bytes, stays in
        // the deque for later old icons.
        const auto match =
            std::find_if(candidates.begin(), candidates.end(), [&](int j) { return agree(before[i], after[j]); });
        if (match == candidates.end()) continue;
        pairing.afterOf[static_cast<size_t>(i)] = *match;
        pairing.beforeOf[static_cast<size_t>(*match)] = i;
        // Erasing the candidate keeps any new icon from being paired twice within this pass.
        candidates.erase(match);
    }
}

// Pairs what is left by fingerprint: each old icon with the nearest new one
// within threshold (the earlier on a tie).
void PairByFingerprint(const IconList& before, const IconList& after, Pairing& pairing, int threshold,
                       std::map<int, int>& distances) {
    std::vector<const Icon*> oldIcons;
    std::vector<int> oldAt;
    std::vector<const Icon*> newIcons;
    std::vector<int> newAt;
    for (int i = 0; i < before.Count(); ++i)
        if (pairing.afterOf[static_cast<size_t>(i)] < 0) {
            oldIcons.push_back(&before[i]);
            oldAt.push_back(i);
        }
    for (int j = 0; j < after.Count(); ++j)
        if (pairing.beforeOf[static_cast<size_t>(j)] < 0) {
            newIcons.push_back(&after[j]);
            newAt.push_back(j);
        }
    // Nothing can pair, so computing fingerprints is skipped.
    if (oldIcons.empty() || newIcons.empty()) return;
    const std::vector<IconFingerprint> oldPrints = ComputeFingerprints(oldIcons);
    const std::vector<IconFingerprint> newPrints = ComputeFingerprints(newIcons);
    std::vector<bool> taken(newIcons.size(), false);
    for (size_t a = 0; a < oldPrints.size(); ++a) {
        if (!oldPrints[a].valid) continue;
        int best = -1;
        // Starting one past threshold accepts only distances of at most threshold. The strict <
        // below keeps the earlier candidate on a tie.
        int bestDistance = threshold + 1;
        for (size_t b = 0; b < newPrints.size(); ++b) {
            // The matching is greedy: old icons go in old order and each takes its nearest free
            // new icon, so an earlier old icon may take one that a later old icon matched better.
            if (taken[b] || !newPrints[b].valid || ShapeDistance(oldPrints[a], newPrints[b]) > threshold) continue;
            const int distance = Distance(oldPrints[a], newPrints[b]);
            if (distance < bestDistance) {
                best = static_cast<int>(b);
                bestDistance = distance;
            }
        }
        if (best < 0) continue;
        taken[static_cast<size_t>(best)] = true;
        pairing.afterOf[static_cast<size_t>(oldAt[a])] = newAt[static_cast<size_t>(best)];
        pairing.beforeOf[static_cast<size_t>(newAt[static_cast<size_t>(best)])] = oldAt[a];
        // Keyed by old position, so DiffLibraries can reuse the distance instead of computing
        // fingerprints again.
        distances[oldAt[a]] = bestDistance;
    }
}

// The share of pixels in which two pages differ; -1 when they cannot be
// set side by side.
double DifferingPixels(const Bytes& before, const Bytes& after) {
    const QImage a = DecodeIconImage(before);
    const QImage b = DecodeIconImage(after);
    if (a.isNull() || b.isNull() || a.size() != b.size() || a.format() != b.format()) return -1;
    int64_t differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) differing += rowA[x] != rowB[x] ? 1 : 0;
    }
    // Example: a 16 x 16 page with 32 differing pixels gives 32 / 256 = 0.125.
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

// The pages added, removed and altered between two versions of an icon,
// pages paired by width, height and depth (the k-th with the k-th).
std::vector<PageChange> PageChanges(const Icon& before, const Icon& after) {
    using PageKey = std::tuple<int, int, int>;
    const auto keyOf = [](const Icon& icon, int index) {
        const PageHeader h = icon.PageFormat(static_cast<uint16_t>(index));
        return PageKey{h.biWidth, h.ImageHeight(), h.biBitCount};
    };
    const auto change = [](PageChange::Kind kind, const PageKey& key, double differing = -1) {
        return PageChange{kind, std::get<0>(key), std::get<1>(key), std::get<2>(key), differing};
    };
    std::map<PageKey, std::deque<int>> waiting;
    for (int j = 0; j < after.PageCount(); ++j) waiting[keyOf(after, j)].push_back(j);
    std::vector<PageChange> changes;
    for (int i = 0; i < before.PageCount(); ++i) {
        const PageKey key = keyOf(before, i);
        // operator[] inserts an empty deque for a key that the new icon lacks. That deque stays
        // empty, so the page counts as removed.
        auto& candidates = waiting[key];
        if (candidates.empty()) {
            changes.push_back(change(PageChange::Kind::Removed, key));
            continue;
        }
        const int j = candidates.front();
        candidates.pop_front();
        const Bytes& old = before.Page(static_cast<uint16_t>(i));
        const Bytes& now = after.Page(static_cast<uint16_t>(j));
        // Pages with equal bytes produce no entry at all.
        if (old != now) changes.push_back(change(PageChange::Kind::Altered, key, DifferingPixels(old, now)));
    }
    // After the loop above, any new page still waiting under its key was never taken. Checking
    // membership by index reports these added pages in new order.
    for (int j = 0; j < after.PageCount(); ++j) {
        const PageKey key = keyOf(after, j);
        auto& candidates = waiting[key];
        if (std::find(candidates.begin(), candidates.end(), j) != candidates.end())
            changes.push_back(change(PageChange::Kind::Added, key));
    }
    return changes;
}

// Marks as moved the paired icons outside the longest run whose old and
// new positions both rise.
void MarkMoved(std::vector<IconDifference>& paired) {
    // Sorted by old position, so the rising run below is sought over new positions.
    std::sort(paired.begin(), paired.end(),
              [](const IconDifference& a, const IconDifference& b) { return a.oldPosition < b.oldPosition; });
    // Patience sorting: tails[k] ends the best rising run of length k + 1.
    std::vector<size_t> tails;
    std::vector<int> previous(paired.size(), -1);
    for (size_t i = 0; i < paired.size(); ++i) {
        // lower_bound with a strict < makes the runs strictly rising. Example: new positions 1, 2,
        // 3, 0 in old order give tails of length 3, so only the last icon, now at the front, is
        // moved.
        const auto at = std::lower_bound(tails.begin(), tails.end(), paired[i].newPosition,
                                         [&](size_t t, int value) { return paired[t].newPosition < value; });
        // previous links each entry to the end of the run one shorter at that moment, which lets
        // the longest run be walked back.
        if (at != tails.begin()) previous[i] = static_cast<int>(*(at - 1));
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    for (IconDifference& icon : paired) icon.moved = true;
    // tails.back() ends a longest run; following previous from there clears moved on exactly that
    // run's members.
    for (int i = tails.empty() ? -1 : static_cast<int>(tails.back()); i >= 0; i = previous[static_cast<size_t>(i)])
        paired[static_cast<size_t>(i)].moved = false;
}

}  // namespace

LibraryDiff DiffLibraries(const IconList& before, const IconList& after, int threshold) {
    Pairing pairing{std::vector<int>(static_cast<size_t>(before.Count()), -1),
                    std::vector<int>(static_cast<size_t>(after.Count()), -1)};
    using NamedBytes = std::pair<std::string, size_t>;
    const auto sameBytes = [](const Icon& a, const Icon& b) { return a.SameAs(b); };
    // The first pass pairs icons that are the same in both name and bytes.
    PairBy<NamedBytes>(
        before, after, pairing,
        [](const Icon& icon) {
            return NamedBytes{icon.Name(), BytesHash(icon)};
        },
        sameBytes);
    // The second pass pairs identical bytes under another name, which DiffLibraries reports as
    // renamed.
    PairBy<size_t>(before, after, pairing, BytesHash, sameBytes);
    // The third pass pairs the same name with other bytes; it accepts any pair, and PairBy's
    // deques match them k-th with k-th.
    PairBy<std::string>(
        before, after, pairing, [](const Icon& icon) { return icon.Name(); },
        [](const Icon&, const Icon&) { return true; });
    std::map<int, int> distances;
    PairByFingerprint(before, after, pairing, threshold, distances);

    std::vector<IconDifference> paired;
    LibraryDiff diff;
    for (int i = 0; i < before.Count(); ++i) {
        IconDifference icon;
        icon.oldPosition = i;
        icon.oldName = before[i].Name();
        const int j = pairing.afterOf[static_cast<size_t>(i)];
        if (j < 0) {
            diff.differences.push_back(icon);
            continue;
        }
        icon.newPosition = j;
        icon.newName = after[j].Name();
        icon.renamed = icon.oldName != icon.newName;
        // Pairs from the first two passes satisfy SameAs and are never marked changed. Only name
        // and fingerprint pairs reach this branch.
        if (!before[i].SameAs(after[j])) {
            icon.changed = true;
            icon.pages = PageChanges(before[i], after[j]);
            const auto known = distances.find(i);
            // The distance is taken from the fingerprint pass when that pass made the pair;
            // otherwise it is computed here.
            icon.distance =
                known != distances.end() ? known->second : Distance(FingerprintOf(before[i]), FingerprintOf(after[j]));
        }
        paired.push_back(std::move(icon));
    }
    // Runs before the added icons are appended, so added icons take no part in the moved run.
    MarkMoved(paired);
    for (int j = 0; j < after.Count(); ++j)
        if (pairing.beforeOf[static_cast<size_t>(j)] < 0) {
            IconDifference icon;
            icon.newPosition = j;
            icon.newName = after[j].Name();
            paired.push_back(std::move(icon));
        }
    // Keeps only the entries that differ. Added icons always pass the test, and removed ones are
    // not in this list.
    std::erase_if(paired, [](const IconDifference& icon) {
        return !icon.Added() && !icon.renamed && !icon.changed && !icon.moved;
    });
    std::sort(paired.begin(), paired.end(),
              [](const IconDifference& a, const IconDifference& b) { return a.newPosition < b.newPosition; });
    diff.differences.insert(diff.differences.end(), paired.begin(), paired.end());
    return diff;
}

}  // namespace tavrin
