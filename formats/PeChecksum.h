#pragma once
// The checksum of the PE optional header: the 16-bit one's complement sum
// of the file's words, the checksum field counted as zero, plus the file's
// length. Windows checks it for drivers and system DLLs; tools report a
// stale one, so a writer that changes a file with a checksum renews it.

#include <cstdint>
#include <span>

namespace tavrin {

// checksumAt is the file offset of the 4-byte CheckSum field.
uint32_t PeChecksum(std::span<const uint8_t> file, uint64_t checksumAt);

}  // namespace tavrin
