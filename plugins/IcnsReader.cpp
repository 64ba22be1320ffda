/*
 * Parses an ICNS file image into one picture per pixel size. ReadIcnsPictures first walks the
 * elements, each a four-character type and a big-endian length, into a map by type and a list in
 * file order. DecodeElement then turns each known type into a Candidate, reading masks from that
 * map, and for each size the candidate of lowest rank is kept. PNG payloads pass through as
 * stored; other data are decoded to ARGB32 through the Mac palettes or the run-length unpacker. A
 * failure in one element is collected as skipped and does not end the read.
 */
#include "IcnsReader.h"

#include "platform/Messages.h"
#include "platform/PageHeader.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace tavrin {

namespace {

// Each element, like the file, starts with an 8-byte header of four type bytes and four length
// bytes.
constexpr uint64_t kHeaderSize = 8;
// More elements than any icon file holds; a file of tiny elements ends there.
constexpr int kMaxElements = 4096;

// Declaration order is the rank: Picture at 0 is best and Mono at 4 worst.
enum class Kind { Picture, Rgb, Indexed8, Indexed4, Mono };

// How good a picture of a kind is, lower better: of two of one pixel size
// the better is kept.
int Rank(Kind kind) { return static_cast<int>(kind); }

struct TypeInfo {
    const char* type;
    Kind kind;
    int width;
    int height;
    const char* mask8;  // the 8-bit mask of an RGB type
    const char* mask1;  // the 1-bit type whose second half masks this one
};

// FindType searches this table in order and takes the first matching type. Width and height give
// the pixel size of decoded data and the key under which a picture competes.
constexpr std::array<TypeInfo, 33> kTypes = {{
    {"icp4", Kind::Picture, 16, 16, "s8mk", "ics#"},       {"icp5", Kind::Picture, 32, 32, "l8mk", "ICN#"},
    {"icp6", Kind::Picture, 64, 64, nullptr, nullptr},     {"ic07", Kind::Picture, 128, 128, nullptr, nullptr},
    {"ic08", Kind::Picture, 256, 256, nullptr, nullptr},   {"ic09", Kind::Picture, 512, 512, nullptr, nullptr},
    {"ic10", Kind::Picture, 1024, 1024, nullptr, nullptr}, {"ic11", Kind::Picture, 32, 32, nullptr, nullptr},
    {"ic12", Kind::Picture, 64, 64, nullptr, nullptr},     {"ic13", Kind::Picture, 256, 256, nullptr, nullptr},
    {"ic14", Kind::Picture, 512, 512, nullptr, nullptr},   {"ic04", Kind::Picture, 16, 16, nullptr, nullptr},
    {"ic05", Kind::Picture, 32, 32, nullptr, nullptr},     {"icsb", Kind::Picture, 18, 18, nullptr, nullptr},
    {"icsB", Kind::Picture, 36, 36, nullptr, nullptr},     {"sb24", Kind::Picture, 24, 24, nullptr, nullptr},
    {"SB24", Kind::Picture, 48, 48, nullptr, nullptr},     {"is32", Kind::Rgb, 16, 16, "s8mk", "ics#"},
    {"il32", Kind::Rgb, 32, 32, "l8mk", "ICN#"},           {"ih32", Kind::Rgb, 48, 48, "h8mk", "ich#"},
    {"it32", Kind::Rgb, 128, 128, "t8mk", nullptr},        {"icm8", Kind::Indexed8, 16, 12, nullptr, "icm#"},
    {"ics8", Kind::Indexed8, 16, 16, nullptr, "ics#"},     {"icl8", Kind::Indexed8, 32, 32, nullptr, "ICN#"},
    {"ich8", Kind::Indexed8, 48, 48, nullptr, "ich#"},     {"icm4", Kind::Indexed4, 16, 12, nullptr, "icm#"},
    {"ics4", Kind::Indexed4, 16, 16, nullptr, "ics#"},     {"icl4", Kind::Indexed4, 32, 32, nullptr, "ICN#"},
    {"ich4", Kind::Indexed4, 48, 48, nullptr, "ich#"},     {"icm#", Kind::Mono, 16, 12, nullptr, "icm#"},
    {"ics#", Kind::Mono, 16, 16, nullptr, "ics#"},         {"ICN#", Kind::Mono, 32, 32, nullptr, "ICN#"},
    {"ich#", Kind::Mono, 48, 48, nullptr, "ich#"},
}};

// Apple's numbers are big-endian.
uint32_t BigEndian32(const ByteReader& r, uint64_t offset) {
    uint32_t value = 0;
    // Shifts in four bytes, most significant first: bytes 00 00 01 00 give 256.
    for (uint64_t i = 0; i < 4; ++i) value = value << 8 | r.U8(offset + i);
    return value;
}

const TypeInfo* FindType(const std::string& type) {
    for (const TypeInfo& info : kTypes)
        if (type == info.type) return &info;
    return nullptr;
}

// The Mac system palettes of the 4-bit and 8-bit types.
constexpr std::array<QRgb, 16> kMacPalette16 = {0xFFFFFFFF, 0xFFFCF305, 0xFFFF6402, 0xFFDD0806, 0xFFF20884, 0xFF4600A5,
                                                0xFF0000D4, 0xFF02ABEA, 0xFF1FB714, 0xFF006411, 0xFF562C05, 0xFF90713A,
                                                0xFFC0C0C0, 0xFF808080, 0xFF404040, 0xFF000000};

// 215 colours of the 6x6x6 cube from white down (black left for last), then
// ramps of ten levels of red, green, blue and grey, then black.
std::array<QRgb, 256> MacPalette256() {
    std::array<QRgb, 256> palette{};
    size_t i = 0;
    // r, g and b step from 5 down to 0, and times 0x33 they give 255 down to 0. Skipping the
    // all-zero case leaves 215 entries, at indices 0 to 214.
    for (int r = 5; r >= 0; --r)
        for (int g = 5; g >= 0; --g)
            for (int b = 5; b >= 0; --b)
                if (r + g + b > 0) palette[i++] = qRgb(r * 0x33, g * 0x33, b * 0x33);
    constexpr std::array<int, 10> kRamp = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    // Four ramps of ten fill indices 215 to 254, so black lands at 255.
    for (int level : kRamp) palette[i++] = qRgb(level, 0, 0);
    for (int level : kRamp) palette[i++] = qRgb(0, level, 0);
    for (int level : kRamp) palette[i++] = qRgb(0, 0, level);
    for (int level : kRamp) palette[i++] = qRgb(level, level, level);
    palette[i] = qRgb(0, 0, 0);
    return palette;
}

bool StartsWith(std::span<const uint8_t> data, std::span<const uint8_t> prefix) {
    return data.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), data.begin());
}

