// Wavefront RLA reader and writer: a 740-byte big-endian header, a table of scanline
// offsets (bottom row first), and per scanline the red, green and blue
// channels, each as a 16-bit length and run-length bytes (a negative count
// byte: that many literal bytes follow; otherwise count + 1 copies of the
// next byte). We read 8-bit colour channels with up to one matte channel;
// ImageMagick 6.9's own RLA reader rejects well-formed files.

#include "BigEndian.h"
#include "kxgraph/CodecEntry.h"
#include "MagickCodec.h"

#include <algorithm>
#include <cstring>

namespace tavrin::kxgraph {

namespace {

constexpr size_t kRlaHeaderSize = 740;

void PutText(Bytes& out, const char* text, size_t width) {
    const size_t n = std::min(std::strlen(text), width);
    out.insert(out.end(), text, text + n);
    out.insert(out.end(), width - n, 0);
}

void PutHeader(Bytes& out, uint32_t width, uint32_t height) {
    const auto right = static_cast<uint16_t>(width - 1);
    const auto top = static_cast<uint16_t>(height - 1);
    for (int window = 0; window < 2; ++window) {  // full window, then active window
        PutBE16(out, 0);
        PutBE16(out, right);
        PutBE16(out, 0);
        PutBE16(out, top);
    }
    PutBE16(out, 1);       // frame
    PutBE16(out, 0);       // storage type: 8-bit run-length
    PutBE16(out, 3);       // colour channels
    PutBE16(out, 0);       // matte channels
    PutBE16(out, 0);       // auxiliary channels
    PutBE16(out, 0xFFFE);  // revision
    PutText(out, "2.2", 16);
    PutText(out, "0.670 0.330", 24);
    PutText(out, "0.210 0.710", 24);
    PutText(out, "0.140 0.080", 24);
    PutText(out, "0.310 0.316", 24);
    PutBE32(out, 0);  // job number
    PutText(out, "", 128);
    PutText(out, "", 128);
    PutText(out, "Tavrin", 64);
    PutText(out, "", 32);
    PutText(out, "", 32);
    PutText(out, "", 20);
    PutText(out, "", 24);
    PutText(out, "", 8);
    PutText(out, "rgb", 32);
    PutBE16(out, 0);  // field
    PutText(out, "", 12);
    PutText(out, "", 32);
    PutBE16(out, 8);  // bits per channel
    PutBE16(out, 0);  // matte type
    PutBE16(out, 8);  // matte bits
    PutBE16(out, 0);  // auxiliary type
    PutBE16(out, 8);  // auxiliary bits
    PutText(out, "", 32);
    PutText(out, "", 36);
    PutBE32(out, 0);  // next
}

// One channel of one row as run-length bytes.
Bytes EncodeChannel(const std::vector<uint8_t>& v) {
    Bytes out;
    const size_t n = v.size();
    for (size_t x = 0; x < n;) {
        size_t run = 1;
        while (x + run < n && run < 128 && v[x + run] == v[x]) ++run;
        if (run >= 2) {
            out.push_back(static_cast<uint8_t>(run - 1));
            out.push_back(v[x]);
            x += run;
            continue;
        }
        size_t literal = 1;
        while (x + literal < n && literal < 128 && !(x + literal + 1 < n && v[x + literal] == v[x + literal + 1]))
            ++literal;
        out.push_back(static_cast<uint8_t>(256 - literal));
        out.insert(out.end(), v.begin() + static_cast<ptrdiff_t>(x), v.begin() + static_cast<ptrdiff_t>(x + literal));
        x += literal;
    }
    return out;
}

// Decodes one channel of one row into row at the byte position shift.
void DecodeChannel(const ByteReader& r, uint64_t& at, uint32_t* row, uint32_t width, int shift) {
    const uint16_t length = BE16(r, at);
    at += 2;
    const ByteReader data = r.Sub(at, length);
    at += length;
    uint32_t x = 0;
    auto put = [&](uint8_t v) {
        if (x >= width) throw CodecError(ER_BADIMAGE, "run crosses the row");
        row[x] = (row[x] & ~(0xFFu << shift)) | (uint32_t(v) << shift);
        ++x;
    };
    for (uint64_t i = 0; i < data.Size();) {
        const auto count = static_cast<int8_t>(data.U8(i++));
        if (count < 0) {
            for (int n = 0; n < -count; ++n) put(data.U8(i++));
        } else {
            const uint8_t v = data.U8(i++);
            for (int n = 0; n <= count; ++n) put(v);
        }
    }
    if (x != width) throw CodecError(ER_BADIMAGE, "short row");
}

}  // namespace

Frame DecodeRla(const ByteReader& r) {
    if (!r.Has(0, kRlaHeaderSize)) throw CodecError(ER_NONIMAGE, "short header");
    // The active window gives the picture's size.
    const auto left = static_cast<int16_t>(BE16(r, 8)), right = static_cast<int16_t>(BE16(r, 10));
    const auto bottom = static_cast<int16_t>(BE16(r, 12)), top = static_cast<int16_t>(BE16(r, 14));
    const uint16_t storage = BE16(r, 18);
    uint16_t colours = BE16(r, 20);
    const uint16_t mattes = BE16(r, 22);
    const uint16_t bits = BE16(r, 658);
    if (colours == 0) colours = 3;
    if (right < left || top < bottom) throw CodecError(ER_NONIMAGE, "bad window");
    if (storage != 0 || (bits != 8 && bits != 0) || colours > 3 || mattes > 1)
        throw CodecError(ER_NOTSUPPORT, "unsupported RLA channels");
    Frame frame;
    frame.width = static_cast<uint32_t>(right - left + 1);
    frame.height = static_cast<uint32_t>(top - bottom + 1);
    CheckSize(frame.width, frame.height);
    // Each row holds at least a length and a run per channel.
    if (!r.Has(kRlaHeaderSize, 4 * uint64_t(frame.height)) ||
        r.Size() < kRlaHeaderSize + uint64_t(frame.height) * (4 + 4 * uint64_t(colours + mattes)))
        throw CodecError(ER_BADIMAGE, "too little data for the size");
    frame.argb.assign(uint64_t(frame.width) * frame.height, 0xFF000000u);
    const int shifts[4] = {16, 8, 0, 24};
    for (uint32_t i = 0; i < frame.height; ++i) {
        uint64_t at = BE32(r, kRlaHeaderSize + 4 * uint64_t(i));
        uint32_t* row = frame.argb.data() + uint64_t(frame.height - 1 - i) * frame.width;
        for (int c = 0; c < colours; ++c) DecodeChannel(r, at, row, frame.width, shifts[c]);
        if (mattes == 1) DecodeChannel(r, at, row, frame.width, 24);
    }
    return frame;
}

Bytes EncodeRla(const Frame& frame) {
    if (frame.width > 0x7FFF || frame.height > 0x7FFF) throw CodecError(ER_NOTSUPPORT, "too large for RLA");
    Bytes out;
    PutHeader(out, frame.width, frame.height);
    if (out.size() != kRlaHeaderSize) throw CodecError(ER_SYSERR, "header layout");
    const size_t table = out.size();
    out.resize(table + 4 * size_t(frame.height));
    std::vector<uint8_t> channel(frame.width);
    for (uint32_t i = 0; i < frame.height; ++i) {
        const uint32_t y = frame.height - 1 - i;  // bottom row first
        if (out.size() > 0x7FFFFFFF) throw CodecError(ER_NOTSUPPORT, "too large for RLA");
        const auto offset = static_cast<uint32_t>(out.size());
        for (int k = 0; k < 4; ++k)
            out[table + 4 * size_t(i) + size_t(k)] = static_cast<uint8_t>(offset >> (24 - 8 * k));
        const uint32_t* row = frame.argb.data() + uint64_t(y) * frame.width;
        for (int shift : {16, 8, 0}) {
            for (uint32_t x = 0; x < frame.width; ++x) channel[x] = static_cast<uint8_t>(row[x] >> shift);
            const Bytes encoded = EncodeChannel(channel);
            PutBE16(out, static_cast<uint16_t>(encoded.size()));
            out.insert(out.end(), encoded.begin(), encoded.end());
        }
    }
    return out;
}

}  // namespace tavrin::kxgraph

extern "C" int rla_load_image(const char* filename, INFOSTR* info) {
    using namespace tavrin::kxgraph;
    return LoadEntry(filename, info, [](const tavrin::Bytes& bytes) {
        return std::vector<Frame>{DecodeRla(tavrin::ByteReader(bytes))};
    });
}

extern "C" int rla_save_image(const char* filename, INFOSTR* info, const SAVESTR*) {
    return tavrin::kxgraph::SaveEntry(filename, info, tavrin::kxgraph::EncodeRla);
}
