#include "IcoDirectory.h"

#include "ByteReader.h"
#include "Messages.h"
#include "PageExtent.h"

#include <algorithm>

namespace tavrin {

namespace {

// The bytes of the image an entry names. Writers get the entry's size
// wrong; the page's own content says how long it is (PageExtent), and a
// page that says more than its entry is read in full when the file holds
// it, as other readers read it. An entry that says more than its page
// keeps its size, cut at the end of the file when only the slack is
// missing. A page that the file ends inside is taken as far as its entry
// says, as ever: the other pages stay readable, and the page decoder
// refuses it when it is drawn (or draws it opaque when only its mask is
// missing). Only when the file holds neither is the file refused.
std::span<const uint8_t> ImageBytes(const ByteReader& r, uint32_t offset, uint32_t size) {
    if (offset > r.Size()) return r.Slice(offset, size);  // raises: not in the stream
    const std::span<const uint8_t> rest = r.All().subspan(offset);
    const auto extent = PageExtent(rest);
    if (!extent) return r.Slice(offset, size);
    if (*extent > rest.size()) {
        if (size <= rest.size()) return rest.first(size);
        throw Error(msg::kIconImageTruncated);
    }
    return rest.first(static_cast<size_t>(std::clamp<uint64_t>(size, *extent, rest.size())));
}

}  // namespace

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
        use(ImageBytes(r, offset, size));
    }
}

}  // namespace tavrin