bool IsJpeg2000(std::span<const uint8_t> data) {
    constexpr std::array<uint8_t, 8> kBox = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' '};
    constexpr std::array<uint8_t, 4> kCodestream = {0xFF, 0x4F, 0xFF, 0x51};
    return StartsWith(data, kBox) || StartsWith(data, kCodestream);
}

bool IsArgb(std::span<const uint8_t> data) {
    constexpr std::array<uint8_t, 4> kArgb = {'A', 'R', 'G', 'B'};
    return StartsWith(data, kArgb);
}

QImage BlankPicture(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(0);
    return image;
}

// planes: each a width x height channel, in the order of channels.
QImage FromPlanes(const Bytes& planes, int width, int height, bool withAlpha) {
    // n is the size of one plane. With alpha the planes run alpha, red, green, blue; without it
    // they run red, green, blue.
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t colour = withAlpha ? n : 0;  // where red starts
    QImage image = BlankPicture(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            const int alpha = withAlpha ? planes[at] : 255;
            row[x] = qRgba(planes[colour + at], planes[colour + n + at], planes[colour + 2 * n + at], alpha);
        }
    }
    return image;
}

// The 24-bit RGB data of an RGB type: packed channels, or raw (four bytes a
// pixel, the first unused, or the three channels one after the other).
QImage DecodeRgb(const ByteReader& data, uint64_t offset, int width, int height) {
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The bytes after offset, or 0 when offset lies past the end.
    const uint64_t length = data.Size() - std::min(offset, data.Size());
    // A 16 x 16 picture has n = 256: a length of 1024 is read as four bytes a pixel, 768 as three
    // raw planes, and any other length as packed runs.
    if (length == 4 * n) {
        Bytes planes(3 * n);
        for (size_t i = 0; i < n; ++i)
            for (size_t c = 0; c < 3; ++c) planes[c * n + i] = data.U8(offset + 4 * i + 1 + c);
        return FromPlanes(planes, width, height, false);
    }
    if (length == 3 * n) {
        const auto raw = data.Slice(offset, length);
        return FromPlanes(Bytes(raw.begin(), raw.end()), width, height, false);
    }
    return FromPlanes(UnpackIcnsRuns(data, offset, 3 * n), width, height, false);
}

