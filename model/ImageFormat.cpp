/*
 * Derives a page's width, image height and bit count from its header, and turns such formats and
 * plain numbers into display text. The depth names are marked for translation at compile time and
 * translated when asked for.
 */
#include "ImageFormat.h"

#include "Icon.h"
#include "platform/Messages.h"

#include <QLocale>

namespace tavrin {

ImageFormat PageImageFormat(const Icon& icon, int page) {
    const PageHeader h = icon.PageFormat(static_cast<uint16_t>(page));
    // The height is the image height, not the raw biHeight.
    return {h.biWidth, h.ImageHeight(), h.biBitCount};
}

// The window shows these in the user's language (the translation hook);
// the command-line tool keeps them English.
std::string ColorDepthName(int bitCount) {
    // QT_TRANSLATE_NOOP only marks the English text for extraction; msg::Translate at the end
    // looks it up, and any depth not listed stays Unknown.
    const char* name = QT_TRANSLATE_NOOP("ImageFormat", "Unknown");
    switch (bitCount) {
        case 1:
            name = QT_TRANSLATE_NOOP("ImageFormat", "Mono");
            break;
        case 4:
            name = QT_TRANSLATE_NOOP("ImageFormat", "16 Color");
            break;
        case 8:
            name = QT_TRANSLATE_NOOP("ImageFormat", "256 Color");
            break;
        case 15:
            name = QT_TRANSLATE_NOOP("ImageFormat", "15-Bit Color");
            break;
        case 16:
            name = QT_TRANSLATE_NOOP("ImageFormat", "16-Bit Color");
            break;
        case 24:
            name = QT_TRANSLATE_NOOP("ImageFormat", "True Color");
            break;
        case 32:
            name = QT_TRANSLATE_NOOP("ImageFormat", "Windows XP");
            break;
        default:
            break;
    }
    return msg::Translate("ImageFormat", name);
}

std::string DescribeImageFormat(const ImageFormat& format) {
    // A 32 x 32 page of 24 bits gives "32x32, True Color".
    return std::to_string(format.Width) + "x" + std::to_string(format.Height) + ", " + ColorDepthName(format.BitCount);
}

std::string FormatThousands(long long value, bool zeroDigit) {
    if (value == 0) return zeroDigit ? "0" : "";
    const QLocale system = QLocale::system();
    QString separator = system.groupSeparator();
    // An empty separator or the C locale falls back to a comma.
    if (separator.isEmpty() || system.language() == QLocale::C) separator = ",";
    const std::string sep = separator.toStdString();
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit with a multiple of three digits after it: 1234567 has
        // 7 digits, so separators precede positions 1 and 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

}  // namespace tavrin
