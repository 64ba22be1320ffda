// Duplicate elimination on a library of 10,000 icons of 3 pages each, 1% of
// them duplicates of earlier icons: the hashed grouping against the plain
// pairwise scan.

#include "model/IconList.h"
#include "bench/support/RandomPage.h"

#include <benchmark/benchmark.h>

#include <random>

namespace tavrin {

namespace {

Bytes Page(int side, int bits, uint32_t seed) { return RandomPage(side, bits, seed); }

// Unique icons share their page sizes, so size checks alone cannot tell
// them apart: the realistic worst case for the pairwise scan.
void Fill(IconList& list) {
    std::vector<std::unique_ptr<Icon>> icons;
    std::mt19937 random(42);
    for (int i = 0; i < 10000; ++i) {
        auto icon = std::make_unique<Icon>();
        if (i >= 100 && i % 100 == 0) {
            icon->Assign(list[static_cast<int>(random() % static_cast<unsigned>(list.Count()))]);
        } else {
            icon->AddImage(Page(16, 4, static_cast<uint32_t>(i) * 3));
            icon->AddImage(Page(32, 8, static_cast<uint32_t>(i) * 3 + 1));
            icon->AddImage(Page(32, 32, static_cast<uint32_t>(i) * 3 + 2));
        }
        list.Add(std::move(icon));
    }
}

int PairwiseEliminate(IconList& list) {
    int removed = 0;
    for (int i = 0; i < list.Count() - 1; ++i)
        for (int j = i + 1; j < list.Count();)
            if (list[i].SameAs(list[j])) {
                list.Delete(j);
                ++removed;
            } else {
                ++j;
            }
    return removed;
}

void BM_EliminateDuplicates_Hashed(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        IconList list;
        Fill(list);
        state.ResumeTiming();
        const int removed = list.EliminateDuplicates();
        benchmark::DoNotOptimize(removed);
        state.counters["removed"] = removed;
    }
}

void BM_EliminateDuplicates_Pairwise(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        IconList list;
        Fill(list);
        state.ResumeTiming();
        const int removed = PairwiseEliminate(list);
        state.counters["removed"] = removed;
    }
}

}  // namespace

BENCHMARK(BM_EliminateDuplicates_Hashed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EliminateDuplicates_Pairwise)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace tavrin