// "ARGB" and the packed alpha, red, green and blue channels.
QImage DecodeArgb(const ByteReader& data, int width, int height) {
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Starting four bytes in, past the tag, the packed data unpack to four planes of n bytes each.
    return FromPlanes(UnpackIcnsRuns(data, 4, 4 * n), width, height, true);
}

QImage DecodeIndexed(const ByteReader& data, const TypeInfo& info) {
    // Built once, on first use.
    static const std::array<QRgb, 256> kPalette256 = MacPalette256();
    const int bits = info.kind == Kind::Indexed8 ? 8 : 4;
    // A 32-pixel row is 32 bytes at 8 bits and 16 bytes at 4 bits.
    const size_t rowBytes = static_cast<size_t>(info.width * bits / 8);
    QImage image = BlankPicture(info.width, info.height);
    for (int y = 0; y < info.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto bytes = data.Slice(static_cast<uint64_t>(y) * rowBytes, rowBytes);
        for (int x = 0; x < info.width; ++x) {
            if (bits == 8) {
                row[x] = kPalette256[bytes[static_cast<size_t>(x)]];
            } else {
                const uint8_t pair = bytes[static_cast<size_t>(x / 2)];
                // Even x takes the high nibble and odd x the low one, so x = 5 reads the low four
                // bits of byte 2.
                row[x] = kMacPalette16[x % 2 == 0 ? pair >> 4 : pair & 0x0F];
            }
        }
    }
    return image;
}

bool MonoBit(std::span<const uint8_t> bits, int width, int x, int y) {
    // Rows are width / 8 bytes, and the leftmost pixel is the top bit: in a 16-wide mask, x = 9, y
    // = 1 reads byte 3, bit 6.
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width / 8) + static_cast<size_t>(x / 8);
    return ((bits[at] >> (7 - x % 8)) & 1) != 0;
}

