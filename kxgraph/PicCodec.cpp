// SoftImage PIC: a 104-byte big-endian header, channel packets saying which
// of red, green, blue and alpha each packet carries and how (raw, pure
// run-length or mixed run-length), then the scanlines top row first.

#include "BigEndian.h"
#include "kxgraph/CodecEntry.h"
#include "MagickCodec.h"

#include <array>
#include <bit>
#include <cstring>

namespace tavrin::kxgraph {

namespace {

// The header must hold kPicMagic as a big-endian 32-bit value at offset 0 and "PICT" at offset 88.
// The channel constants are bits of a packet's channels byte, red in the high bit down to alpha.
constexpr uint32_t kPicMagic = 0x5380F634;
constexpr uint64_t kHeaderSize = 104;
constexpr uint8_t kRed = 0x80, kGreen = 0x40, kBlue = 0x20, kAlpha = 0x10;
// Raw stores every pixel's channel bytes. Pure run stores a count byte and one value for each run.
// Mixed run puts a control byte before each literal group or run; ReadRow shows how that byte is
// read.
enum PacketType : uint8_t { kRaw = 0, kPureRun = 1, kMixedRun = 2 };

// One entry of the packet chain: how its rows are coded, and which of the kRed to kAlpha bits it
// fills.
struct Packet {
    uint8_t type;
    uint8_t channels;
};

// The byte positions within 0xAARRGGBB that a packet's channels fill, in
// the order they are stored.
std::vector<int> Shifts(uint8_t channels) {
    std::vector<int> shifts;
    if (channels & kRed) shifts.push_back(16);
    if (channels & kGreen) shifts.push_back(8);
    if (channels & kBlue) shifts.push_back(0);
    if (channels & kAlpha) shifts.push_back(24);
    return shifts;
}

// Decodes one PIC with a single cursor at_, which walks from the header through the packet chain
// and then every row. It keeps only a reference to the reader, so the reader must outlive it.
class PicDecoder {
public:
    explicit PicDecoder(const ByteReader& r) : r_(r) {}

    Frame Decode() {
        if (!r_.Has(0, kHeaderSize) || BE32(r_, 0) != kPicMagic || std::memcmp(r_.Slice(88, 4).data(), "PICT", 4) != 0)
            throw CodecError(ER_NONIMAGE, "not a PIC file");
        Frame frame;
        frame.width = BE16(r_, 92);
        frame.height = BE16(r_, 94);
        CheckSize(frame.width, frame.height);
        // Leaves at_ on the first scanline byte, where both the size check and the row loop start.
        ReadPackets();
        // Every row of every packet takes at least two bytes: a lying
        // header is caught before the picture is allocated.
        if (r_.Size() - at_ < uint64_t(frame.height) * packets_.size() * 2)
            throw CodecError(ER_BADIMAGE, "too little data for the size");
        // Pixels start as opaque black, so a channel that no packet carries stays 0, and alpha
        // stays 0xFF when no packet has kAlpha.
        frame.argb.assign(uint64_t(frame.width) * frame.height, 0xFF000000u);
        // Each row holds every packet's data in chain order. A later packet overwrites any channel
        // an earlier one also filled.
        for (uint32_t y = 0; y < frame.height; ++y)
            for (const Packet& p : packets_) ReadRow(p, frame.argb.data() + uint64_t(y) * frame.width, frame.width);
        return frame;
    }

private:
    void ReadPackets() {
        at_ = kHeaderSize;
        // The first byte of each 4-byte entry says whether another entry follows. At most eight
        // entries are read.
        for (bool chained = true; chained;) {
            if (packets_.size() == 8) throw CodecError(ER_BADIMAGE, "too many packets");
            chained = r_.U8(at_) != 0;
            const uint8_t size = r_.U8(at_ + 1);
            const Packet p{r_.U8(at_ + 2), r_.U8(at_ + 3)};
            at_ += 4;
            // Only size 8 is accepted, and the packet must name at least one of the four channels.
            if (size != 8 || p.type > kMixedRun || (p.channels & 0xF0) == 0)
                throw CodecError(ER_BADIMAGE, "unsupported channel packet");
            packets_.push_back(p);
        }
    }

    // Reads one pixel's values of the packet's channels into value.
    uint32_t ReadValue(const std::vector<int>& shifts) {
        uint32_t value = 0;
        for (int s : shifts) value |= uint32_t(r_.U8(at_++)) << s;
        return value;
    }

    // Replaces only the channel bytes named in shifts, so the pixel's other channels keep what
    // earlier packets wrote.
    static void Put(uint32_t* row, uint32_t x, const std::vector<int>& shifts, uint32_t value) {
        for (int s : shifts) row[x] = (row[x] & ~(0xFFu << s)) | (value & (0xFFu << s));
    }

