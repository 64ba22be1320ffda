// GLib's headers first: they name members "signals", which Qt's headers
// make a keyword.
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <zlib.h>

#include "SvgDocument.h"

#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tavrin {

namespace {

template <typename T>
struct GObjectUnref {
    // Deleter that releases a GObject reference, so a unique_ptr drops it when destroyed.
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref<T>>;

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct CairoSurfaceFree {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoFree {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// librsvg ends some messages with line breaks.
std::string ReasonOf(const GError* error) {
    // A null error yields an empty reason.
    std::string reason = error != nullptr ? error->message : "";
    while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back()))) reason.pop_back();
    return reason;
}

// The XML of an SVGZ, unpacked by us so that its size is capped before
// librsvg parses anything: a small file of repeated bytes could otherwise
// unpack to gigabytes.
Bytes UnpackGzip(std::span<const uint8_t> packed) {
    z_stream stream{};
    // 15 window bits plus 16 makes zlib accept only data with a gzip header and trailer.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) throw Error(msg::kOutOfMemory);
    Bytes xml;
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    int result = Z_OK;
    while (result == Z_OK) {
        // Each round grows the buffer by up to 64 KiB, never past kMaxSvgXmlBytes. Once the buffer
        // is full, the loop stops with result still Z_OK.
        if (xml.size() >= kMaxSvgXmlBytes) break;
        const size_t done = xml.size();
        xml.resize(std::min<size_t>(done + (size_t(1) << 16), kMaxSvgXmlBytes));
        stream.next_out = xml.data() + done;
        stream.avail_out = static_cast<uInt>(xml.size() - done);
        result = inflate(&stream, Z_NO_FLUSH);
        // Shrinks the buffer back to what inflate actually wrote, so xml.size() is always the
        // unpacked length so far.
        xml.resize(xml.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    // Z_STREAM_END means the whole stream fitted. Z_OK here means the cap was reached with data
    // left. Any other result, such as a cut-off stream ending in Z_BUF_ERROR, is reported as
    // damaged data.
    if (result == Z_STREAM_END) return xml;
    if (result == Z_OK) throw Error(msg::kSvgTooLarge);
    throw Error(msg::SvgNotRead(stream.msg != nullptr ? stream.msg : "damaged gzip data"));
}

}  // namespace

// Checks for the two gzip magic bytes and is false when the data holds fewer than two bytes.
bool IsGzipData(const ByteReader& bytes) { return bytes.Has(0, 2) && bytes.U8(0) == 0x1F && bytes.U8(1) == 0x8B; }

struct SvgDocument::Handle {
    GObjectPtr<RsvgHandle> rsvg;
};

SvgDocument::SvgDocument(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {
    RsvgHandle* rsvg = handle_->rsvg.get();
    double width = 0, height = 0;
    // The size in pixels is preferred. When it is unavailable or has a zero side, the viewBox's
    // size is used. With neither, ownSize_ stays empty and OwnSide falls back to kSvgFallbackSide.
    if (rsvg_handle_get_intrinsic_size_in_pixels(rsvg, &width, &height) && width > 0 && height > 0) {
        ownSize_ = QSizeF(width, height);
        return;
    }
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength w{}, h{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(rsvg, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) ownSize_ = QSizeF(viewBox.width, viewBox.height);
}

SvgDocument::SvgDocument(SvgDocument&&) noexcept = default;
SvgDocument& SvgDocument::operator=(SvgDocument&&) noexcept = default;
SvgDocument::~SvgDocument() = default;

SvgDocument SvgDocument::Open(const std::string& path) {
    // ReadWholeFile gets the same cap that FromBytes checks.
    const Bytes bytes = ReadWholeFile(path, kMaxSvgFileBytes);
    try {
        return FromBytes(bytes, path);
    } catch (const Error& e) {
        // Rethrows with the path attached, so errors raised while parsing name the file.
        throw Error(e.what(), path);
    }
}

SvgDocument SvgDocument::FromBytes(std::span<const uint8_t> bytes, const std::string& baseFile) {
    // The size as stored is capped first. An SVGZ is then capped on its unpacked size inside
    // UnpackGzip, and plain XML is checked here against kMaxSvgXmlBytes.
    if (bytes.size() > kMaxSvgFileBytes) throw Error(msg::kSvgTooLarge);
    Bytes unpacked;
    if (IsGzipData(ByteReader(bytes))) {
        unpacked = UnpackGzip(bytes);
        // From here on, bytes views unpacked, which must outlive the stream built over it below.
        bytes = unpacked;
    } else if (bytes.size() > kMaxSvgXmlBytes) {
        throw Error(msg::kSvgTooLarge);
    }
    GObjectPtr<GInputStream> stream(
        g_memory_input_stream_new_from_data(bytes.data(), static_cast<gssize>(bytes.size()), nullptr));
    // Without a base file librsvg loads no image at all; with one, only
    // files in its folder and below.
    GObjectPtr<GFile> base(baseFile.empty() ? nullptr : g_file_new_for_path(baseFile.c_str()));
    GError* error = nullptr;
    // Flags none: no RSVG_HANDLE_FLAG_UNLIMITED, so libxml2's limits on
    // huge documents and entity expansion stay on.
    RsvgHandle* rsvg =
        rsvg_handle_new_from_stream_sync(stream.get(), base.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    // Takes ownership of error at once, so it is freed on every path, including the throw just
    // below.
    const GErrorPtr owned(error);
    if (rsvg == nullptr) throw Error(msg::SvgNotRead(ReasonOf(error)));
    auto handle = std::make_unique<Handle>();
    handle->rsvg.reset(rsvg);
    return SvgDocument(std::move(handle));
}

int SvgDocument::OwnSide() const {
    if (ownSize_.isEmpty()) return kSvgFallbackSide;
    const double side = std::max(ownSize_.width(), ownSize_.height());
    // A 300.6 x 120 picture gets side 301, and a 10000-pixel one is clamped to 4096.
    return static_cast<int>(std::clamp(std::lround(side), 1L, static_cast<long>(kMaxSvgRenderSide)));
}

Bitmap SvgDocument::Render(int size) const {
    if (size < 1 || size > kMaxSvgRenderSide) throw Error(msg::kIconImageSide);
    const std::unique_ptr<cairo_surface_t, CairoSurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
    // Cairo reports a failed allocation through the surface's status rather than a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw Error(msg::kOutOfMemory);
    {
        // The context is destroyed when this block ends, before the surface is flushed and read.
        const std::unique_ptr<cairo_t, CairoFree> cr(cairo_create(surface.get()));
        // The picture's aspect, fitted and centred; librsvg then fits the
        // viewBox into it as the picture's preserveAspectRatio says.
        RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
        if (!ownSize_.isEmpty()) {
            // A 200 x 100 picture at size 64 scales by 0.32, giving a 64 x 32 viewport placed at y
            // 16.
            const double scale = size / std::max(ownSize_.width(), ownSize_.height());
            viewport.width = ownSize_.width() * scale;
            viewport.height = ownSize_.height() * scale;
            viewport.x = (size - viewport.width) / 2;
            viewport.y = (size - viewport.height) / 2;
        }
        GError* error = nullptr;
        const bool drawn = rsvg_handle_render_document(handle_->rsvg.get(), cr.get(), &viewport, &error);
        const GErrorPtr owned(error);
        if (!drawn) throw Error(msg::SvgNotDrawn(ReasonOf(error)));
    }
    // The flush is needed before reading the surface's memory directly, so that all drawing has
    // reached it.
    cairo_surface_flush(surface.get());
    // Cairo's ARGB32 is premultiplied native-endian words, as Qt's own.
    const QImage drawn(cairo_image_surface_get_data(surface.get()), size, size,
                       cairo_image_surface_get_stride(surface.get()), QImage::Format_ARGB32_Premultiplied);
    Bitmap bitmap;
    bitmap.SetImage(drawn.convertToFormat(QImage::Format_ARGB32), BitDepth::Bits32);
    return bitmap;
}

}  // namespace tavrin
