// PNG writer, straight through libpng: an indexed image as a palette PNG at
// its own depth, a 32-bit image as RGBA and every other depth as RGB, at
// 8 bits a channel. ImageMagick's writer made the same pixels but spent
// most of an icon export looking for depths and colour tables to reduce to.

#include "kxgraph/CodecEntry.h"
#include "MagickCodec.h"
#include "platform/ByteReader.h"
#include "platform/LibraryWarnings.h"

#include <png.h>

#include <csetjmp>

namespace tavrin::kxgraph {

namespace {

struct PngShape {
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    uint32_t channels = 3;  // bytes a pixel for the 8-bit types
};

PngShape ShapeOf(const ImageView& view) {
    if (view.bitcount <= 8) return {PNG_COLOR_TYPE_PALETTE, static_cast<int>(view.bitcount), 1};
    if (view.bitcount == 32) return {PNG_COLOR_TYPE_RGBA, 8, 4};
    return {PNG_COLOR_TYPE_RGB, 8, 3};
}

// Every entry a pixel of the depth can name; an index past the record's
// table shows black, as it reads everywhere else.
std::vector<png_color> PaletteOf(const ImageView& view) {
    std::vector<png_color> palette(size_t(1) << view.bitcount);
    for (uint32_t i = 0; i < view.pal_count && i < palette.size(); ++i) {
        const uint32_t c = view.palette[i];
        palette[i] = {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)};
    }
    return palette;
}

// One row as PNG wants it: indices packed from the high bits down, or the
// channels in order red, green, blue (and alpha).
// out starts zeroed.
void EncodeRow(const ImageView& view, const PngShape& shape, const uint8_t* row, png_byte* out) {
    const uint32_t bits = view.bitcount;
    for (uint32_t x = 0; x < view.width; ++x) {
        if (shape.colourType == PNG_COLOR_TYPE_PALETTE) {
            const uint64_t bit = uint64_t(x) * bits;
            out[bit / 8] |= static_cast<png_byte>(PackedIndex(row, x, bits) << (8 - bits - bit % 8));
            continue;
        }
        const uint32_t argb = PixelAt(view, row, x);
        png_byte* p = out + uint64_t(x) * shape.channels;
        p[0] = static_cast<png_byte>(argb >> 16);
        p[1] = static_cast<png_byte>(argb >> 8);
        p[2] = static_cast<png_byte>(argb);
        if (shape.channels == 4) p[3] = static_cast<png_byte>(argb >> 24);
    }
}

void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng reports errors by longjmp; this turns them into a code once out
// of its frames, so no C++ object is skipped over.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
void OnPngWarning(png_structp, png_const_charp message) { ReportLibraryWarning("libpng", message); }

class PngWriteState {
public:
    PngWriteState() {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
        if (png_ == nullptr || info_ == nullptr) throw CodecError(ER_MEMORYERR, "png writer");
    }
    ~PngWriteState() { png_destroy_write_struct(&png_, &info_); }
    PngWriteState(const PngWriteState&) = delete;
    PngWriteState& operator=(const PngWriteState&) = delete;
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// Everything libpng calls runs here, with no object that needs its
// destructor: the rows and the palette are made beforehand.
bool RunPngWriter(const PngWriteState& state, const ImageView& view, const PngShape& shape,
                  std::vector<png_color>& palette, std::vector<png_bytep>& rows, Bytes& out) {
    png_structp png = state.png();
    png_infop info = state.info();
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, &out, AppendToBytes, NoFlush);
    png_set_IHDR(png, info, view.width, view.height, shape.bitDepth, shape.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

Bytes EncodePng(const INFOSTR& info) {
    const ImageView view = SavableView(info);
    const PngShape shape = ShapeOf(view);
    std::vector<png_color> palette;
    if (shape.colourType == PNG_COLOR_TYPE_PALETTE) palette = PaletteOf(view);

    const uint64_t rowBytes = shape.colourType == PNG_COLOR_TYPE_PALETTE
                                  ? (uint64_t(view.width) * view.bitcount + 7) / 8
                                  : uint64_t(view.width) * shape.channels;
    std::vector<png_byte> pixels(rowBytes * view.height);
    std::vector<png_bytep> rows(view.height);
    for (uint32_t y = 0; y < view.height; ++y) {
        if (view.rows[y] == nullptr) throw CodecError(ER_BADIMAGE, "missing row");
        rows[y] = pixels.data() + y * rowBytes;
        EncodeRow(view, shape, view.rows[y], rows[y]);
    }

    Bytes out;
    const PngWriteState state;
    if (!RunPngWriter(state, view, shape, palette, rows, out)) throw CodecError(ER_MEMORYERR, "png encode failed");
    return out;
}

}  // namespace tavrin::kxgraph

extern "C" int png_save_image(const char* filename, INFOSTR* info, const SAVESTR*) {
    if (info == nullptr) return ER_SYSERR;
    return tavrin::kxgraph::Guard([&] { tavrin::kxgraph::WriteOutput(filename, tavrin::kxgraph::EncodePng(*info)); });
}
