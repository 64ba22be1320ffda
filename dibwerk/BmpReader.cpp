#include "BmpReader.h"

#include "platform/Messages.h"

#include <algorithm>

namespace tavrin::dibwerk {

namespace {

// Checked before the 40 bytes are read as an info header: a shorter OS/2
// header read so gives sizes and colour counts out of the pixels. Only the
// 40-byte header is read; the others are what OS/2 (12, 16, 64 bytes) and
// later Windows versions (108, 124) write, and get the library's one message.
void CheckInfoHeaderSize(uint32_t size) {
    if (size != kInfoHeaderSize) throw DibError(msg::kBmpOs2);
}

}  // namespace

BmpLayout ReadBmpLayout(const uint8_t* bmp) {
    BmpLayout layout;
    layout.file = ReadFileHeader(ByteReader(bmp, kFileHeaderSize));
    const FileHeader& f = layout.file;
    if (f.bfType != kBmpSignature || f.bfReserved1 != 0 || f.bfReserved2 != 0) throw DibError(msg::kNotBmp);
    const ByteReader file(bmp, f.bfSize);
    if (!file.Has(kFileHeaderSize, 4)) throw DibError(msg::kBmpShort);
    CheckInfoHeaderSize(file.U32(kFileHeaderSize));
    if (!file.Has(0, kFileHeaderSize + kInfoHeaderSize)) throw DibError(msg::kBmpShort);
    layout.info = ReadInfoHeader(file, kFileHeaderSize);
    layout.tableSize = ColorTableSize(layout.info);
    layout.imageSize = ImageSize(layout.info);
    layout.dibSize = CheckedSum({kInfoHeaderSize, layout.tableSize, layout.imageSize});
    return layout;
}

void CopyPackedDib(const uint8_t* bmp, const BmpLayout& layout, uint8_t* output) {
    const ByteReader file(bmp, layout.file.bfSize);
    const uint64_t tableAt = kFileHeaderSize + kInfoHeaderSize;
    const uint64_t pixelsAt = layout.file.bfOffBits != 0 ? layout.file.bfOffBits : tableAt + layout.tableSize;
    if (!file.Has(tableAt, layout.tableSize) || !file.Has(pixelsAt, layout.imageSize)) throw DibError(msg::kBmpOutside);

    const auto header = file.Slice(kFileHeaderSize, kInfoHeaderSize);
    const auto table = file.Slice(tableAt, layout.tableSize);
    const auto pixels = file.Slice(pixelsAt, layout.imageSize);
    uint8_t* at = std::copy(header.begin(), header.end(), output);
    at = std::copy(table.begin(), table.end(), at);
    std::copy(pixels.begin(), pixels.end(), at);
}

}  // namespace tavrin::dibwerk