// The image half of a 1-bit type: a set bit is black.
QImage DecodeMono(const ByteReader& data, const TypeInfo& info) {
    // The image half is the first width / 8 x height bytes; a mask half, if any, follows it and is
    // not read here.
    const auto bits = data.Slice(0, static_cast<uint64_t>(info.width / 8) * static_cast<uint64_t>(info.height));
    QImage image = BlankPicture(info.width, info.height);
    for (int y = 0; y < info.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < info.width; ++x)
            row[x] = MonoBit(bits, info.width, x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return image;
}

using Elements = std::map<std::string, std::span<const uint8_t>>;

// Sets the picture's alpha from its type's 8-bit mask, else from the mask
// half of its 1-bit type; without either it stays opaque. A mask too short
// for the picture is not used.
void ApplyMask(QImage& image, const TypeInfo& info, const Elements& elements) {
    const size_t n = static_cast<size_t>(info.width) * static_cast<size_t>(info.height);
    std::span<const uint8_t> mask8;
    if (info.mask8 != nullptr)
        if (const auto found = elements.find(info.mask8); found != elements.end() && found->second.size() >= n)
            mask8 = found->second;
    std::span<const uint8_t> mask1;
    const size_t monoBytes = n / 8;
    if (mask8.empty() && info.mask1 != nullptr)
        if (const auto found = elements.find(info.mask1);
            found != elements.end() && found->second.size() >= 2 * monoBytes)
            mask1 = found->second.subspan(monoBytes, monoBytes);
    if (mask8.empty() && mask1.empty()) return;
    for (int y = 0; y < info.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < info.width; ++x) {
            const int alpha =
                !mask8.empty()
                    ? mask8[static_cast<size_t>(y) * static_cast<size_t>(info.width) + static_cast<size_t>(x)]
                    : (MonoBit(mask1, info.width, x, y) ? 255 : 0);
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alpha);
        }
    }
}

// A decoded picture with the rank that decides which of several pictures of one size is kept.
struct Candidate {
    IcnsPicture picture;
    int rank = 0;
};

// The picture of one element; nothing for an element that holds none (a
// mask, an unknown type). Raises Error for one that cannot be decoded.
std::optional<Candidate> DecodeElement(const std::string& type, std::span<const uint8_t> payload,
                                       const Elements& elements) {
    const TypeInfo* info = FindType(type);
    // Masks such as s8mk are not in the table, so they yield nothing here and are used only
    // through ApplyMask.
    if (info == nullptr) return std::nullopt;
    const ByteReader data(payload);
    Candidate found;
    found.picture.type = type;
    found.rank = Rank(info->kind);
    // PNG is tested before the type's kind, so any listed type may carry PNG. The size then comes
    // from the PNG header rather than the table, and the picture ranks as a Picture whatever type
    // held it.
    if (IsPngData(payload)) {
        const std::optional<PageHeader> header = ReadPageHeader(payload);
        if (!header || !header->Acceptable()) throw Error(msg::kIcnsPngHeader);
        found.picture.png.assign(payload.begin(), payload.end());
        found.picture.width = header->biWidth;
        found.picture.height = header->ImageHeight();
        found.rank = Rank(Kind::Picture);
        return found;
    }
    // JPEG 2000 data is refused with its own message rather than misread as one of the older
    // forms.
    if (IsJpeg2000(payload)) throw Error(msg::kIcnsJpeg2000);
    switch (info->kind) {
        case Kind::Picture:
            if (IsArgb(payload)) {
                found.picture.image = DecodeArgb(data, info->width, info->height);
            } else if (info->mask8 != nullptr) {  // icp4 and icp5 may hold packed RGB as is32 and il32 do
                found.picture.image = DecodeRgb(data, 0, info->width, info->height);
                // Ranked as RGB so that a PNG or ARGB picture of the same size is preferred to it.
                found.rank = Rank(Kind::Rgb);
            } else {
                throw Error(msg::kIcnsUnknownData);
            }
            break;
        case Kind::Rgb:
            // it32's packed data follows four bytes, zero in Apple's files.
            found.picture.image = DecodeRgb(data, type == "it32" ? 4 : 0, info->width, info->height);
            break;
        case Kind::Indexed8:
        case Kind::Indexed4:
            found.picture.image = DecodeIndexed(data, *info);
            break;
        case Kind::Mono:
            found.picture.image = DecodeMono(data, *info);
            break;
    }
    // ARGB data carry their own alpha; every other decoded picture takes its alpha from a mask
    // element when one is present.
    if (!IsArgb(payload)) ApplyMask(found.picture.image, *info, elements);
    found.picture.width = info->width;
    found.picture.height = info->height;
    return found;
}

