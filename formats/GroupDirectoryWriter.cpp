#include "GroupDirectory.h"

#include "model/Icon.h"

namespace tavrin {

void PutGroupDirectory(Bytes& out, const Icon& icon, uint16_t firstId) {
    PutU16(out, 0);
    PutU16(out, 1);
    PutU16(out, static_cast<uint16_t>(icon.PageCount()));
    for (int i = 0; i < icon.PageCount(); ++i) {
        const auto index = static_cast<uint16_t>(i);
        const PageHeader h = icon.PageFormat(index);
        PutU8(out, static_cast<uint8_t>(h.biWidth & 0xFF));  // 256 becomes 0
        // Halves round to even, as in the ICO directory.
        PutU8(out, static_cast<uint8_t>(h.DirectoryHeight() & 0xFF));
        PutU8(out, static_cast<uint8_t>(h.biClrUsed & 0xFF));
        PutU8(out, 0);
        PutU16(out, h.biPlanes);
        PutU16(out, h.biBitCount);
        PutU32(out, static_cast<uint32_t>(icon.PageSize(index)));
        PutU16(out, static_cast<uint16_t>(firstId + i));
    }
}

void PutCursorGroupDirectory(Bytes& out, const Icon& cursor, uint16_t firstId) {
    PutU16(out, 0);
    PutU16(out, 2);
    PutU16(out, static_cast<uint16_t>(cursor.PageCount()));
    for (int i = 0; i < cursor.PageCount(); ++i) {
        const auto index = static_cast<uint16_t>(i);
        const PageHeader h = cursor.PageFormat(index);
        // Width and the stored height (colour and mask) as 16-bit values.
        PutU16(out, static_cast<uint16_t>(h.biWidth & 0xFFFF));
        PutU16(out, static_cast<uint16_t>((h.ImageHeight() * 2) & 0xFFFF));
        PutU16(out, h.biPlanes);
        PutU16(out, h.biBitCount);
        // The resource holds the hotspot before the page.
        PutU32(out, static_cast<uint32_t>(cursor.PageSize(index)) + kCursorHotspotSize);
        PutU16(out, static_cast<uint16_t>(firstId + i));
    }
}

}  // namespace tavrin
