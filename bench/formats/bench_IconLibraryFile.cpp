// Opening and saving an icon library of 5,000 icons with 4 pages each
// (16, 32 and 48 at 32 bits, and a 256 x 256 PNG page), against reading the
// same file with cat as the floor, and, for saving, against copying it with
// cat and syncing the copy to disk (the floor of any durable save). Opening
// as the program does (OpenLazily) reads only directories and page headers.

#include "bench/support/SampleLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace tavrin {

namespace {

constexpr int kIcons = bench::kSampleIcons;
using Library = bench::SampleLibrary;

const Library& Sample() {
    static const Library library("tavrin-bench-5000.icl");
    return library;
}

void BM_Open(benchmark::State& state) {
    const Library& lib = Sample();
    for (auto _ : state) {
        IconList list;
        IconLibraryFile icl;
        const int count = icl.LoadFromFile(lib.path, list);
        if (count != kIcons) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(count);
    }
    state.counters["file_MB"] = static_cast<double>(lib.size) / 1e6;
}

// As the program opens a library: directories and page headers only, every
// page left in the file.
void BM_OpenLazily(benchmark::State& state) {
    const Library& lib = Sample();
    for (auto _ : state) {
        IconList list;
        IconLibraryFile icl;
        const int count = icl.LoadFromFileLazily(lib.path, list);
        if (count != kIcons) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(count);
    }
    state.counters["file_MB"] = static_cast<double>(lib.size) / 1e6;
}

void BM_Save(benchmark::State& state) {
    const Library& lib = Sample();
    IconList list;
    IconLibraryFile icl;
    icl.LoadFromFile(lib.path, list);
    const std::string out = lib.path + ".saved.icl";
    for (auto _ : state) icl.SaveToFile(out, list);
    std::filesystem::remove(out);
    state.counters["file_MB"] = static_cast<double>(lib.size) / 1e6;
}

// The floor: the whole file read by cat (a process start included).
void BM_Cat(benchmark::State& state) {
    const Library& lib = Sample();
    const std::string command = "cat '" + lib.path + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
    state.counters["file_MB"] = static_cast<double>(lib.size) / 1e6;
}

// The floor of a durable save: the same bytes written by cat and synced.
void BM_CatSynced(benchmark::State& state) {
    const Library& lib = Sample();
    const std::string out = lib.path + ".copy.icl";
    const std::string command = "cat '" + lib.path + "' > '" + out + "' && sync '" + out + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
    std::filesystem::remove(out);
    state.counters["file_MB"] = static_cast<double>(lib.size) / 1e6;
}

}  // namespace

BENCHMARK(BM_CatSynced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenLazily)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace tavrin
