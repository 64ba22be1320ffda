#include "PeChecksum.h"

#include <cstddef>

namespace tavrin {

namespace {

// The sum of the little-endian words of count bytes, an even number.
template <typename Sum>
Sum WordSum(const uint8_t* bytes, size_t count) {
    Sum sum = 0;
    for (size_t i = 0; i < count; i += 2) sum += bytes[i] | (uint32_t(bytes[i + 1]) << 8);
    return sum;
}

}  // namespace

uint32_t PeChecksum(std::span<const uint8_t> file, uint64_t checksumAt) {
    // The words are summed unfolded and folded once at the end, which gives
    // what folding after each word gives. Blocks of a fixed size summed in
    // 32 bits are what the compiler vectorises.
    constexpr size_t kBlock = size_t(1) << 16;  // 32,768 words, whose sum fits in 32 bits
    const size_t even = file.size() & ~size_t(1);
    size_t done = 0;
    uint64_t sum = 0;
    for (; done + kBlock <= even; done += kBlock) sum += WordSum<uint32_t>(file.data() + done, kBlock);
    sum += WordSum<uint64_t>(file.data() + done, even - done);
    // An odd last byte is padded with a zero.
    if (even != file.size()) sum += file.back();
    // The field reads as zero.
    for (uint64_t i = checksumAt; i < checksumAt + 4 && i < file.size(); ++i) sum -= uint64_t(file[i]) << (8 * (i & 1));
    while (sum > 0xFFFF) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint32_t>(sum + file.size());
}

}  // namespace tavrin
