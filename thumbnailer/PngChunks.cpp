/*
 * Walks a PNG's chunks from just after the 8-byte signature, reading each length, type, data and
 * CRC through ByteReader and checking the CRC with zlib's crc32. From chunk to chunk it carries
 * the colour type from IHDR and whether a PLTE and an IDAT have been seen. A read past the end
 * throws ReadError, which the walk takes as a truncated stream.
 */
#include "PngChunks.h"

#include "platform/ByteReader.h"
#include "platform/PageHeader.h"

#include <zlib.h>

#include <cstring>

namespace tavrin {

namespace {

constexpr uint64_t kSignatureSize = 8;
constexpr uint32_t kHeaderLength = 13;
constexpr uint8_t kPaletteColour = 3;

uint32_t BigEndian32(const ByteReader& r, uint64_t at) {
    const auto b = r.Slice(at, 4);
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

bool IsType(std::span<const uint8_t> type, const char* name) { return std::memcmp(type.data(), name, 4) == 0; }

// The bit depths PNG allows for each colour type.
bool ValidDepth(uint8_t colourType, uint8_t depth) {
    switch (colourType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

bool ValidHeader(const ByteReader& data) {
    // IHDR data is 13 bytes. Width and height fill bytes 0 to 7, depth is byte 8 and colour type
    // byte 9, and bytes 10 to 12 (compression, filter, interlace) must be 0, 0 and 0 or 1.
    return data.Size() == kHeaderLength && ValidDepth(data.U8(9), data.U8(8)) && data.U8(10) == 0 && data.U8(11) == 0 &&
           data.U8(12) <= 1;
}

// The CRC of a chunk covers its type and data.
bool CrcMatches(const ByteReader& r, uint64_t typeAt, uint32_t length) {
    const auto covered = r.Slice(typeAt, 4 + uint64_t(length));
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), covered.data(), static_cast<uInt>(covered.size()));
    return crc == BigEndian32(r, typeAt + 4 + length);
}

}  // namespace

bool PngChunksIntact(std::span<const uint8_t> png) {
    if (!IsPngData(png)) return false;
    const ByteReader r(png);
    bool palette = false, imageData = false;
    uint8_t colourType = 0;
    try {
        for (uint64_t at = kSignatureSize;;) {
            const uint32_t length = BigEndian32(r, at);
            const auto type = r.Slice(at + 4, 4);
            // Has confirms that the data and the 4-byte CRC fit before the CRC is read. A length
            // of 100 at offset 8 needs bytes 16 through 119.
            if (length > 0x7FFFFFFFu || !r.Has(at + 8, uint64_t(length) + 4) || !CrcMatches(r, at + 4, length))
                return false;
            const ByteReader data = r.Sub(at + 8, length);
            const bool first = at == kSignatureSize;
            // The first chunk must be IHDR, and no later chunk may be.
            if (first != IsType(type, "IHDR")) return false;
            if (first) {
                if (!ValidHeader(data)) return false;
                colourType = data.U8(9);
            } else if (IsType(type, "PLTE")) {
                palette = true;
            } else if (IsType(type, "IDAT")) {
                // Colour type 3 indexes a palette, so image data before any PLTE is refused.
                if (colourType == kPaletteColour && !palette) return false;
                imageData = true;
            } else if (IsType(type, "IEND")) {
                // A stream that reaches IEND without any IDAT fails here. Chunks of other types
                // pass with only their CRC checked.
                return imageData;
            }
            // Steps over length, type, data and CRC: 4 + 4 + length + 4 bytes.
            at += 12 + uint64_t(length);
        }
    } catch (const ReadError&) {
        return false;  // the stream ends before IEND
    }
}

}  // namespace tavrin
