#include "IcoDirectory.h"

#include "ByteReader.h"

namespace tavrin {

bool IsIcoHeader(std::span<const uint8_t> stream) {
    const ByteReader r(stream);
    if (!r.Has(0, 4)) return false;
    const uint16_t type = r.U16(2);
    return r.U16(0) == 0 && (type == 1 || type == 2);
}

void ForEachIcoImage(std::span<const uint8_t> stream, const std::function<void(std::span<const uint8_t>)>& use) {
    if (!IsIcoHeader(stream)) throw ReadError("not an icon or cursor header", 0);
    const ByteReader r(stream);
    const uint16_t count = r.U16(4);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t entry = kIcoHeaderSize + uint64_t(i) * kIcoEntrySize;
        const uint32_t size = r.U32(entry + 8);
        const uint32_t offset = r.U32(entry + 12);
        use(r.Slice(offset, size));
    }
}

}  // namespace tavrin
