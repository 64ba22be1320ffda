#include "IconNameEncoding.h"

#include <QStringDecoder>

#include <algorithm>

namespace tavrin {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unused
// codes there map to themselves, as Windows does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString FromCp1252(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char c : bytes) text.append(QChar(c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : char16_t(c)));
    return text;
}

}  // namespace

QString NameToText(const std::string& name) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
    return utf8.hasError() ? FromCp1252(name) : text;
}

std::string TextToName(const QString& text, size_t maxBytes) {
    const QByteArray utf8 = text.toUtf8();
    size_t size = std::min(static_cast<size_t>(utf8.size()), maxBytes);
    // Step back over continuation bytes so no character is cut.
    if (size < static_cast<size_t>(utf8.size()))
        while (size > 0 && (static_cast<unsigned char>(utf8[static_cast<qsizetype>(size)]) & 0xC0) == 0x80) --size;
    return std::string(utf8.constData(), size);
}

}  // namespace tavrin
