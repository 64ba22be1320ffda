/*
 * Checks the ICO or CUR header and the first directory entry, then decodes only the image that
 * entry points to.
 */
#include "DecodedIcon.h"

#include "ByteReader.h"
#include "IconImageDecoder.h"

namespace tavrin {

namespace {

constexpr uint64_t kFirstEntryEnd = 6 + 16;  // the header and one directory entry

}  // namespace

bool DecodedIcon::LoadFromStream(std::span<const uint8_t> stream) {
    image_ = QImage();
    const ByteReader r(stream);
    if (!r.Has(0, kFirstEntryEnd)) return false;
    const uint16_t type = r.U16(2);
    if (r.U16(0) != 0 || (type != 1 && type != 2) || r.U16(4) == 0) return false;
    // Within the 16-byte entry after the 6-byte header, byte 8 holds the image's size and byte 12
    // its offset in the stream.
    const uint32_t size = r.U32(6 + 8);
    const uint32_t offset = r.U32(6 + 12);
    if (!r.Has(offset, size)) return false;
    image_ = DecodeIconImage(r.Slice(offset, size));
    return !image_.isNull();
}

}  // namespace tavrin
