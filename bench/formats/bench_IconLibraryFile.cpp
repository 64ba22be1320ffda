// Opening and saving an icon library of 5,000 icons with 4 pages each
// (16, 32 and 48 at 32 bits, and a 256 x 256 PNG page), against reading the
// same file with cat as the floor, and, for saving, against copying it with
// cat and syncing the copy to disk (the floor of any durable save).

#include "formats/IconLibraryFile.h"
#include "model/IconList.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace tavrin {

namespace {

constexpr int kIcons = 5000;

Bytes DibPage(int side, std::mt19937& random) {
    const int colour = side * side * 4;
    const int mask = ((side + 31) / 32) * 4 * side;
    Bytes page(static_cast<size_t>(40 + colour + mask), 0);
    PutU32At(&page[0], 40);
    PutU32At(&page[4], static_cast<uint32_t>(side));
    PutU32At(&page[8], static_cast<uint32_t>(side * 2));
    PutU16At(&page[12], 1);
    PutU16At(&page[14], 32);
    for (size_t i = 40; i < page.size(); ++i) page[i] = static_cast<uint8_t>(random());
    return page;
}

// A 256 x 256 picture that compresses like a real icon does.
Bytes PngPage(int seed) {
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv(seed * 37 % 360, 200, 220));
    painter.drawEllipse(16 + seed % 20, 16, 220 - seed % 20, 224);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(bytes.begin(), bytes.end());
}

struct Library {
    std::string path;
    uint64_t size = 0;

    Library() {
        path = (std::filesystem::temp_directory_path() / "tavrin-bench-5000.icl").string();
        std::vector<Bytes> pngs;
        for (int i = 0; i < 64; ++i) pngs.push_back(PngPage(i));
        std::mt19937 random(7);
        IconList list;
        for (int i = 0; i < kIcons; ++i) {
            auto icon = std::make_unique<Icon>();
            icon->SetName("Icon " + std::to_string(i));
            for (int side : {16, 32, 48}) icon->AddImage(DibPage(side, random));
            icon->AddImage(pngs[static_cast<size_t>(i % 64)]);
            list.Add(std::move(icon));
        }
        IconLibraryFile icl;
        if (!icl.SaveToFile(path, list)) std::abort();
        size = std::filesystem::file_size(path);
    }
    ~Library() { std::filesystem::remove(path); }
};

const Library& Sample() {
    static const Library library;
    return library;
}

void BM_Open(benchmark::State& state) {
    const Library& lib = Sample();
    for (auto _ : state) {
        IconList list;
        IconLibraryFile icl;
        int count = 0;
        if (!icl.LoadFromFile(lib.path, list, count) || count != kIcons) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(count);
    }
    state.counters["file_MB"] = static_cast<double>(lib.size) / 1e6;
}

void BM_Save(benchmark::State& state) {
    const Library& lib = Sample();
    IconList list;
    IconLibraryFile icl;
    int count = 0;
    icl.LoadFromFile(lib.path, list, count);
    const std::string out = lib.path + ".saved.icl";
    for (auto _ : state)
        if (!icl.SaveToFile(out, list)) state.SkipWithError("save failed");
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
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace tavrin
