/*
 * Builds and inspects the byte images the Dibwerk tests pass to the kx exports and get back from
 * them. PackedDib trims a testpages::Dib result into a plain DIB, and BmpOf puts a BMP file header
 * in front of one. ReadBmp and ToIconImage call each export twice: first with a null output to
 * learn the size, then into a buffer of that size. TableEntry and PixelAt read the results back.
 * They assume a 40-byte header followed by the colour table, whose length TableBytes works out
 * from biClrUsed and biBitCount.
 */
#include "DibCalls.h"

#include "support/PageBuilder.h"

namespace tavrin {

namespace dibtest {

namespace {

// Rows are padded to whole 32-bit words, so width 3 at 8 bits gives (24 + 31) / 32 * 4 = 4 bytes.
uint32_t RowBytes(int width, int bits) { return static_cast<uint32_t>((width * bits + 31) / 32 * 4); }

uint32_t TableBytes(const Bytes& dib) {
    const ByteReader r(dib);
    const uint32_t used = r.U32(32);
    const uint16_t bits = r.U16(14);
    // biClrUsed wins when it is set. Otherwise an 8-bit DIB gets 4 << 8 = 1024 bytes, and any
    // depth above 8 bits gets none.
    if (used != 0) return 4 * used;
    return bits <= 8 ? 4u << bits : 0;
}

}  // namespace

Bytes PackedDib(int width, int height, int bits, const std::vector<QRgb>& table, const std::vector<uint32_t>& pixels) {
    Bytes page = testpages::Dib(width, height, bits, table, pixels);
    const uint32_t image = RowBytes(width, bits) * static_cast<uint32_t>(height);
    // biHeight becomes the plain height, and biSizeImage covers only the colour rows.
    PutU32At(&page[8], static_cast<uint32_t>(height));
    PutU32At(&page[20], image);
    // Removes RowBytes(width, 1) * height bytes from the end, one 1-bit row per image row; width 3
    // and height 2 remove 8 bytes.
    page.resize(page.size() - RowBytes(width, 1) * static_cast<uint32_t>(height));
    return page;
}

Bytes BmpOf(const Bytes& dib, bool zeroOffBits) {
    Bytes file;
    PutU16(file, 0x4D42);
    PutU32(file, static_cast<uint32_t>(14 + dib.size()));
    PutU16(file, 0);
    PutU16(file, 0);
    // bfOffBits counts the 14-byte file header, a 40-byte info header and the table, which gives
    // 1078 for an 8-bit DIB with biClrUsed 0.
    PutU32(file, zeroOffBits ? 0 : 14 + 40 + TableBytes(dib));
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

Result ReadBmp(const Bytes& bmp) {
    Result r;
    char error[KX_DIB_ERROR_SIZE] = "";
    if (Kx_ReadBitmapFromStream(bmp.data(), &r.size, nullptr, error) == 1) {
        // The 0xAA fill makes any bytes the export leaves unwritten easy to spot.
        r.out.assign(r.size, 0xAA);
        r.ok = Kx_ReadBitmapFromStream(bmp.data(), &r.size, r.out.data(), error) == 1;
    }
    r.error = error;
    return r;
}

Result ToIconImage(const Bytes& dib, int width, int height, int bits, bool stretch) {
    Result r;
    char error[KX_DIB_ERROR_SIZE] = "";
    const auto w = static_cast<uint16_t>(width), h = static_cast<uint16_t>(height), b = static_cast<uint16_t>(bits);
    if (Kx_DIBToIconImage(dib.data(), w, h, b, stretch, &r.size, nullptr, error) == 1) {
        r.out.assign(r.size, 0xAA);
        r.ok = Kx_DIBToIconImage(dib.data(), w, h, b, stretch, &r.size, r.out.data(), error) == 1;
    }
    r.error = error;
    return r;
}

QRgb TableEntry(const Bytes& dib, int i) {
    const ByteReader r(dib);
    const uint64_t at = 40 + 4 * uint64_t(i);
    return qRgb(r.U8(at + 2), r.U8(at + 1), r.U8(at));
}

uint32_t PixelAt(const Bytes& dib, int x, int y, bool iconImage) {
    const ByteReader r(dib);
    const int width = r.I32(4);
    // An icon image's biHeight counts both colour and mask rows, so only half of it are colour
    // rows.
    const int height = iconImage ? r.I32(8) / 2 : r.I32(8);
    const int bits = r.U16(14);
    // Rows are stored bottom-up, so the top row y = 0 is the last row in memory.
    const uint64_t row = 40 + TableBytes(dib) + uint64_t(height - 1 - y) * RowBytes(width, bits);
    if (bits <= 8) {
        const int bit = x * bits;
        // Indexed pixels are packed from the most significant bit. At 4 bits, x = 0 is the high
        // nibble (shift 4) and x = 1 the low nibble (shift 0).
        return (r.U8(row + bit / 8) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    }
    if (bits == 16) {
        const uint16_t v = r.U16(row + 2 * uint64_t(x));
        // Each 5-bit channel is multiplied by 8, so a full 31 reads back as 0xF8; the mask drops
        // the alpha that qRgb sets.
        return qRgb(((v >> 10) & 31) << 3, ((v >> 5) & 31) << 3, (v & 31) << 3) & 0xFFFFFF;
    }
    const uint64_t at = row + uint64_t(x) * (bits / 8);
    // Bytes are stored as blue, green, red, and the fourth byte of a 32-bit pixel is ignored.
    return qRgb(r.U8(at + 2), r.U8(at + 1), r.U8(at)) & 0xFFFFFF;
}

}  // namespace dibtest

}  // namespace tavrin
