#include "FileSignature.h"

#include "ByteReader.h"
#include "IcoDirectory.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {

namespace {

using namespace std::string_view_literals;

// Each check reads through the bounded reader; a read past the head means
// the signature is not there.
bool Starts(const ByteReader& r, uint64_t offset, std::string_view bytes) {
    if (!r.Has(offset, bytes.size())) return false;
    const std::span<const uint8_t> found = r.Slice(offset, bytes.size());
    return std::equal(found.begin(), found.end(), bytes.begin(),
                      [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
}

uint16_t BigEndianU16(const ByteReader& r, uint64_t offset) {
    return static_cast<uint16_t>(r.U8(offset) << 8 | r.U8(offset + 1));
}

bool IsModule(const ByteReader& r, uint64_t) { return Starts(r, 0, "MZ"sv); }

// Reserved 0, the type, at least one image, and a first entry whose image
// lies behind the directory and inside the file.
bool IsIconDirectory(const ByteReader& r, uint64_t fileSize, uint16_t type) {
    if (r.U16(0) != 0 || r.U16(2) != type) return false;
    const uint16_t count = r.U16(4);
    const uint64_t directoryEnd = kIcoHeaderSize + uint64_t(count) * kIcoEntrySize;
    const uint32_t size = r.U32(kIcoHeaderSize + 8);
    const uint32_t offset = r.U32(kIcoHeaderSize + 12);
    return count > 0 && size > 0 && offset >= directoryEnd && uint64_t(offset) + size <= fileSize;
}

bool IsIcon(const ByteReader& r, uint64_t fileSize) { return IsIconDirectory(r, fileSize, 1); }
bool IsCursor(const ByteReader& r, uint64_t fileSize) { return IsIconDirectory(r, fileSize, 2); }

bool IsAnimatedCursor(const ByteReader& r, uint64_t) { return Starts(r, 0, "RIFF"sv) && Starts(r, 8, "ACON"sv); }

bool IsPng(const ByteReader& r, uint64_t) { return Starts(r, 0, "\x89PNG\r\n\x1A\n"sv); }

bool IsJpeg(const ByteReader& r, uint64_t) { return Starts(r, 0, "\xFF\xD8\xFF"sv); }

bool IsGif(const ByteReader& r, uint64_t) { return Starts(r, 0, "GIF87a"sv) || Starts(r, 0, "GIF89a"sv); }

// "BM", an information header of a known size with one plane, and pixels
// behind the headers and inside the file.
bool IsBmp(const ByteReader& r, uint64_t fileSize) {
    if (!Starts(r, 0, "BM"sv)) return false;
    const uint32_t headerSize = r.U32(14);
    const bool known = headerSize == 12 || headerSize == 40 || headerSize == 52 || headerSize == 56 ||
                       headerSize == 64 || headerSize == 108 || headerSize == 124;
    if (!known) return false;
    const uint64_t planesAt = headerSize == 12 ? 22 : 26;  // the core header has 16-bit sides
    const uint32_t pixels = r.U32(10);
    return r.U16(planesAt) == 1 && pixels >= 14 + uint64_t(headerSize) && pixels <= fileSize;
}

bool IsTiff(const ByteReader& r, uint64_t) { return Starts(r, 0, "II*\0"sv) || Starts(r, 0, "MM\0*"sv); }

bool IsPsd(const ByteReader& r, uint64_t) { return Starts(r, 0, "8BPS"sv) && BigEndianU16(r, 4) == 1; }

// ZSoft's mark 10 is a single byte, so the version, encoding, depth and
// window of the 128-byte header must make sense too.
bool IsPcx(const ByteReader& r, uint64_t fileSize) {
    const uint8_t version = r.U8(1), encoding = r.U8(2), bits = r.U8(3);
    return r.U8(0) == 0x0A && (version == 0 || (version >= 2 && version <= 5)) && encoding <= 1 &&
           (bits == 1 || bits == 2 || bits == 4 || bits == 8) && r.U16(8) >= r.U16(4) && r.U16(10) >= r.U16(6) &&
           fileSize > 128;
}

// Magic 474, storage 0 or 1, 1 or 2 bytes per channel, 1 to 3 dimensions.
bool IsSgi(const ByteReader& r, uint64_t) {
    const uint16_t dimensions = BigEndianU16(r, 4);
    return BigEndianU16(r, 0) == 474 && r.U8(2) <= 1 && (r.U8(3) == 1 || r.U8(3) == 2) && dimensions >= 1 &&
           dimensions <= 3;
}

bool IsSunRaster(const ByteReader& r, uint64_t) { return Starts(r, 0, "\x59\xA6\x6A\x95"sv); }

bool IsXpm(const ByteReader& r, uint64_t) { return Starts(r, 0, "/* XPM */"sv); }

// "P1" to "P6" and a blank: the plain and raw bitmaps, grey maps and pixmaps.
bool IsPnm(const ByteReader& r, uint64_t) {
    const uint8_t kind = r.U8(1), blank = r.U8(2);
    return r.U8(0) == 'P' && kind >= '1' && kind <= '6' &&
           (blank == ' ' || blank == '\t' || blank == '\n' || blank == '\r');
}

// A placeable header, or a standard one: in memory or on disk, 9 words
// long, version 1 or 3.
bool IsWmf(const ByteReader& r, uint64_t) {
    if (r.U32(0) == 0x9AC6CDD7) return true;
    const uint16_t type = r.U16(0), version = r.U16(4);
    return (type == 1 || type == 2) && r.U16(2) == 9 && (version == 0x0100 || version == 0x0300);
}

// The first record is the header, which carries " EMF".
bool IsEmf(const ByteReader& r, uint64_t) { return r.U32(0) == 1 && r.U32(40) == 0x464D4520; }

bool IsSoftimagePic(const ByteReader& r, uint64_t) {
    return Starts(r, 0, "\x53\x80\xF6\x34"sv) && Starts(r, 88, "PICT"sv);
}

// Utah RLE: magic 0xCC52, a picture of some size, 8 bits per pixel.
bool IsUtahRle(const ByteReader& r, uint64_t) {
    return r.U16(0) == 0xCC52 && r.U16(6) > 0 && r.U16(8) > 0 && r.U8(12) == 8;
}

// Apple's icon file.
bool IsIcns(const ByteReader& r, uint64_t) { return Starts(r, 0, "icns"sv); }

bool IsXcursor(const ByteReader& r, uint64_t) { return Starts(r, 0, "Xcur"sv); }

struct Signature {
    const char* extension;
    bool (*matches)(const ByteReader& head, uint64_t fileSize);
};

constexpr Signature kSignatures[] = {
    {"EXE", IsModule},    {"ICO", IsIcon},         {"CUR", IsCursor},  {"ANI", IsAnimatedCursor},
    {"PNG", IsPng},       {"JPG", IsJpeg},         {"GIF", IsGif},     {"BMP", IsBmp},
    {"TIF", IsTiff},      {"PSD", IsPsd},          {"PCX", IsPcx},     {"SGI", IsSgi},
    {"RAS", IsSunRaster}, {"XPM", IsXpm},          {"PBM", IsPnm},     {"EMF", IsEmf},
    {"WMF", IsWmf},       {"PIC", IsSoftimagePic}, {"RLE", IsUtahRle}, {"ICNS", IsIcns},
    {"XCUR", IsXcursor},
};

// Reads until length bytes are in or the file ends; the number read.
size_t ReadUpTo(int fd, uint8_t* into, size_t length) {
    size_t done = 0;
    while (done < length) {
        const ssize_t got = ::read(fd, into + done, length - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

// The first bytes of a regular file. Its type is checked before opening
// (opening a pipe may wait for a writer, opening a device may act on it)
// and again on what was opened.
Bytes ReadHead(const std::string& path, uint64_t& fileSize) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return {};
    Bytes head;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        fileSize = static_cast<uint64_t>(status.st_size);
        head.resize(static_cast<size_t>(std::min<uint64_t>(fileSize, kSignatureSize)));
        head.resize(ReadUpTo(fd, head.data(), head.size()));
    }
    ::close(fd);
    return head;
}

}  // namespace

std::string SignatureExtension(std::span<const uint8_t> head, uint64_t fileSize) {
    const ByteReader r(head.first(std::min(head.size(), kSignatureSize)));
    for (const Signature& signature : kSignatures) {
        try {
            if (signature.matches(r, fileSize)) return signature.extension;
        } catch (const ReadError&) {
            // Too short for this signature; another may still fit.
        }
    }
    return {};
}

std::string FileSignatureExtension(const std::string& path) {
    uint64_t fileSize = 0;
    const Bytes head = ReadHead(path, fileSize);
    return head.empty() ? std::string() : SignatureExtension(head, fileSize);
}

}  // namespace tavrin
