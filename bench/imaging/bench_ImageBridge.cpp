// Loading big images through the bridge and scaling them to icon size, the
// work of turning an image file into a 128 x 128 icon, beside ImageMagick's
// `convert IN -resize 128x128! OUT.ico` on the same files; and the whole
// import of such a file as an icon through the registry.

#include "imaging/ImageBridge.h"
#include "model/IconList.h"
#include "plugins/FormatRegistry.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QProcess>

#include <string>

namespace tavrin {

namespace {

// A 4000 x 3000 JPEG and a 1000 x 1000 PNG with detail in them, made once.
std::string MakeInput(const std::string& name, int width, int height, const char* format) {
    const QString path = QDir::temp().filePath(QString::fromStdString("tavrin-bench-" + name));
    if (QImage(path).size() == QSize(width, height)) return path.toStdString();
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) row[x] = qRgb((x * 7) & 255, (y * 3) & 255, ((x ^ y) * 5) & 255);
    }
    image.save(path, format, 90);
    return path.toStdString();
}

const std::string& Jpeg() {
    static const std::string path = MakeInput("photo.jpg", 4000, 3000, "JPEG");
    return path;
}
const std::string& Png() {
    static const std::string path = MakeInput("square.png", 1000, 1000, "PNG");
    return path;
}

void BridgeToIcon(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        BridgeBitmap bitmap;
        bitmap.LoadFromFile(path);
        if (bitmap.Empty()) state.SkipWithError(bitmap.LastError.c_str());
        const QImage icon = bitmap.Image().scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(icon.constBits());
    }
}

// The registry reads the file once for the image count and once for the
// image, then builds the 128 x 128 page through Dibwerk.
void RegistryToIcon(benchmark::State& state, const std::string& path) {
    FormatRegistry registry;
    registry.Init("", "");
    for (auto _ : state) {
        IconList list;
        int count = 0;
        if (!registry.OpenFile(list, path, count) || count != 1) state.SkipWithError(registry.LastError.c_str());
        benchmark::DoNotOptimize(list.Count());
    }
}

void ConvertToIcon(benchmark::State& state, const std::string& path) {
    const QString out = QDir::temp().filePath("tavrin-bench-out.ico");
    for (auto _ : state) {
        const int code = QProcess::execute("convert", {QString::fromStdString(path), "-resize", "128x128!", out});
        if (code != 0) state.SkipWithError("convert failed");
    }
}

void BM_Bridge_Jpeg4000x3000(benchmark::State& s) { BridgeToIcon(s, Jpeg()); }
void BM_Registry_Jpeg4000x3000(benchmark::State& s) { RegistryToIcon(s, Jpeg()); }
void BM_Registry_Png1000x1000(benchmark::State& s) { RegistryToIcon(s, Png()); }
void BM_Convert_Jpeg4000x3000(benchmark::State& s) { ConvertToIcon(s, Jpeg()); }
void BM_Bridge_Png1000x1000(benchmark::State& s) { BridgeToIcon(s, Png()); }
void BM_Convert_Png1000x1000(benchmark::State& s) { ConvertToIcon(s, Png()); }

}  // namespace

BENCHMARK(BM_Bridge_Jpeg4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Registry_Jpeg4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Convert_Jpeg4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bridge_Png1000x1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Registry_Png1000x1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Convert_Png1000x1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace tavrin
