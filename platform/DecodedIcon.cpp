#include "DecodedIcon.h"

#include "ByteReader.h"
#include "IconImageDecoder.h"

namespace tavrin {

bool DecodedIcon::LoadFromStream(std::span<const uint8_t> stream, std::string* error) {
    image_ = QImage();
    try {
        const ByteReader r(stream);
        const uint16_t type = r.U16(2);
        if (r.U16(0) != 0 || (type != 1 && type != 2) || r.U16(4) == 0) {
            if (error) *error = "The stream is not an icon.";
            return false;
        }
        const uint32_t size = r.U32(6 + 8);
        const uint32_t offset = r.U32(6 + 12);
        image_ = DecodeIconImage(r.Slice(offset, size), error);
    } catch (const ReadError& e) {
        if (error) *error = e.what();
    }
    return !image_.isNull();
}

}  // namespace tavrin
