/*
 * Turns worker results into a flat row of fields and back again. MessageWriter appends each number
 * as two 32-bit halves, low half first, and each text or byte string as its length followed by its
 * bytes. MessageReader reads the fields in the same order, moving at_ past each one it consumes.
 * An icon list is sent as its count, then each icon's name and kind, then either its .ani stream
 * or its pages with their hotspots. The reader rebuilds each icon from these fields and adds it to
 * the list.
 */
#include "WorkerMessage.h"

#include "model/AniFile.h"
#include "model/IconList.h"

namespace tavrin {

namespace cli {

void MessageWriter::Number(uint64_t value) {
    // The low half is written first, so the reader can take both halves back as one 64-bit value.
    // For example, 0x100000002 is written as PutU32(2) followed by PutU32(1).
    PutU32(bytes_, static_cast<uint32_t>(value));
    PutU32(bytes_, static_cast<uint32_t>(value >> 32));
}

void MessageWriter::Raw(std::span<const uint8_t> bytes) {
    // The length goes first so the reader knows how many bytes to slice; no terminator or padding
    // follows.
    Number(bytes.size());
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void MessageWriter::Text(const std::string& text) {
    Raw(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// An icon travels as its name, its kind, then its pages (a cursor's each
// with its hotspot), or an animated cursor as its .ani file.
void MessageWriter::Icons(const IconList& list) {
    Number(static_cast<uint64_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        const Icon& icon = list[i];
        Text(icon.Name());
        Number(static_cast<uint64_t>(icon.Kind()));
        if (icon.Kind() == IconKind::AnimatedCursor) {
            Raw(AniStream(icon));
            continue;
        }
        Number(static_cast<uint64_t>(icon.PageCount()));
        for (int p = 0; p < icon.PageCount(); ++p) {
            const auto index = static_cast<uint16_t>(p);
            Raw(icon.Page(index));
            // The hotspot is packed into one number: x in the low 16 bits, y in the next 16. For
            // example, x=3, y=5 gives 3 | 5<<16 = 327683. The reader splits it again with a
            // uint16_t cast and a 16-bit shift.
            if (icon.IsCursor()) Number(icon.PageHotspot(index).x | uint64_t(icon.PageHotspot(index).y) << 16);
        }
    }
}

uint64_t MessageReader::Number() {
    const uint64_t value = reader_.U64(at_);
    at_ += 8;
    return value;
}

std::span<const uint8_t> MessageReader::Raw() {
    const uint64_t size = Number();
    // at_ moves forward only after Slice has returned the bytes.
    const std::span<const uint8_t> bytes = reader_.Slice(at_, size);
    at_ += size;
    return bytes;
}

std::string MessageReader::Text() {
    const std::span<const uint8_t> bytes = Raw();
    return std::string(bytes.begin(), bytes.end());
}

void MessageReader::Icons(IconList& list) {
    const uint64_t count = Number();
    for (uint64_t i = 0; i < count; ++i) {
        // The icon joins the list only after all its pages are read. If reading throws partway
        // through, that icon is dropped, but icons already added stay in list.
        auto icon = std::make_unique<Icon>();
        const std::string name = Text();
        const uint64_t kind = Number();
        if (kind == static_cast<uint64_t>(IconKind::AnimatedCursor)) {
            ReadAniStream(Raw(), *icon);
        } else {
            const uint64_t pages = Number();
            for (uint64_t p = 0; p < pages; ++p) {
                const std::span<const uint8_t> page = Raw();
                // The pages passed this test in the worker; one that fails it now was damaged on the way.
                bool added = false;
                if (kind == static_cast<uint64_t>(IconKind::Cursor)) {
                    const uint64_t hotspot = Number();
                    added =
                        icon->AddCursorImage(Bytes(page.begin(), page.end()),
                                             {static_cast<uint16_t>(hotspot), static_cast<uint16_t>(hotspot >> 16)});
                } else {
                    added = icon->AddImage(page);
                }
                // The error reports at_, the read position just past the failing page.
                if (!added) throw ReadError("a worker's icon page is damaged", at_);
            }
        }
        icon->SetName(name);
        list.Add(std::move(icon));
    }
}

}  // namespace cli

}  // namespace tavrin
