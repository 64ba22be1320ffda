// Turning a large picture into a 128 x 128 icon: the bridge's load (whole,
// or reduced for a 128 x 128 page) and a scale to icon size, the whole
// import through the registry as the program and tavrin-cli do it (and the
// same the old way, every pixel decoded), `tavrin-cli pack` as a process,
// and ImageMagick's `convert IN -resize 128x128 OUT.ico` on the same files.
// The inputs are made at start in a temporary folder: a 4000 x 3000 JPEG
// of photo-like detail (ImageMagick's plasma fractal, blurred a little) and
// a 1000 x 1000 PNG.

#include "platform/ErrorAdapter.h"
#include "imaging/BitmapPages.h"
#include "imaging/ImageBridge.h"
#include "model/IconList.h"
#include "plugins/FormatRegistry.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tavrin {

namespace {

const QTemporaryDir& Folder() {
    static const QTemporaryDir folder;
    return folder;
}

std::string InFolder(const char* name) { return Folder().filePath(name).toStdString(); }

// The inputs, made once; the benchmarks stop when one cannot be made.
std::string MakeJpeg() {
    const std::string path = InFolder("photo.jpg");
    const int code = QProcess::execute("convert", {"-size", "4000x3000", "-seed", "1", "plasma:fractal", "-blur", "0x1",
                                                   "-quality", "90", QString::fromStdString(path)});
    if (code != 0) {
        std::fprintf(stderr, "bench_imaging: convert could not make the JPEG\n");
        std::exit(2);
    }
    return path;
}

std::string MakePng() {
    const std::string path = InFolder("square.png");
    QImage image(1000, 1000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) row[x] = qRgb((x * 7) & 255, (y * 3) & 255, ((x ^ y) * 5) & 255);
    }
    image.save(QString::fromStdString(path), "PNG");
    return path;
}

const std::string& Jpeg() {
    static const std::string path = MakeJpeg();
    return path;
}
const std::string& Png() {
    static const std::string path = MakePng();
    return path;
}

// The bridge alone: load (whole when largestPage is empty), then Qt's smooth scale to 128 x 128.
void BridgeToIcon(benchmark::State& state, const std::string& path, QSize largestPage) {
    for (auto _ : state) {
        BridgeBitmap bitmap;
        try {
            bitmap.LoadFromFile(path, largestPage);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        const QImage icon = bitmap.Image().scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(icon.constBits());
    }
}

// The import as the program and tavrin-cli make it: the registry reads the
// file, the importer decodes only what the 128 x 128 page needs, and
// Dibwerk builds the page.
void RegistryToIcon(benchmark::State& state, const std::string& path) {
    FormatRegistry registry;
    registry.Init("", "");
    for (auto _ : state) {
        IconList list;
        int count = 0;
        std::string failure;
        if (!CaptureFailure(failure, [&] { count = registry.OpenFile(list, path); }) || count != 1)
            state.SkipWithError(failure.c_str());
        benchmark::DoNotOptimize(list.Count());
    }
}

// The same page made the old way: every pixel decoded, then scaled.
void WholePictureToIcon(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        BridgeBitmap bitmap;
        Icon icon;
        try {
            bitmap.LoadFromFile(path);
            AddFromBitmap(icon, bitmap, false, 0, 0);
        } catch (const std::exception&) {
            state.SkipWithError("no page");
            break;
        }
        benchmark::DoNotOptimize(icon.PageCount());
    }
}

// tavrin-cli from beside this program, as a user runs it.
void CliPack(benchmark::State& state, const std::string& path) {
    const QString cli = QFileInfo("/proc/self/exe").canonicalFilePath().section('/', 0, -2) + "/tavrin-cli";
    const QString out = QString::fromStdString(InFolder("out.icl"));
    for (auto _ : state) {
        if (QProcess::execute(cli, {"pack", "-o", out, QString::fromStdString(path)}) != 0)
            state.SkipWithError("tavrin-cli pack failed");
    }
}

void ConvertToIcon(benchmark::State& state, const std::string& path) {
    const QString out = QString::fromStdString(InFolder("convert.ico"));
    for (auto _ : state) {
        const int code = QProcess::execute("convert", {QString::fromStdString(path), "-resize", "128x128", out});
        if (code != 0) state.SkipWithError("convert failed");
    }
}

const QSize kPage(kLargestOwnSizePage, kLargestOwnSizePage);

void BM_Bridge_Jpeg4000x3000(benchmark::State& s) { BridgeToIcon(s, Jpeg(), QSize()); }
void BM_BridgeForPage_Jpeg4000x3000(benchmark::State& s) { BridgeToIcon(s, Jpeg(), kPage); }
void BM_WholePicture_Jpeg4000x3000(benchmark::State& s) { WholePictureToIcon(s, Jpeg()); }
void BM_Registry_Jpeg4000x3000(benchmark::State& s) { RegistryToIcon(s, Jpeg()); }
void BM_CliPack_Jpeg4000x3000(benchmark::State& s) { CliPack(s, Jpeg()); }
void BM_Convert_Jpeg4000x3000(benchmark::State& s) { ConvertToIcon(s, Jpeg()); }
void BM_Bridge_Png1000x1000(benchmark::State& s) { BridgeToIcon(s, Png(), QSize()); }
void BM_Registry_Png1000x1000(benchmark::State& s) { RegistryToIcon(s, Png()); }
void BM_Convert_Png1000x1000(benchmark::State& s) { ConvertToIcon(s, Png()); }

}  // namespace

BENCHMARK(BM_Bridge_Jpeg4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BridgeForPage_Jpeg4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholePicture_Jpeg4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Registry_Jpeg4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliPack_Jpeg4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Convert_Jpeg4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bridge_Png1000x1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Registry_Png1000x1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Convert_Png1000x1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace tavrin