    void ReadRow(const Packet& p, uint32_t* row, uint32_t width) {
        const std::vector<int> shifts = Shifts(p.channels);
        for (uint32_t x = 0; x < width;) {
            uint32_t count = 1;
            bool literal = true;
            if (p.type == kPureRun) {
                count = r_.U8(at_++);
                literal = false;
            } else if (p.type == kMixedRun) {
                const uint8_t c = r_.U8(at_++);
                if (c < 128) {
                    count = c + 1u;
                } else if (c == 128) {
                    count = BE16(r_, at_);
                    at_ += 2;
                    literal = false;
                } else {
                    count = c - 127u;
                    literal = false;
                }
            }
            // x < width here, so width - x cannot underflow. A run may not spill into the next
            // row, and a zero count from either run form is rejected.
            if (count == 0 || count > width - x) throw CodecError(ER_BADIMAGE, "run crosses the row");
            if (literal) {
                for (uint32_t i = 0; i < count; ++i) Put(row, x++, shifts, ReadValue(shifts));
            } else {
                const uint32_t value = ReadValue(shifts);
                for (uint32_t i = 0; i < count; ++i) Put(row, x++, shifts, value);
            }
        }
    }

    const ByteReader& r_;
    uint64_t at_ = 0;
    std::vector<Packet> packets_;
};

void PutRgb(Bytes& out, uint32_t argb) {
    out.push_back(static_cast<uint8_t>(argb >> 16));
    out.push_back(static_cast<uint8_t>(argb >> 8));
    out.push_back(static_cast<uint8_t>(argb));
}

// One row as mixed run-length packets of red, green and blue.
void EncodeRow(Bytes& out, const uint32_t* row, uint32_t width) {
    // Alpha is left out of comparisons because the written packet carries only red, green and
    // blue.
    auto rgb = [&](uint32_t x) { return row[x] & 0xFFFFFF; };
    for (uint32_t x = 0; x < width;) {
        uint32_t run = 1;
        while (x + run < width && run < 65535 && rgb(x + run) == rgb(x)) ++run;
        // A run of 2 to 128 uses the one-byte form run + 127 (2 -> 129, 128 -> 255). A longer run
        // uses the 128 marker and then its 16-bit length.
        if (run >= 2) {
            if (run <= 128) {
                out.push_back(static_cast<uint8_t>(run + 127));
            } else {
                out.push_back(128);
                PutBE16(out, static_cast<uint16_t>(run));
            }
            PutRgb(out, row[x]);
            x += run;
            continue;
        }
        // Literal pixels up to the next run of two or 128 pixels.
        uint32_t n = 1;
        while (x + n < width && n < 128 && !(x + n + 1 < width && rgb(x + n) == rgb(x + n + 1))) ++n;
        // n - 1 (0..127) marks a literal group of n pixels. The loop stops before a pixel that
        // begins an equal pair, so that pair is coded as a run on the next pass.
        out.push_back(static_cast<uint8_t>(n - 1));
        for (uint32_t i = 0; i < n; ++i) PutRgb(out, row[x + i]);
        x += n;
    }
}

// Writes the header byte by byte: magic, a float, an 80-byte zero-padded comment and "PICT". Width
// and height then land at offsets 92 and 94, followed by a float, the fields word and padding, for
// 104 bytes. One packet entry follows the header.
Bytes EncodePic(const Frame& frame) {
    if (frame.width > 0xFFFF || frame.height > 0xFFFF) throw CodecError(ER_NOTSUPPORT, "too large for PIC");
    Bytes out;
    PutBE32(out, kPicMagic);
    PutBE32(out, std::bit_cast<uint32_t>(3.71f));
    char comment[80] = "Tavrin";
    out.insert(out.end(), comment, comment + sizeof comment);
    out.insert(out.end(), {'P', 'I', 'C', 'T'});
    PutBE16(out, static_cast<uint16_t>(frame.width));
    PutBE16(out, static_cast<uint16_t>(frame.height));
    PutBE32(out, std::bit_cast<uint32_t>(1.0f));
    PutBE16(out, 3);  // both fields: a full frame
    PutBE16(out, 0);
    // Chain flag 0 ends the list after this single entry. Size 8 is the only size the decoder
    // accepts.
    out.insert(out.end(), {0, 8, kMixedRun, kRed | kGreen | kBlue});
    for (uint32_t y = 0; y < frame.height; ++y)
        EncodeRow(out, frame.argb.data() + uint64_t(y) * frame.width, frame.width);
    return out;
}

}  // namespace

// The decoder yields one frame, which the entry point wraps in a one-element list for LoadEntry.
Frame DecodePic(const ByteReader& bytes) { return PicDecoder(bytes).Decode(); }

}  // namespace tavrin::kxgraph

extern "C" {

int pics_load_image(const char* filename, INFOSTR* info) {
    using namespace tavrin::kxgraph;
    return LoadEntry(filename, info, [](const tavrin::Bytes& bytes) {
        return std::vector<Frame>{DecodePic(tavrin::ByteReader(bytes))};
    });
}

// Save options are ignored: the output is always 24-bit mixed-run RGB, and alpha is dropped.
int pics_save_image(const char* filename, INFOSTR* info, const SAVESTR*) {
    return tavrin::kxgraph::SaveEntry(filename, info, tavrin::kxgraph::EncodePic);
}

}  // extern "C"
