#pragma once
// The image format of a page — (width, height, bit count) — the triple by
// which pages are told apart everywhere, and how it is shown to the user.

#include <cstdint>
#include <string>

namespace tavrin {

class Icon;

struct ImageFormat {
    int32_t Width = 0;   // biWidth, or the width in a PNG page's IHDR
    int32_t Height = 0;  // the page's image height (PageHeader::ImageHeight)
    uint16_t BitCount = 0;

    bool operator==(const ImageFormat&) const = default;
};

ImageFormat PageImageFormat(const Icon& icon, int page);

// "Mono", "16 Color", "256 Color", "15-Bit Color", "16-Bit Color",
// "True Color", "Windows XP", or "Unknown".
std::string ColorDepthName(int bitCount);
// "%dx%d, %s": width, height, colour-depth name.
std::string DescribeImageFormat(const ImageFormat& format);

// value with thousands separators (the platform's, "," where it has none).
// zeroDigit: the pattern ends in a digit placeholder, so 0 shows "0";
// otherwise 0 shows nothing.
std::string FormatThousands(long long value, bool zeroDigit = true);

}  // namespace tavrin
