#pragma once
// Xcursor files, the cursors of X11 and Wayland desktops (libXcursor's
// format): a 16-byte header ("Xcur", header size, version, entry count),
// a table of contents of 12-byte entries (type, subtype, position) and the
// chunks it points to. An image chunk is a 36-byte header (header size,
// type, nominal size, version, width, height, xhot, yhot, delay) followed by
// width x height 32-bit ARGB pixels, premultiplied, little-endian. A cursor
// holds one image per nominal size, or for an animated cursor several
// frames per size, in the order they are shown. Comment chunks and chunks
// of other types are skipped when read and not written.
//
// These types are plain data, independent of the program's icons: the
// bridge between a cursor file of Windows and a cursor theme of Linux.

#include "platform/ByteReader.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavrin {

// Width and height of an Xcursor image are 1 to this, as libXcursor reads them.
constexpr uint32_t kXcursorMaxSide = 0x7fff;
// libXcursor refuses a table of contents longer than this.
constexpr uint32_t kXcursorMaxEntries = 0x10000;

struct XcursorImage {
    uint32_t nominalSize = 0;  // the size a desktop asks for (24, 32, 48, ...)
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t xhot = 0;  // 0 to width, as libXcursor allows
    uint32_t yhot = 0;
    uint32_t delayMs = 0;        // how long this frame shows; 0 for a still cursor
    std::vector<uint32_t> argb;  // width x height pixels, rows top down, premultiplied
    bool operator==(const XcursorImage&) const = default;
};

struct XcursorData {
    // In file order: the frames of one nominal size follow one another in
    // the order they are shown.
    std::vector<XcursorImage> images;
    bool operator==(const XcursorData&) const = default;
};

// Whether bytes start with the Xcursor magic "Xcur".
bool IsXcursor(std::span<const uint8_t> bytes);

// Reads every image of an Xcursor file. Raises Error(msg::kNotXcursorFile)
// when the magic is missing and Error(msg::XcursorDamaged(...)) for a table
// of contents longer than 0x10000 entries, an entry or image past the end,
// image chunks that overlap each other or the table (so the pixels held
// never exceed the file's size), an image header whose size, type or
// nominal size disagrees with its entry, a side outside 1 to 32767, a
// hotspot outside its image, or a file without images.
XcursorData ReadXcursor(std::span<const uint8_t> bytes);

// The file of cursor, its images in the order given. Raises
// Error(msg::kXcursorUnwritable) for an image whose size, hotspot or pixel
// count is not one libXcursor reads, and Error(msg::XcursorDamaged(
// kXcursorNoImages)) for a cursor without images.
Bytes XcursorBytes(const XcursorData& cursor);

}  // namespace tavrin
