// The icon grid over a library of 10,000 icons, offscreen at 1920 x 1080:
// the first paint (every visible page decoded), a repaint after scrolling
// one page (pictures cached), scrolling onto pages never seen before;
// sorting by name and listing the image formats. Then scrolling through the
// big library of the other benchmarks (5,000 icons with a 256 x 256 PNG
// page each, 115 MB) as the program opens it: its pages still in the file.

#include "bench/support/OffscreenApp.h"
#include "bench/support/RandomPage.h"
#include "bench/support/SampleLibrary.h"
#include "view/IconGridView.h"

#include <benchmark/benchmark.h>

#include <random>

#include <time.h>

namespace tavrin {

namespace {

constexpr int kIcons = 10000;

// CPU time of every thread of the process.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A typical library: each icon 16 x 16 at 4 bits, 32 x 32 at 8 and 32 bits.
struct Library {
    IconList list;
    IconGridModel view;
    Library() {
        std::mt19937 random(42);
        for (int i = 0; i < kIcons; ++i) {
            auto icon = std::make_unique<Icon>();
            icon->AddImage(RandomPage(16, 4, static_cast<uint32_t>(3 * i)));
            icon->AddImage(RandomPage(32, 8, static_cast<uint32_t>(3 * i + 1)));
            icon->AddImage(RandomPage(32, 32, static_cast<uint32_t>(3 * i + 2)));
            std::string name;
            for (int c = 0; c < 4 + static_cast<int>(random() % 12); ++c)
                name += static_cast<char>('a' + random() % 26);
            icon->SetName(name);
            list.Add(std::move(icon));
        }
        view.SetSource(&list);
    }
};

Library& TheLibrary() {
    static Library library;
    return library;
}

struct Screen {
    QApplication& app = OffscreenApp();  // before any widget
    IconGridView grid;
    QImage target{1920, 1080, QImage::Format_ARGB32_Premultiplied};
    // Paints the grid as the window system would have it painted.
    void Repaint() { grid.render(&target); }
    // A new grid starts with empty picture and caption caches.
    explicit Screen(ViewMode mode) {
        Library& lib = TheLibrary();
        lib.view.SetViewMode(mode, 32, 32, 8);
        grid.resize(1920, 1080);
        grid.SetSource(&lib.view);
        grid.show();
        Repaint();
    }
    void ForgetEverything() {
        grid.Painter().Pictures().Clear();
        grid.Painter().Captions().Clear();
    }
};

void BM_FirstPaint(benchmark::State& state) {
    Screen screen(static_cast<ViewMode>(state.range(0)));
    for (auto _ : state) {
        screen.ForgetEverything();
        screen.grid.Invalidate();
        screen.Repaint();
    }
}

void BM_RepaintAfterPageScroll(benchmark::State& state) {
    Screen screen(static_cast<ViewMode>(state.range(0)));
    screen.grid.VScroll(ScrollCode::PageDown);
    screen.Repaint();
    bool down = false;
    for (auto _ : state) {
        screen.grid.VScroll(down ? ScrollCode::PageDown : ScrollCode::PageUp);
        screen.Repaint();
        down = !down;
    }
}

// Every page scrolled to is new. Without a pause between pages (idle = 0)
// its pictures and captions are made on the way; with one (idle = 1) the
// grid has drawn the next page ahead while it waited, as it does between
// key presses.
void BM_ScrollOntoUnseenPage(benchmark::State& state) {
    Screen screen(static_cast<ViewMode>(state.range(0)));
    const bool idle = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (screen.grid.ScrollPos() == screen.grid.ScrollMax()) {
            screen.grid.ScrollTo(GridEnd::Top);
            screen.ForgetEverything();
            screen.Repaint();
        }
        if (idle)
            for (int i = 0; i < 40; ++i) QCoreApplication::processEvents();
        state.ResumeTiming();
        screen.grid.VScroll(ScrollCode::PageDown);
        screen.Repaint();
    }
}

// Page Down through the big library, every page unseen, without a pause
// (idle = 0) or after one in which the grid draws the next page ahead
// (idle = 1); at the end the library is opened again. Opened as the program
// opens it (inFile = 1), its icons' pages are read from the file as they
// come into view; read whole (inFile = 0), they are all in memory. The CPU
// column is the painting thread's; allCpu adds the picture decoder's
// worker, which decodes the next page meanwhile; decodedHere counts the
// pictures the paint decoded itself, decodedAhead those it took from the
// worker.
void BM_ScrollBigLibrary(benchmark::State& state) {
    QApplication& app = OffscreenApp();
    static const bench::SampleLibrary sample("tavrin-bench-view-5000.icl");
    IconList list;
    IconGridModel model;
    IconGridView grid;
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const auto open = [&] {
        model.SetSource(nullptr);
        list.Clear();
        IconLibraryFile reader;
        if (state.range(2) != 0)
            reader.LoadFromFileLazily(sample.path, list);
        else
            reader.LoadFromFile(sample.path, list);
        model.SetSource(&list);
        model.SetViewMode(static_cast<ViewMode>(state.range(0)), 32, 32, 8);
        grid.Painter().Pictures().Clear();
        grid.Painter().Captions().Clear();
        grid.SetSource(&model);
        grid.render(&target);
    };
    grid.resize(1920, 1080);
    grid.show();
    open();
    const bool idle = state.range(1) != 0;
    double allCpu = 0;
    const PictureCache& pictures = grid.Painter().Pictures();
    int64_t decodes = 0;
    int64_t decodedAhead = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (grid.ScrollPos() == grid.ScrollMax()) open();
        if (idle)
            for (int i = 0; i < 40; ++i) app.processEvents();
        const double cpuBefore = ProcessCpuSeconds();
        const int64_t decodesBefore = pictures.Decodes();
        const int64_t aheadBefore = pictures.DecodedAhead();
        state.ResumeTiming();
        grid.VScroll(ScrollCode::PageDown);
        grid.render(&target);
        allCpu += ProcessCpuSeconds() - cpuBefore;
        decodes += pictures.Decodes() - decodesBefore;
        decodedAhead += pictures.DecodedAhead() - aheadBefore;
    }
    state.counters["allCpu_ms"] = benchmark::Counter(allCpu * 1000, benchmark::Counter::kAvgIterations);
    state.counters["decodedHere"] =
        benchmark::Counter(double(decodes - decodedAhead), benchmark::Counter::kAvgIterations);
    state.counters["decodedAhead"] = benchmark::Counter(double(decodedAhead), benchmark::Counter::kAvgIterations);
}

void BM_ResortByName(benchmark::State& state) {
    OffscreenApp();
    Library& lib = TheLibrary();
    for (auto _ : state) lib.view.Resort(SortMode::Name);
}

void BM_RebuildFormats(benchmark::State& state) {
    OffscreenApp();
    Library& lib = TheLibrary();
    for (auto _ : state) lib.view.RebuildFormats();
}

}  // namespace

BENCHMARK(BM_FirstPaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintAfterPageScroll)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollOntoUnseenPage)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBigLibrary)->ArgsProduct({{0, 1, 2}, {0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResortByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildFormats)->Unit(benchmark::kMillisecond);

}  // namespace tavrin