std::string TypeName(const ByteReader& file, uint64_t offset) {
    const auto bytes = file.Slice(offset, 4);
    std::string name;
    // Bytes outside printable ASCII show as '?' so that a damaged type can still be reported.
    for (uint8_t c : bytes) name += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    return name;
}

}  // namespace

bool IsIcnsHeader(std::span<const uint8_t> head) {
    constexpr std::array<uint8_t, 4> kMagic = {'i', 'c', 'n', 's'};
    return StartsWith(head, kMagic);
}

Bytes UnpackIcnsRuns(const ByteReader& data, uint64_t offset, size_t size) {
    Bytes out;
    out.reserve(size);
    uint64_t at = offset;
    // Loops until size bytes are out. A header's count is clipped to what is left, so a run of 10
    // with 4 bytes left adds 4.
    while (out.size() < size) {
        const uint8_t header = data.U8(at++);
        const size_t left = size - out.size();
        if (header < 0x80) {
            const size_t count = std::min<size_t>(header + 1u, left);
            // Header 0x02 copies the next 3 bytes, and at advances past all of the literal even
            // when fewer bytes are kept.
            const auto literal = data.Slice(at, header + 1u);
            out.insert(out.end(), literal.begin(), literal.begin() + static_cast<std::ptrdiff_t>(count));
            at += header + 1u;
        } else {
            // Header 0x81 repeats the next byte 4 times; 0xFF gives the longest run, 130.
            const size_t count = std::min<size_t>(header - 0x80u + 3u, left);
            out.insert(out.end(), count, data.U8(at++));
        }
    }
    return out;
}

IcnsContents ReadIcnsPictures(std::span<const uint8_t> bytes) {
    const ByteReader file(bytes);
    // Both the magic and a full 8-byte header are required before the declared length is read.
    if (!IsIcnsHeader(bytes) || bytes.size() < kHeaderSize) throw Error(msg::kNotIcnsFile);
    // The length the header declares, but never beyond the real file.
    const uint64_t end = std::min<uint64_t>(BigEndian32(file, 4), file.Size());
    IcnsContents contents;
    Elements elements;
    std::vector<std::pair<std::string, std::span<const uint8_t>>> order;
    uint64_t at = kHeaderSize;
    // The walk stops once fewer than 8 bytes remain before end, or after kMaxElements elements.
    for (int count = 0; at + kHeaderSize <= end && count < kMaxElements; ++count) {
        const std::string type = TypeName(file, at);
        const uint64_t length = BigEndian32(file, at + 4);
        // A length under 8 would not move past this element's header, and one past end would read
        // beyond the file; either ends the walk and is reported.
        if (length < kHeaderSize || length > end - at) {
            contents.skipped.push_back({type, msg::kIcnsElementCutShort});
            break;
        }
        const auto payload = file.Slice(at + kHeaderSize, length - kHeaderSize);
        // Only the first element of a type is kept; a repeat of that type is neither decoded nor
        // used as a mask.
        if (elements.emplace(type, payload).second) order.emplace_back(type, payload);
        at += length;
    }
    std::map<std::pair<int, int>, Candidate> bySize;
    for (const auto& [type, payload] : order) {
        std::optional<Candidate> candidate;
        try {
            candidate = DecodeElement(type, payload, elements);
        } catch (const Error& e) {
            contents.skipped.push_back({type, e.what()});
        }
        if (!candidate) continue;
        const std::pair<int, int> size(candidate->picture.width, candidate->picture.height);
        const auto kept = bySize.find(size);
        // Only a strictly lower rank replaces the kept candidate, so on a tie the earlier element
        // in file order stays.
        if (kept == bySize.end() || candidate->rank < kept->second.rank) bySize[size] = std::move(*candidate);
    }
    // bySize is ordered by width, then height, so the pictures come out smallest first.
    for (auto& [size, candidate] : bySize) contents.pictures.push_back(std::move(candidate.picture));
    return contents;
}

}  // namespace tavrin
