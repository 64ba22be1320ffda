// The check that lets a PNG page out as the thumbnail without decoding it:
// any damage a reader would stop at makes it refuse the page (which is then
// decoded, and fails as before), and well-formed streams pass.

#include "thumbnailer/PngChunks.h"

#include "support/PageBuilder.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

namespace tavrin {

namespace {

void PutBigEndian(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// One chunk with its length and a right CRC.
Bytes Chunk(const std::string& type, const Bytes& data) {
    Bytes chunk;
    PutBigEndian(chunk, static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
    PutBigEndian(chunk, static_cast<uint32_t>(crc));
    return chunk;
}

Bytes Header(uint8_t depth, uint8_t colourType, size_t length = 13) {
    Bytes data;
    PutBigEndian(data, 16);
    PutBigEndian(data, 16);
    data.insert(data.end(), {depth, colourType, 0, 0, 0});
    data.resize(length);
    return data;
}

Bytes Stream(const std::vector<Bytes>& chunks) {
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (const Bytes& c : chunks) png.insert(png.end(), c.begin(), c.end());
    return png;
}

}  // namespace

TEST(PngChunks, AnyCutOrChangedByteIsRefused) {
    const Bytes png = testpages::Png(16, 16, 0x80FF0000);
    ASSERT_TRUE(PngChunksIntact(png));
    for (size_t length = 0; length < png.size(); ++length)
        EXPECT_FALSE(PngChunksIntact(std::span(png).first(length))) << "cut at " << length;
    // Every byte after the signature is a length, type, data or CRC byte,
    // so changing any of them breaks a CRC or the chunk sequence.
    for (size_t at = 8; at < png.size(); ++at) {
        Bytes changed = png;
        changed[at] ^= 0x04;
        EXPECT_FALSE(PngChunksIntact(changed)) << "byte " << at;
    }
    Bytes trailing = png;
    trailing.insert(trailing.end(), 16, 0);
    EXPECT_TRUE(PngChunksIntact(trailing));  // readers stop at IEND
}

TEST(PngChunks, ChunkSequence) {
    const Bytes rgba = Chunk("IHDR", Header(8, 6)), data = Chunk("IDAT", {1, 2, 3}), end = Chunk("IEND", {});
    const Bytes palette = Chunk("PLTE", {0, 0, 0, 255, 255, 255});
    const Bytes text = Chunk("tEXt", {'a', 0, 'b'});
    struct Case {
        const char* label;
        std::vector<Bytes> chunks;
        bool intact;
    };
    const std::vector<Case> cases = {
        {"header, data, end", {rgba, data, end}, true},
        {"ancillary chunks and split data", {rgba, text, data, data, text, end}, true},
        {"no data", {rgba, end}, false},
        {"no end", {rgba, data}, false},
        {"data first", {data, rgba, end}, false},
        {"two headers", {rgba, rgba, data, end}, false},
        {"palette image with its palette", {Chunk("IHDR", Header(8, 3)), palette, data, end}, true},
        {"palette image without one", {Chunk("IHDR", Header(8, 3)), data, end}, false},
        {"grey at 4 bits", {Chunk("IHDR", Header(4, 0)), data, end}, true},
        {"RGB at 4 bits", {Chunk("IHDR", Header(4, 2)), data, end}, false},
        {"colour type 5", {Chunk("IHDR", Header(8, 5)), data, end}, false},
        {"short header", {Chunk("IHDR", Header(8, 6, 12)), data, end}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PngChunksIntact(Stream(c.chunks)), c.intact) << c.label;
    EXPECT_FALSE(PngChunksIntact(testpages::Solid(16, 16, 32, 1)));  // a DIB page
}

}  // namespace tavrin
