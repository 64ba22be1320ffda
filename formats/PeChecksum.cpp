#include "PeChecksum.h"

namespace tavrin {

uint32_t PeChecksum(std::span<const uint8_t> file, uint64_t checksumAt) {
    // The field reads as zero; an odd last byte is padded with one.
    const auto byteAt = [&](uint64_t i) -> uint32_t {
        if (i >= file.size() || (i >= checksumAt && i < checksumAt + 4)) return 0;
        return file[i];
    };
    uint64_t sum = 0;
    for (uint64_t i = 0; i < file.size(); i += 2) {
        sum += byteAt(i) | (byteAt(i + 1) << 8);
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint32_t>(sum + file.size());
}

}  // namespace tavrin
