// Utah RLE writer. Header (little-endian): magic 0xCC52, position, size,
// flags, planes, bits per pixel, colour-map count and log2 length; then the
// scanlines from the bottom up, each plane as run and byte-data opcodes.
// Every depth is written as red, green and blue planes: the pseudo-colour
// form (one plane of indexes and three colour maps) is valid Utah RLE, but
// ImageMagick 6.9 rejects it.

#include "MagickCodec.h"
#include "kxgraph/CodecEntry.h"
#include "platform/ByteReader.h"

namespace tavrin::kxgraph {

namespace {

constexpr uint8_t kNoBackground = 0x02;
enum Opcode : uint8_t { kSkipLines = 1, kSetColor = 2, kByteData = 5, kRunData = 6, kEof = 7 };

void PutOp(Bytes& out, uint8_t op, uint32_t operand) {
    if (operand > 255) {
        out.push_back(static_cast<uint8_t>(op | 0x40));  // long form: 16-bit operand follows
        out.push_back(0);
        PutU16(out, static_cast<uint16_t>(operand));
    } else {
        out.push_back(op);
        out.push_back(static_cast<uint8_t>(operand));
    }
}

void EncodePlane(Bytes& out, const std::vector<uint8_t>& v) {
    const size_t n = v.size();
    for (size_t x = 0; x < n;) {
        size_t run = 1;
        while (x + run < n && run < 65536 && v[x + run] == v[x]) ++run;
        if (run >= 3) {
            PutOp(out, kRunData, static_cast<uint32_t>(run - 1));
            PutU16(out, v[x]);
            x += run;
            continue;
        }
        size_t literal = 1;
        while (x + literal < n && literal < 65536 &&
               !(x + literal + 2 < n && v[x + literal] == v[x + literal + 1] && v[x + literal] == v[x + literal + 2]))
            ++literal;
        PutOp(out, kByteData, static_cast<uint32_t>(literal - 1));
        out.insert(out.end(), v.begin() + static_cast<ptrdiff_t>(x), v.begin() + static_cast<ptrdiff_t>(x + literal));
        if (literal & 1) out.push_back(0);
        x += literal;
    }
}

}  // namespace

Bytes EncodeRle(const Frame& frame) {
    if (frame.width > 0x7FFF || frame.height > 0x7FFF) throw CodecError(ER_NOTSUPPORT, "too large for RLE");
    constexpr uint8_t kPlanes = 3;
    Bytes out;
    PutU16(out, 0xCC52);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU16(out, static_cast<uint16_t>(frame.width));
    PutU16(out, static_cast<uint16_t>(frame.height));
    out.insert(out.end(), {kNoBackground, kPlanes, 8, 0, 0});
    out.push_back(0);  // filler in place of the background colour
    std::vector<uint8_t> plane(frame.width);
    for (uint32_t i = 0; i < frame.height; ++i) {
        const uint32_t y = frame.height - 1 - i;  // bottom row first
        const uint32_t* row = frame.argb.data() + uint64_t(y) * frame.width;
        for (uint8_t p = 0; p < kPlanes; ++p) {
            const int shift = 16 - 8 * p;
            for (uint32_t x = 0; x < frame.width; ++x) plane[x] = static_cast<uint8_t>(row[x] >> shift);
            PutOp(out, kSetColor, p);
            EncodePlane(out, plane);
        }
        if (i + 1 < frame.height) PutOp(out, kSkipLines, 1);
    }
    PutOp(out, kEof, 0);
    return out;
}

}  // namespace tavrin::kxgraph

extern "C" int rle_save_image(const char* filename, INFOSTR* info, const SAVESTR*) {
    return tavrin::kxgraph::SaveEntry(filename, info, tavrin::kxgraph::EncodeRle);
}
