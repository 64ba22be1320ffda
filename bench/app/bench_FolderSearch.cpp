// The folder search over a generated tree of 20,000 files: 2,000 icon files,
// 500 modules (icon libraries, half of them named .dll), 5,000 pictures and
// 12,500 other files in 50 folders two levels deep. Files per second for
// the walk alone (its files read on the walking thread, Walk/0, on one
// worker, or on the program's default of one fewer than the machine has
// cores, Walk/-1), for the search dialog offscreen
// (labels repainted and events let through every 15 ms), and for
// `find TREE -type f` as the floor.

#include "app/IconSearch.h"
#include "app/SearchDialog.h"
#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "plugins/FormatRegistry.h"

#include "bench/support/OffscreenApp.h"
#include "bench/support/RandomPage.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <sys/resource.h>
#include <unistd.h>

namespace tavrin {

namespace {

namespace fs = std::filesystem;

constexpr int kGroups = 10, kFoldersPerGroup = 5, kFilesPerFolder = 400;
constexpr int kFiles = kGroups * kFoldersPerGroup * kFilesPerFolder;  // 20,000
constexpr int kIconFiles = 2000, kModules = 500, kPictures = 5000;
constexpr int kIconsPerModule = 3;

void Write(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

Bytes IcoFile(uint32_t seed) {
    const Bytes page = RandomPage(32, 8, seed);
    Bytes ico;
    PutU16(ico, 0);
    PutU16(ico, 1);
    PutU16(ico, 1);
    PutU8(ico, 32);
    PutU8(ico, 32);
    PutU8(ico, 0);
    PutU8(ico, 0);
    PutU16(ico, 1);
    PutU16(ico, 8);
    PutU32(ico, static_cast<uint32_t>(page.size()));
    PutU32(ico, 22);
    ico.insert(ico.end(), page.begin(), page.end());
    return ico;
}

struct Tree {
    QTemporaryDir dir;
    std::string root;
    int expectedIcons = kIconFiles + kModules * kIconsPerModule;

    Tree() {
        root = dir.path().toStdString() + "/tree";
        const fs::path module = dir.path().toStdString() + "/module.icl";
        IconList icons;
        for (int i = 0; i < kIconsPerModule; ++i) {
            auto icon = std::make_unique<Icon>();
            icon->AddImage(RandomPage(32, 8, static_cast<uint32_t>(i)));
            icon->SetName("icon" + std::to_string(i));
            icons.Add(std::move(icon));
        }
        IconLibraryFile().SaveToFile(module.string(), icons);
        const Bytes picture(200, 0x42), other(100, 0x20);
        int n = 0;
        for (int g = 0; g < kGroups; ++g)
            for (int f = 0; f < kFoldersPerGroup; ++f) {
                const fs::path folder = fs::path(root) / ("group" + std::to_string(g)) / ("folder" + std::to_string(f));
                fs::create_directories(folder);
                for (int i = 0; i < kFilesPerFolder; ++i, ++n) {
                    // Spread each kind evenly over the folders.
                    const int kind = n % 40;  // of every 40: 4 icons, 1 module, 10 pictures, 25 others
                    const std::string name = "file" + std::to_string(n);
                    if (kind < 4)
                        Write(folder / (name + ".ico"), IcoFile(static_cast<uint32_t>(n)));
                    else if (kind == 4)
                        fs::copy_file(module, folder / (name + (n % 80 < 40 ? ".icl" : ".dll")));
                    else if (kind < 15)
                        Write(folder / (name + ".bmp"), picture);
                    else
                        Write(folder / (name + (kind % 2 ? ".txt" : ".dat")), other);
                }
            }
    }
};

// Written to disk and searched once before any timing, so that every
// benchmark meets the tree as the others do: while the fresh tree's 20,000
// files were being written back, and in the first search, every job took
// two to three times as long.
Tree& TheTree() {
    static Tree tree;
    static const bool warm = [] {
        ::sync();
        FormatRegistry registry;
        registry.Init("", "");
        IconList list;
        IconSearch search(registry, list);
        search.IncludeSub = true;
        search.WalkFolder(tree.root);
        return search.IconCount == tree.expectedIcons;
    }();
    if (!warm) throw std::runtime_error("the warm-up search missed icons");
    return tree;
}

void Report(benchmark::State& state, int files) {
    state.counters["files_per_second"] =
        benchmark::Counter(static_cast<double>(files), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FindFloor(benchmark::State& state) {
    const std::string command = "find '" + TheTree().root + "' -type f";
    int files = 0;
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) throw std::runtime_error("cannot run find");
        files = 0;
        // Read in blocks: once a search has run its workers, the process
        // counts as threaded and every fgetc takes a lock, which made the
        // floor itself twice as slow.
        char block[65536];
        for (size_t got; (got = fread(block, 1, sizeof block, pipe)) > 0;)
            files += static_cast<int>(std::count(block, block + got, '\n'));
        pclose(pipe);
    }
    if (files != kFiles) state.SkipWithError("find did not list every file");
    Report(state, files);
}

// Files and icons a search of the tree into list met and found.
struct SearchResult {
    int files = 0;
    int icons = 0;
};

// CPU time of every thread of this process so far, in milliseconds.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The CPU column is the walking thread's; all_threads_cpu_ms adds the
// workers' (where the machine has cores to spare, the wall time approaches
// the larger of the two shares rather than their sum).
template <typename Search>
void MeasureSearch(benchmark::State& state, Search search) {
    FormatRegistry registry;
    registry.Init("", "");
    SearchResult result;
    double cpu = 0;
    for (auto _ : state) {
        IconList list;
        const double before = ProcessCpuMs();
        result = search(registry, list);
        cpu += ProcessCpuMs() - before;
        if (result.icons != TheTree().expectedIcons) state.SkipWithError("the search missed icons");
    }
    Report(state, result.files);
    state.counters["all_threads_cpu_ms"] = cpu / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void BM_Walk(benchmark::State& state) {
    const int workers = state.range(0) < 0 ? IconSearch::DefaultWorkers() : static_cast<int>(state.range(0));
    state.counters["workers"] = workers;
    MeasureSearch(state, [workers](FormatRegistry& registry, IconList& list) {
        IconSearch search(registry, list);
        search.Workers = workers;
        search.IncludeSub = true;
        search.WalkFolder(TheTree().root);
        return SearchResult{search.FileCount, search.IconCount};
    });
}

void BM_SearchDialog(benchmark::State& state) {
    OffscreenApp();
    MeasureSearch(state, [](FormatRegistry& registry, IconList& list) {
        SearchDialog dialog(registry, list);
        dialog.SetFolderMode(TheTree().root, true);
        dialog.show();
        dialog.Run();
        return SearchResult{dialog.Search.FileCount, dialog.Search.IconCount};
    });
}

}  // namespace

BENCHMARK(BM_FindFloor)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
// Walk/-1: the program's default, one worker fewer than the machine has cores.
BENCHMARK(BM_Walk)->Arg(0)->Arg(1)->Arg(-1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_SearchDialog)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace tavrin
