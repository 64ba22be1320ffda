#pragma once
// An SVG or SVGZ picture, read through librsvg and drawn from its vector
// at any square size. Reading is bounded: the file and its unpacked XML
// are capped before librsvg sees them, librsvg refuses huge XML and
// entity expansion, and a picture is only ever drawn into a surface of
// the size asked for, never its declared one. Images it refers to load
// only from its own folder and below (a data: URL too), never from the
// network: librsvg's rule once the picture has a base file.

#include "platform/Bitmap.h"
#include "platform/ByteReader.h"

#include <QSizeF>

#include <memory>
#include <string>

namespace tavrin {

// The largest SVG file read, and the most XML an SVGZ may unpack to.
inline constexpr uint64_t kMaxSvgFileBytes = uint64_t(8) << 20;
inline constexpr uint64_t kMaxSvgXmlBytes = uint64_t(32) << 20;
// The largest side an SVG is drawn at.
inline constexpr int kMaxSvgRenderSide = 4096;
// The side of a picture that declares no size of its own (only a viewBox,
// or percentages).
inline constexpr int kSvgFallbackSide = 256;

class SvgDocument {
public:
    // Reads path; raises Error naming the file when it is too large or
    // librsvg refuses it.
    static SvgDocument Open(const std::string& path);
    // Reads an SVG or SVGZ held in memory; images it refers to resolve
    // against baseFile (an empty one allows none).
    static SvgDocument FromBytes(std::span<const uint8_t> bytes, const std::string& baseFile = {});

    SvgDocument(SvgDocument&&) noexcept;
    SvgDocument& operator=(SvgDocument&&) noexcept;
    ~SvgDocument();

    // The size the picture declares in pixels; its viewBox's when it has
    // no absolute width and height; empty when it has neither.
    QSizeF OwnSize() const { return ownSize_; }
    // The longer side of OwnSize rounded, within 1 .. kMaxSvgRenderSide;
    // kSvgFallbackSide when the picture declares no size.
    int OwnSide() const;

    // The picture drawn at size x size (1 .. kMaxSvgRenderSide), its
    // aspect kept and centred on a transparent square, as straight-alpha
    // 32-bit pixels. Raises Error when librsvg fails to draw it.
    Bitmap Render(int size) const;

private:
    struct Handle;
    explicit SvgDocument(std::unique_ptr<Handle> handle);

    std::unique_ptr<Handle> handle_;
    QSizeF ownSize_;
};

// True when bytes begin as gzip data does (an SVGZ file).
bool IsGzipData(const ByteReader& bytes);

}  // namespace tavrin
