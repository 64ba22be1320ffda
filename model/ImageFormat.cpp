#include "ImageFormat.h"

#include "Icon.h"

#include <QLocale>

namespace tavrin {

ImageFormat PageImageFormat(const Icon& icon, int page) {
    const PageHeader h = icon.PageFormat(static_cast<uint16_t>(page));
    return {h.biWidth, h.ImageHeight(), h.biBitCount};
}

std::string ColorDepthName(int bitCount) {
    switch (bitCount) {
        case 1:
            return "Mono";
        case 4:
            return "16 Color";
        case 8:
            return "256 Color";
        case 15:
            return "15-Bit Color";
        case 16:
            return "16-Bit Color";
        case 24:
            return "True Color";
        case 32:
            return "Windows XP";
        default:
            return "Unknown";
    }
}

std::string DescribeImageFormat(const ImageFormat& format) {
    return std::to_string(format.Width) + "x" + std::to_string(format.Height) + ", " + ColorDepthName(format.BitCount);
}

std::string FormatThousands(long long value, bool zeroDigit) {
    if (value == 0) return zeroDigit ? "0" : "";
    const QLocale system = QLocale::system();
    QString separator = system.groupSeparator();
    if (separator.isEmpty() || system.language() == QLocale::C) separator = ",";
    const std::string sep = separator.toStdString();
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

}  // namespace tavrin
