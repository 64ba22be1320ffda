/*
 * Writes raw icon pages byte by byte: DIBs with an XOR bitmap and AND mask, PNGs through Qt, and
 * ICO or CUR streams with a directory pointing at the pages. Dib is the base that Solid fills with
 * one value. OversizedDib, LyingPng and IcoSaying produce headers that claim more than the bytes
 * hold. TempPath provides file names in one temporary folder shared by the whole test run.
 */
#include "PageBuilder.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <unistd.h>

namespace tavrin {

namespace testpages {

namespace {

// Rows are padded to whole 32-bit words: 5 pixels at 4 bits is 20 bits, (20 + 31) / 32 = 1 word,
// so 4 bytes.
uint32_t RowSize(int width, int bits) { return static_cast<uint32_t>(((width * bits + 31) / 32) * 4); }

void SetBits(Bytes& row, int x, int bits, uint32_t value) {
    const int bit = x * bits;
    // Packs pixels most significant bit first: at 4 bits, x = 1 starts at bit 4 and shifts by 8 -
    // 4 - 4 = 0 into the low nibble of byte 0. It ORs, so the row must start zeroed and value must
    // fit in bits.
    row[static_cast<size_t>(bit / 8)] |= static_cast<uint8_t>(value << (8 - bits - bit % 8));
}

}  // namespace

Bytes Dib(int width, int height, int bits, const std::vector<QRgb>& table, const std::vector<uint32_t>& pixels,
          const std::vector<int>& mask) {
    Bytes out;
    const uint32_t rowSize = RowSize(width, bits);
    const uint32_t maskRow = RowSize(width, 1);
    // The header omits clrUsed (writes 0) when the table is complete or the depth has no table;
    // otherwise it states the table's length.
    const bool fullTable = bits > 8 || table.size() == (1u << bits);
    PutU32(out, 40);
    PutU32(out, static_cast<uint32_t>(width));
    // The stated height is doubled because the XOR bitmap and the AND mask are both counted.
    PutU32(out, static_cast<uint32_t>(height * 2));
    PutU16(out, 1);
    PutU16(out, static_cast<uint16_t>(bits));
    PutU32(out, 0);
    PutU32(out, (rowSize + maskRow) * static_cast<uint32_t>(height));
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, fullTable ? 0 : static_cast<uint32_t>(table.size()));
    PutU32(out, 0);
    // Colour table entries are stored as blue, green, red and a zero byte.
    for (QRgb c : table) {
        PutU8(out, static_cast<uint8_t>(qBlue(c)));
        PutU8(out, static_cast<uint8_t>(qGreen(c)));
        PutU8(out, static_cast<uint8_t>(qRed(c)));
        PutU8(out, 0);
    }
    // DIB rows are stored bottom-up, so the last row of pixels is written first.
    for (int y = height - 1; y >= 0; --y) {
        Bytes row(rowSize, 0);
        for (int x = 0; x < width; ++x) {
            const uint32_t v = pixels[static_cast<size_t>(y * width + x)];
            if (bits <= 8) {
                SetBits(row, x, bits, v);
            } else if (bits == 16) {
                PutU16At(&row[static_cast<size_t>(2 * x)], static_cast<uint16_t>(v));
            } else {
                // At 24 and 32 bits each pixel takes bits / 8 bytes in blue, green, red order,
                // with alpha added only at 32.
                const size_t at = static_cast<size_t>(x * bits / 8);
                row[at] = static_cast<uint8_t>(qBlue(v));
                row[at + 1] = static_cast<uint8_t>(qGreen(v));
                row[at + 2] = static_cast<uint8_t>(qRed(v));
                if (bits == 32) row[at + 3] = static_cast<uint8_t>(qAlpha(v));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    // The mask follows the whole XOR bitmap at 1 bit per pixel, also bottom-up; an empty mask
    // leaves every bit 0 (opaque).
    for (int y = height - 1; y >= 0; --y) {
        Bytes row(maskRow, 0);
        for (int x = 0; x < width; ++x)
            if (!mask.empty() && mask[static_cast<size_t>(y * width + x)]) SetBits(row, x, 1, 1);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes Solid(int width, int height, int bits, uint32_t value) {
    std::vector<QRgb> table;
    if (bits <= 8)
        for (int i = 0; i < (1 << bits); ++i) table.push_back(qRgb(i, 255 - i, i / 2));
    return Dib(width, height, bits, table, std::vector<uint32_t>(static_cast<size_t>(width * height), value));
}

Bytes Png(int width, int height, QRgb colour, bool withAlpha) {
    QImage image(width, height, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(data.begin(), data.end());
}

Bytes Ico(const std::vector<Bytes>& pages, int type, int hotspotX, int hotspotY) {
    Bytes out;
    PutU16(out, 0);
    PutU16(out, static_cast<uint16_t>(type));
    PutU16(out, static_cast<uint16_t>(pages.size()));
    // Page data starts after the 6-byte header and 16 bytes per directory entry.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(pages.size());
    for (const Bytes& page : pages) {
        const ByteReader r(page);
        // Width and the halved height come from the DIB header at offsets 4 and 8, truncated to
        // one byte, so 256 becomes 0.
        PutU8(out, static_cast<uint8_t>(r.I32(4)));
        PutU8(out, static_cast<uint8_t>(r.I32(8) / 2));
        PutU8(out, 0);
        PutU8(out, 0);
        // For type 1 these fields take planes and bit count from the DIB header at offsets 12 and
        // 14; type 2 puts the hotspot there instead.
        PutU16(out, type == 2 ? static_cast<uint16_t>(hotspotX) : r.U16(12));
        PutU16(out, type == 2 ? static_cast<uint16_t>(hotspotY) : r.U16(14));
        PutU32(out, static_cast<uint32_t>(page.size()));
        PutU32(out, offset);
        offset += static_cast<uint32_t>(page.size());
    }
    for (const Bytes& page : pages) out.insert(out.end(), page.begin(), page.end());
    return out;
}

namespace {

uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Bitwise reflected CRC-32: 0u - (crc & 1) is all ones only when the low bit is set, so
        // the polynomial is XORed in just then.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutU32BigEndianAt(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

}  // namespace

Bytes OversizedDib() {
    Bytes page;
    PutU32(page, 40);
    PutU32(page, 65535);
    PutU32(page, 2 * 32767);
    PutU16(page, 1);
    PutU16(page, 1);
    for (int i = 0; i < 6; ++i) PutU32(page, 0);
    PutU32(page, 0x00000000);  // black
    PutU32(page, 0x00FFFFFF);  // white
    // Pads the page to 176 bytes with filler: 40 bytes of header, 8 of colour table and 128 of bit
    // data.
    page.resize(176, 0x55);
    return page;
}

Bytes LyingPng() {
    Bytes page = Png(32, 32, qRgba(200, 10, 10, 255));
    // Signature (8), IHDR length and type (8): the width, then the CRC over
    // type and data (17 bytes from offset 12) at 29.
    PutU32BigEndianAt(&page[16], 469762080u);
    // Recomputing the CRC keeps the altered IHDR chunk internally consistent.
    PutU32BigEndianAt(&page[29], Crc32(&page[12], 17));
    return page;
}

Bytes IcoSaying(const Bytes& page, int width, int height, int bits) {
    Bytes out;
    PutU16(out, 0);
    PutU16(out, 1);
    PutU16(out, 1);
    PutU8(out, static_cast<uint8_t>(width));
    PutU8(out, static_cast<uint8_t>(height));
    PutU16(out, 0);
    PutU16(out, 1);
    PutU16(out, static_cast<uint16_t>(bits));
    PutU32(out, static_cast<uint32_t>(page.size()));
    // The single page starts right after the 6-byte header and one 16-byte entry.
    PutU32(out, 22);
    out.insert(out.end(), page.begin(), page.end());
    return out;
}

std::string TempPath(const std::string& name) {
    // The folder is created on first call and shared by every later one; QTemporaryDir removes it
    // when the program exits.
    static QTemporaryDir dir;
    return QDir(dir.path()).filePath(QString::fromStdString(name)).toStdString();
}

}  // namespace testpages

}  // namespace tavrin
