// Alias PIX writer: a 10-byte big-endian header (width, height, x and y
// offset, bits per pixel) and runs of up to 255 pixels as count, blue,
// green, red; each row is encoded on its own.

#include "BigEndian.h"
#include "kxgraph/CodecEntry.h"
#include "MagickCodec.h"

namespace tavrin::kxgraph {

Bytes EncodePix(const Frame& frame) {
    if (frame.width > 0xFFFF || frame.height > 0xFFFF) throw CodecError(ER_NOTSUPPORT, "too large for PIX");
    Bytes out;
    PutBE16(out, static_cast<uint16_t>(frame.width));
    PutBE16(out, static_cast<uint16_t>(frame.height));
    PutBE16(out, 0);
    PutBE16(out, 0);
    PutBE16(out, 24);
    for (uint32_t y = 0; y < frame.height; ++y) {
        const uint32_t* row = frame.argb.data() + uint64_t(y) * frame.width;
        for (uint32_t x = 0; x < frame.width;) {
            const uint32_t rgb = row[x] & 0xFFFFFF;
            uint32_t run = 1;
            while (x + run < frame.width && run < 255 && (row[x + run] & 0xFFFFFF) == rgb) ++run;
            out.insert(out.end(), {static_cast<uint8_t>(run), static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8),
                                   static_cast<uint8_t>(rgb >> 16)});
            x += run;
        }
    }
    return out;
}

}  // namespace tavrin::kxgraph

extern "C" int pix_save_image(const char* filename, INFOSTR* info, const SAVESTR*) {
    return tavrin::kxgraph::SaveEntry(filename, info, tavrin::kxgraph::EncodePix);
}
