// Finding similar icons among 100,000: each fingerprinted (on every core)
// and grouped through the index, against the plain comparison of every
// pair (on 10,000, as all 100,000 would take minutes). The icons are
// variants of Wine's shell32 icons as the tests make them (brightness,
// hue, a shift, 4, 8 or 32 bits), each of its 16, 32 and 48 px pages,
// made 5,000 at a time so that memory holds the fingerprints and the
// index rather than 1.5 GB of pages; peak_MB is the process's peak.

#include "imaging/FingerprintCache.h"
#include "imaging/SimilarityIndex.h"
#include "support/IconVariants.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <random>

namespace tavrin {

namespace {

using namespace variants;

constexpr int kChunk = 5000;

// Distinct variants of the real icons, from which the icons are copied.
const std::vector<std::unique_ptr<Icon>>& Pool() {
    static const auto pool = [] {
        std::vector<std::unique_ptr<Icon>> icons;
        std::mt19937 random(35);
        std::uniform_real_distribution<double> brightness(0.95, 1.05);
        std::uniform_int_distribution<int> hue(-5, 5);
        std::uniform_int_distribution<int> shift(-1, 1);
        const int depths[] = {4, 8, 32};
        for (const Pictures& base : RealIcons(40))
            for (int v = 0; v < 64; ++v) {
                const double b = brightness(random);
                const int h = hue(random);
                const int dx = shift(random);
                const int dy = shift(random);
                const Pictures changed = Each(
                    base, [&](const QImage& p) { return Shift(TurnHue(Brightness(p, b), (h + 360) % 360), dx, dy); });
                icons.push_back(IconOf(changed, depths[random() % 3]));
            }
        return icons;
    }();
    return pool;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
}

// Fingerprints of count icons copied from the pool in chunks; only the
// fingerprinting is timed.
std::vector<IconFingerprint> Fingerprints(benchmark::State& state, int count) {
    const auto& pool = Pool();
    std::vector<IconFingerprint> all;
    all.reserve(static_cast<size_t>(count));
    for (int from = 0; from < count; from += kChunk) {
        state.PauseTiming();
        std::vector<std::unique_ptr<Icon>> chunk;
        std::vector<const Icon*> icons;
        for (int i = from; i < std::min(count, from + kChunk); ++i) {
            chunk.push_back(std::make_unique<Icon>());
            chunk.back()->Assign(*pool[static_cast<size_t>(i) % pool.size()]);
            icons.push_back(chunk.back().get());
        }
        state.ResumeTiming();
        const auto prints = ComputeFingerprints(icons);
        all.insert(all.end(), prints.begin(), prints.end());
    }
    return all;
}

void BM_FingerprintAndGroup(benchmark::State& state) {
    if (Pool().empty()) {
        state.SkipWithError("Wine's shell32.dll is not installed");
        return;
    }
    for (auto _ : state) {
        const auto prints = Fingerprints(state, static_cast<int>(state.range(0)));
        const auto groups = GroupSimilar(prints, kDefaultSimilarThreshold);
        state.counters["groups"] = static_cast<double>(groups.size());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_FingerprintAndGroup)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Fingerprints alone on one thread: the work per icon.
void BM_FingerprintOneThread(benchmark::State& state) {
    std::vector<const Icon*> icons;
    for (const auto& icon : Pool()) icons.push_back(icon.get());
    for (auto _ : state) benchmark::DoNotOptimize(ComputeFingerprints(icons, 0, 1));
    state.counters["per_icon_us"] = benchmark::Counter(
        static_cast<double>(icons.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FingerprintOneThread)->Unit(benchmark::kMillisecond);

// The grouping alone, through the index and by comparing each icon with
// every group's first.
std::vector<IconFingerprint> PoolFingerprints(int count) {
    std::vector<const Icon*> icons;
    for (const auto& icon : Pool()) icons.push_back(icon.get());
    const auto pool = ComputeFingerprints(icons);
    std::vector<IconFingerprint> prints;
    for (int i = 0; i < count; ++i) prints.push_back(pool[static_cast<size_t>(i) % pool.size()]);
    return prints;
}

void BM_GroupIndexed(benchmark::State& state) {
    const auto prints = PoolFingerprints(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(GroupSimilar(prints, kDefaultSimilarThreshold));
}
BENCHMARK(BM_GroupIndexed)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: every pair compared.
void BM_AllPairs(benchmark::State& state) {
    const auto prints = PoolFingerprints(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int64_t similar = 0;
        for (size_t i = 0; i < prints.size(); ++i)
            for (size_t j = i + 1; j < prints.size(); ++j)
                similar += Distance(prints[i], prints[j]) <= kDefaultSimilarThreshold ? 1 : 0;
        benchmark::DoNotOptimize(similar);
    }
}
BENCHMARK(BM_AllPairs)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

}  // namespace tavrin
