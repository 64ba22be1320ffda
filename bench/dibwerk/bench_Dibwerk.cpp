// Converting a 1024 x 1024 24-bit picture into a 128 x 128 icon image:
// Kx_DIBToIconImage at 24 and 8 bits, and the whole AddFromBitmap path.
// Goal: each well under 10 ms.

#include "dibwerk/kxdib.h"
#include "imaging/BitmapPages.h"
#include "model/Icon.h"
#include "platform/Bitmap.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace tavrin {

namespace {

constexpr int kSide = 1024;

// A picture with many distinct colours, so that nearest-colour matching
// cannot lean on a few repeated ones.
QImage Picture() {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) image.setPixel(x, y, qRgb(x / 4, y / 4, (x * 7 + y * 13) % 256));
    return image;
}

Bytes PackedDib24() {
    Bytes dib;
    PutU32(dib, 40);
    PutU32(dib, kSide);
    PutU32(dib, kSide);
    PutU16(dib, 1);
    PutU16(dib, 24);
    for (int i = 0; i < 6; ++i) PutU32(dib, 0);
    const QImage picture = Picture();
    for (int y = kSide - 1; y >= 0; --y)
        for (int x = 0; x < kSide; ++x) {
            const QRgb c = picture.pixel(x, y);
            PutU8(dib, static_cast<uint8_t>(qBlue(c)));
            PutU8(dib, static_cast<uint8_t>(qGreen(c)));
            PutU8(dib, static_cast<uint8_t>(qRed(c)));
        }
    return dib;
}

void BM_DIBToIconImage(benchmark::State& state) {
    const Bytes dib = PackedDib24();
    const auto bits = static_cast<uint16_t>(state.range(0));
    char error[KX_DIB_ERROR_SIZE];
    for (auto _ : state) {
        uint32_t size = 0;
        Kx_DIBToIconImage(dib.data(), 128, 128, bits, true, &size, nullptr, error);
        Bytes image(size);
        if (Kx_DIBToIconImage(dib.data(), 128, 128, bits, true, &size, image.data(), error) != 1)
            state.SkipWithError(error);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_DIBToIconImage)->Arg(24)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_AddFromBitmap(benchmark::State& state) {
    Bitmap bitmap(kSide, kSide, BitDepth::Bits24);
    bitmap.Assign(Picture());
    for (auto _ : state) {
        Icon icon;
        try {
            AddFromBitmap(icon, bitmap, false, 0, 0);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        benchmark::DoNotOptimize(icon.PageCount());
    }
}
BENCHMARK(BM_AddFromBitmap)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace tavrin
