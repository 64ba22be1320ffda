// Dibwerk's BMP reader and icon-image conversion. The exports take no input
// length, so every input is given a bfSize equal to its own length: the
// reader must then never look past it.

#include "dibwerk/kxdib.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void Convert(const std::vector<uint8_t>& dib, uint16_t width, uint16_t height, uint16_t bits, bool stretch) {
    char error[KX_DIB_ERROR_SIZE];
    uint32_t size = 0;
    if (Kx_DIBToIconImage(dib.data(), width, height, bits, stretch, &size, nullptr, error) != 1) return;
    std::vector<uint8_t> image(size);
    Kx_DIBToIconImage(dib.data(), width, height, bits, stretch, &size, image.data(), error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kFileHeader = 14;
    if (size > 0xFFFFFFFFu) return 0;
    std::vector<uint8_t> bmp(data, data + size);
    if (bmp.size() < kFileHeader) bmp.resize(kFileHeader, 0);
    const auto length = static_cast<uint32_t>(bmp.size());
    for (int i = 0; i < 4; ++i) bmp[2 + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));

    char error[KX_DIB_ERROR_SIZE];
    uint32_t dibSize = 0;
    if (Kx_ReadBitmapFromStream(bmp.data(), &dibSize, nullptr, error) != 1) return 0;
    // The size query trusts the header; only the fill checks it against the file.
    if (dibSize > 64u * 1024 * 1024) return 0;
    std::vector<uint8_t> dib(dibSize);
    if (Kx_ReadBitmapFromStream(bmp.data(), &dibSize, dib.data(), error) != 1) return 0;

    Convert(dib, 32, 32, 24, true);
    Convert(dib, 16, 16, 4, false);
    Convert(dib, 48, 20, 8, true);
    Convert(dib, 33, 7, 1, false);
    Convert(dib, 5, 3, 32, true);
    Convert(dib, 7, 9, 16, false);
    return 0;
}
