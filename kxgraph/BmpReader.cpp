// BMP files, decoded by ImageMagick once their headers say what the file
// holds. Other programs write BMPs that ImageMagick 6 takes wrongly or not
// at all although every pixel is there, and other readers (Pillow, newer
// ImageMagick) read them:
// - a bfSize that is not the file's length (one byte more, or anything):
//   it is set to the length;
// - the OS/2 2.x header (16 to 64 bytes, laid out as far as it goes like a
//   BITMAPINFOHEADER, palette entries of 4 bytes): it becomes a 40-byte
//   BITMAPINFOHEADER, so the palette is read with 4-byte entries. OS/2's own
//   compressions under codes 3 and 4 (Huffman 1D, RLE24) are refused.
// The OS/2 1.x header (12 bytes, 3-byte palette entries) ImageMagick reads
// right. A file whose uncompressed pixel rows end before the picture does
// is refused as truncated.

#include "kxgraph/CodecEntry.h"

#include "platform/ByteReader.h"
#include "platform/Messages.h"

#include <algorithm>

namespace tavrin::kxgraph {

namespace {

constexpr uint16_t kBmpSignature = 0x4D42;  // "BM"
constexpr uint64_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;  // OS/2 1.x
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kOs2HeaderMin = 16;
constexpr uint32_t kOs2HeaderMax = 64;
// Compression codes of the 40-byte header's family.
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;
constexpr uint32_t kOs2Huffman1D = 3;
constexpr uint32_t kOs2Rle24 = 4;

// Windows' own sizes between 16 and 64 bytes: BITMAPINFOHEADER and
// Adobe's two with bit masks. Every other size there is OS/2 2.x.
bool IsOs2InfoHeader(uint32_t size) {
    return size >= kOs2HeaderMin && size <= kOs2HeaderMax && size != kInfoHeaderSize && size != 52 && size != 56;
}

[[noreturn]] void Truncated() { throw FileContentError(ER_BADIMAGE, msg::kBmpTruncated); }

// The OS/2 2.x header of size bytes rewritten as a BITMAPINFOHEADER: its
// first (up to) 40 bytes, zeros where it is shorter, the rest dropped.
Bytes WithInfoHeader(const ByteReader& r, uint32_t size) {
    if (!r.Has(kFileHeaderSize, size)) Truncated();
    if (size >= 20) {
        const uint32_t compression = r.U32(kFileHeaderSize + 16);
        if (compression == kOs2Huffman1D || compression == kOs2Rle24)
            throw FileContentError(ER_BADIMAGE, msg::kBmpOs2Compression);
    }
    const auto file = r.All();
    Bytes out(file.begin(), file.begin() + kFileHeaderSize);
    const auto header = r.Slice(kFileHeaderSize, std::min(size, kInfoHeaderSize));
    out.insert(out.end(), header.begin(), header.end());
    out.resize(kFileHeaderSize + kInfoHeaderSize, 0);
    PutU32At(out.data() + kFileHeaderSize, kInfoHeaderSize);
    const auto rest = file.subspan(kFileHeaderSize + size);
    out.insert(out.end(), rest.begin(), rest.end());
    // The palette and pixels moved with the header's end.
    const uint64_t offBits = r.U32(10);
    if (offBits >= kFileHeaderSize + size)
        PutU32At(out.data() + 10, static_cast<uint32_t>(offBits - size + kInfoHeaderSize));
    return out;
}

// Refuses a file whose uncompressed pixel rows are not all in it.
void CheckPixelRows(const ByteReader& r) {
    const uint32_t headerSize = r.U32(kFileHeaderSize);
    const bool core = headerSize == kCoreHeaderSize;
    if (!core && headerSize < kInfoHeaderSize) return;  // left to ImageMagick
    if (!r.Has(kFileHeaderSize, core ? kCoreHeaderSize : kInfoHeaderSize)) Truncated();
    const uint64_t at = kFileHeaderSize + 4;
    const int64_t width = core ? r.U16(at) : r.I32(at);
    const int64_t height = core ? r.U16(at + 2) : r.I32(at + 4);
    const uint16_t bits = core ? r.U16(at + 6) : r.U16(at + 10);
    const uint32_t compression = core ? kBiRgb : r.U32(at + 12);
    if (compression != kBiRgb && compression != kBiBitfields && compression != kBiAlphaBitfields) return;
    const uint64_t offBits = r.U32(10);
    if (width <= 0 || height == 0 || bits == 0 || offBits == 0) return;  // ImageMagick says what is wrong
    const uint64_t rowBytes = (uint64_t(width) * bits + 31) / 32 * 4;
    const uint64_t rows = height < 0 ? uint64_t(-height) : uint64_t(height);
    if (offBits > r.Size() || rows > (r.Size() - offBits) / rowBytes) Truncated();
}

// The file as ImageMagick reads it right; files that do not start as a
// BMP are left for it to refuse.
Bytes PreparedBmp(Bytes bmp) {
    const ByteReader r(bmp);
    if (!r.Has(0, kFileHeaderSize + 4) || r.U16(0) != kBmpSignature) return bmp;
    const uint32_t headerSize = r.U32(kFileHeaderSize);
    if (IsOs2InfoHeader(headerSize)) bmp = WithInfoHeader(r, headerSize);
    PutU32At(bmp.data() + 2, static_cast<uint32_t>(bmp.size()));  // bfSize
    CheckPixelRows(ByteReader(bmp));
    return bmp;
}

int LoadBmpFile(const char* filename, INFOSTR* info) {
    return LoadEntry(filename, info, [](const Bytes& bytes) { return MagickDecode(PreparedBmp(bytes), "BMP", false); });
}

}  // namespace

}  // namespace tavrin::kxgraph

extern "C" {
int bmp_load_image(const char* filename, INFOSTR* info) { return tavrin::kxgraph::LoadBmpFile(filename, info); }
}
