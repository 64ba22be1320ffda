// Putting an icon into a program: one group of the 5,000-group sample
// library (about 115 MB; an .icl is a PE file) replaced through
// PutIconIntoProgramFile, written to a second file, against cp of the same
// file, and cp with a sync (the writer syncs, as every durable save does).
// Goal: at most 3x cp.

#include "bench/support/SampleLibrary.h"
#include "formats/ProgramIcons.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace tavrin {

namespace {

const bench::SampleLibrary& Sample() {
    static const bench::SampleLibrary library("tavrin-bench-set-icon.icl");
    return library;
}

void BM_ReplaceGroup(benchmark::State& state) {
    const bench::SampleLibrary& lib = Sample();
    std::mt19937 random(11);
    Icon icon;
    for (int side : {16, 32, 48}) icon.AddImage(bench::DibPage(side, random));
    icon.AddImage(bench::PngPage(99));
    const std::string out = lib.path + ".set-icon.icl";
    const IconGroupTarget middle{IconGroupTarget::Kind::Id, bench::kSampleIcons / 2, {}};
    for (auto _ : state) {
        try {
            PutIconIntoProgramFile(lib.path, out, icon, middle, SignaturePolicy::Refuse);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
    }
    std::filesystem::remove(out);
    state.counters["file_MB"] = static_cast<double>(lib.size) / 1e6;
}

void Copy(benchmark::State& state, bool sync) {
    const bench::SampleLibrary& lib = Sample();
    const std::string out = lib.path + ".copy.icl";
    std::string command = "cp '" + lib.path + "' '" + out + "'";
    if (sync) command += " && sync '" + out + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    std::filesystem::remove(out);
    state.counters["file_MB"] = static_cast<double>(lib.size) / 1e6;
}

void BM_Cp(benchmark::State& state) { Copy(state, false); }
void BM_CpSynced(benchmark::State& state) { Copy(state, true); }

}  // namespace

BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CpSynced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceGroup)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace tavrin
