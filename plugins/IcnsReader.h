#pragma once
// Reading Apple icon files (.icns): a big-endian "icns" header, then
// elements of a four-character type and a length. The picture types read:
//   - PNG in any picture type (icp4 ... ic14, ic04, ic05 and the others);
//   - the 24-bit RGB types is32, il32, ih32, it32 (run-length packed or raw)
//     with their 8-bit masks s8mk, l8mk, h8mk, t8mk;
//   - ic04 and ic05 holding "ARGB" and four packed channels;
//   - the 8-bit and 4-bit types (icm8 ... ich8, icm4 ... ich4) in the Mac
//     system palette and the 1-bit types (icm#, ics#, ICN#, ich#) with the
//     1-bit mask that follows their image.
// JPEG 2000 payloads and unknown types are left out; the former are named.

#include "platform/ByteReader.h"

#include <QImage>

#include <span>
#include <string>
#include <vector>

namespace tavrin {

// One picture of an ICNS file: the element's PNG as it is stored, or the
// decoded picture (straight ARGB32).
struct IcnsPicture {
    std::string type;
    Bytes png;
    QImage image;
    int width = 0;
    int height = 0;
};

// An element the reader left out, and why.
struct IcnsSkipped {
    std::string type;
    std::string reason;
};

struct IcnsContents {
    // One picture per pixel size, smallest first: of several the best kept
    // (PNG and ARGB before 24-bit RGB before 8, 4 and 1 bits; then the first
    // in the file, so a Retina type's copy of a size is dropped).
    std::vector<IcnsPicture> pictures;
    std::vector<IcnsSkipped> skipped;
};

// Whether head starts as an ICNS file does.
bool IsIcnsHeader(std::span<const uint8_t> head);

// The pictures of the file image. Raises Error when it is no ICNS file;
// an element that cannot be decoded is skipped and listed, and elements
// past one whose length leaves the file are not read.
IcnsContents ReadIcnsPictures(std::span<const uint8_t> file);

// Apple's run-length form: a header byte below 0x80 copies the next
// header + 1 bytes, one from 0x80 up repeats the next byte header - 0x80 + 3
// times. Unpacks size bytes from data, starting at offset; a run past size
// is cut there. Raises ReadError when data ends first.
Bytes UnpackIcnsRuns(const ByteReader& data, uint64_t offset, size_t size);

}  // namespace tavrin
