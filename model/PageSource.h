#pragma once
// PageSource: where the bytes of icon pages that have not been read yet
// lie, typically the open library file. An icon holds such a page as its
// place in the source and its header (see Icon::AddStoredImage) and reads
// the bytes the first time they are asked for. One source serves every
// page of a library and lives as long as the last of them.

#include "platform/ByteReader.h"

#include <cstdint>

namespace tavrin {

class PageSource {
public:
    virtual ~PageSource() = default;

    // The bytes [offset, offset + length) exactly as they were when the
    // library was opened. Raises Error (a ReadError or FileError with the
    // message to show) when they cannot be read or may have changed since.
    // Safe to call from several threads at once.
    virtual Bytes Read(uint64_t offset, uint64_t length) const = 0;
};

}  // namespace tavrin
