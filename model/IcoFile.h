#pragma once
// The ICO and CUR file layout: a 6-byte header, a 16-byte directory entry
// per image, then the images. Reading a stream into an icon and writing an
// icon's pages out as one.

#include "platform/ByteReader.h"
#include "platform/IcoDirectory.h"

#include <cstdint>
#include <span>
#include <string>

namespace tavrin {

class Icon;

// The 16-byte directory entry written for a page at the given file offset.
void PutIcoDirEntry(Bytes& out, std::span<const uint8_t> page, uint32_t offset);

// Every page of icon (or only the listed pages) as an ICO stream (type 1).
Bytes IcoStream(const Icon& icon);
Bytes IcoStream(const Icon& icon, std::span<const int> pageIndexes);

// Every page of a cursor as a CUR stream (type 2), each entry with its
// page's hotspot.
Bytes CurStream(const Icon& icon);

// Reads an ICO or CUR stream into icon following the reading rules: only
// each entry's size and offset are used (a page longer than its entry says
// is read in full, see ForEachIcoImage), every image goes through AddImage;
// a CUR stream makes icon a cursor, each page with its entry's hotspot
// (kept within the page).
// Throws Error(msg::kNotIconFile) when the header is wrong or an entry or
// image cannot be read in full, Error(msg::kIconImageTruncated) for a page
// cut short by the end of the stream; the images before it stay in icon.
// When the directory names pages and the page test refuses them all, throws
// the first one's reason (its header is missing, its size or depth unusable).
void ReadIcoStream(std::span<const uint8_t> stream, Icon& icon);

}  // namespace tavrin
