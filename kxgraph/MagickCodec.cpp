#include "MagickCodec.h"

#include "platform/LibraryWarnings.h"
#include "platform/SafeFile.h"

#include <wand/MagickWand.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

namespace tavrin::kxgraph {

namespace {

// Files larger than this are not images we want to hold in memory.
constexpr uint64_t kMaxInputSize = uint64_t(1) << 30;

// The largest single block ImageMagick may ask for. Its drawing code sizes
// buffers from the figures it draws, so a metafile's rounded rectangle with
// a radius of millions asks for a terabyte; a refused request fails that
// figure only. Pixel caches beyond it fall back to mapped memory.
constexpr const char* kMemoryRequestPolicy =
    R"(<policymap><policy domain="system" name="max-memory-request" value="512MiB"/></policymap>)";

// Sets the cap unless the system policy has one; it has to be in place
// before ImageMagick first reads it, which it then keeps.
void CapMemoryRequests() {
    if (char* systemCap = GetPolicyValue("system:max-memory-request")) {
        MagickRelinquishMemory(systemCap);
        return;
    }
    ExceptionInfo* exception = AcquireExceptionInfo();
    SetMagickSecurityPolicy(kMemoryRequestPolicy, exception);
    DestroyExceptionInfo(exception);
}

// ImageMagick's words without its source location and the quoted file
// name it adds: "iCCP: too short `x.png' @ warning/png.c/..." -> "iCCP: too short".
std::string Tidy(std::string text) {
    if (const auto at = text.find(" @ "); at != std::string::npos) text.resize(at);
    if (const auto quote = text.rfind(" `"); quote != std::string::npos && text.ends_with('\'')) text.resize(quote);
    return text;
}

void ReportMagickWarning(const char* reason, const char* description) {
    std::string text = reason != nullptr ? reason : "";
    // The description is most often the quoted file name, which says nothing here.
    if (description != nullptr && *description != '\0' && *description != '`')
        text += " (" + std::string(description) + ")";
    ReportLibraryWarning("ImageMagick", Tidy(text));
}

// What ImageMagick would print on standard error itself (a warning or
// error it meets outside a wand's call) goes to the program's warnings.
void OnMagickWarning(ExceptionType, const char* reason, const char* description) {
    ReportMagickWarning(reason, description);
}

// A call that succeeded may still have met something ImageMagick warns
// about (a PNG's colour profile it does not trust): the current image
// keeps what its coder said, the wand what the call said. Failures are
// reported through the call's result instead.
void ReportWarnings(MagickWand* wand) {
    if (Image* image = GetImageFromMagickWand(wand);
        image != nullptr && image->exception.severity != UndefinedException) {
        ReportMagickWarning(image->exception.reason, image->exception.description);
        ClearMagickException(&image->exception);
        return;
    }
    ExceptionType severity = UndefinedException;
    char* text = MagickGetException(wand, &severity);
    if (text != nullptr && severity != UndefinedException && *text != '\0')
        ReportLibraryWarning("ImageMagick", Tidy(text));
    if (text != nullptr) MagickRelinquishMemory(text);
    MagickClearException(wand);
}

void Genesis() {
    static std::once_flag once;
    std::call_once(once, [] {
        MagickWandGenesis();
        SetWarningHandler(OnMagickWarning);
        SetErrorHandler(OnMagickWarning);
        CapMemoryRequests();
        // The system policy may lower these further; never raise them.
        if (MagickGetResourceLimit(WidthResource) > KX_MAX_SIDE) MagickSetResourceLimit(WidthResource, KX_MAX_SIDE);
        if (MagickGetResourceLimit(HeightResource) > KX_MAX_SIDE) MagickSetResourceLimit(HeightResource, KX_MAX_SIDE);
    });
}

struct WandDeleter {
    void operator()(MagickWand* w) const { DestroyMagickWand(w); }
};
using Wand = std::unique_ptr<MagickWand, WandDeleter>;

Wand NewWand() {
    Genesis();
    Wand wand(NewMagickWand());
    if (!wand) throw CodecError(ER_MEMORYERR, "no wand");
    return wand;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The result code for the wand's pending exception. The format is always
// named, so a decoder that fails has met a damaged file, unless it says
// that the header is not its format's at all.
int CodeOf(MagickWand* wand) {
    ExceptionType severity = UndefinedException;
    char* text = MagickGetException(wand, &severity);
    const std::string description = text != nullptr ? text : "";
    if (text != nullptr) MagickRelinquishMemory(text);
    if (Contains(description, "not authorized")) return ER_NSIMGFOR;  // blocked by the system policy
    switch (severity) {
        case MissingDelegateError:
        case MissingDelegateWarning:
        case PolicyError:
        case PolicyWarning:
            return ER_NSIMGFOR;
        case ResourceLimitError:
        case ResourceLimitWarning:
            return ER_BADIMAGE;
        case FileOpenError:
            return ER_FILERWERR;
        default:
            break;
    }
    if (Contains(description, "improper image header") || Contains(description, "Not a ") ||
        Contains(description, "not a "))
        return ER_NONIMAGE;
    return ER_BADIMAGE;
}

// The image's colour map when it has one of at most 256 entries; probing
// entry by entry costs nothing for images without one.
std::vector<uint32_t> Colormap(MagickWand* wand) {
    std::vector<uint32_t> colours;
    PixelWand* pixel = NewPixelWand();
    if (pixel == nullptr) return colours;
    for (size_t i = 0; i <= 256 && MagickGetImageColormapColor(wand, i, pixel) != MagickFalse; ++i) {
        const auto channel = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        colours.push_back((channel(PixelGetRed(pixel)) << 16) | (channel(PixelGetGreen(pixel)) << 8) |
                          channel(PixelGetBlue(pixel)));
    }
    DestroyPixelWand(pixel);
    if (colours.size() > 256) colours.clear();
    return colours;
}

Frame CurrentFrame(MagickWand* wand, uint32_t index) {
    const size_t width = MagickGetImageWidth(wand);
    const size_t height = MagickGetImageHeight(wand);
    CheckSize(width, height);
    Frame frame;
    frame.width = static_cast<uint32_t>(width);
    frame.height = static_cast<uint32_t>(height);
    frame.argb.resize(width * height);
    // BGRA bytes in memory are 0xAARRGGBB words on this little-endian host.
    if (MagickExportImagePixels(wand, 0, 0, width, height, "BGRA", CharPixel, frame.argb.data()) == MagickFalse)
        throw CodecError(CodeOf(wand), "export failed");
    // Without an alpha channel the exported alpha can be anything (a BMP's
    // palette reserved bytes, for one): such images are opaque.
    if (MagickGetImageAlphaChannel(wand) == MagickFalse)
        for (uint32_t& p : frame.argb) p |= 0xFF000000u;
    size_t pageWidth = 0, pageHeight = 0;
    ssize_t x = 0, y = 0;
    if (MagickGetImagePage(wand, &pageWidth, &pageHeight, &x, &y) != MagickFalse) {
        frame.left = static_cast<int32_t>(x);
        frame.top = static_cast<int32_t>(y);
    }
    frame.palette = Colormap(wand);
    frame.values[0] = static_cast<uint32_t>(MagickGetImageDelay(wand));
    frame.values[1] = static_cast<uint32_t>(MagickGetImageDispose(wand));
    frame.values[2] = index;
    return frame;
}

// libjpeg decodes a JPEG straight at 1/2, 3/8, 1/4 or 1/8 of its size (DCT
// scaling), skipping most of the work of the full size; ImageMagick's
// jpeg:size hint picks the smallest of those that keeps both sides at least
// the hint's. A hint beyond the picture's own size would enlarge it, so the
// picture's size is read first (the header only) and each side of the hint
// kept within it.
void AskForReducedJpeg(MagickWand* wand, std::span<const uint8_t> bytes, MinimumSize minimum) {
    if (minimum.width == 0 || minimum.height == 0) return;
    Wand header = NewWand();
    MagickSetFormat(header.get(), "JPEG");
    // A file whose header cannot be read fails in the read that follows.
    if (MagickPingImageBlob(header.get(), bytes.data(), bytes.size()) == MagickFalse) return;
    const size_t width = MagickGetImageWidth(header.get());
    const size_t height = MagickGetImageHeight(header.get());
    // The limits are the picture's own: one too large fails as it does whole.
    CheckSize(width, height);
    const size_t hintWidth = std::min<size_t>(minimum.width, width);
    const size_t hintHeight = std::min<size_t>(minimum.height, height);
    if (hintWidth == 0 || hintHeight == 0) return;
    const std::string hint = std::to_string(hintWidth) + "x" + std::to_string(hintHeight);
    MagickSetOption(wand, "jpeg:size", hint.c_str());
}

}  // namespace

std::vector<uint8_t> ReadInput(const char* filename) {
    if (filename == nullptr) throw CodecError(ER_FILERWERR, "no file name");
    return ReadWholeFile(filename, kMaxInputSize);
}

void WriteOutput(const char* filename, std::span<const uint8_t> bytes) {
    if (filename == nullptr) throw CodecError(ER_FILERWERR, "no file name");
    WriteOrReplaceFile(filename, bytes);
}

std::vector<Frame> MagickDecode(std::span<const uint8_t> bytes, const char* format, bool multi, MinimumSize minimum) {
    if (bytes.empty()) throw CodecError(ER_NONIMAGE, "empty file");
    Wand wand = NewWand();
    MagickSetFormat(wand.get(), format);
    // A scene range limits the decoders to the first image where one is
    // enough; some (PIX) even fail on a single-image file without one.
    // Photo CD picks its resolution from the size (a scene range would
    // choose the smallest): the base one. Windows metafiles at the screen's
    // 96 dots per inch.
    const bool photoCd = std::strcmp(format, "PCD") == 0;
    if (!multi && !photoCd) MagickSetFilename(wand.get(), "/nonexistent/kxgraph-blob[0]");
    if (photoCd) MagickSetSize(wand.get(), 768, 512);
    if (std::strcmp(format, "WMF") == 0) MagickSetResolution(wand.get(), 96, 96);
    if (std::strcmp(format, "JPEG") == 0) AskForReducedJpeg(wand.get(), bytes, minimum);
    if (MagickReadImageBlob(wand.get(), bytes.data(), bytes.size()) == MagickFalse)
        throw CodecError(CodeOf(wand.get()), "read failed");
    const size_t count = multi ? MagickGetNumberImages(wand.get()) : 1;
    if (count == 0) throw CodecError(ER_NONIMAGE, "no image");
    std::vector<Frame> frames;
    for (size_t i = 0; i < count; ++i) {
        MagickSetIteratorIndex(wand.get(), static_cast<ssize_t>(i));
        ReportWarnings(wand.get());
        frames.push_back(CurrentFrame(wand.get(), static_cast<uint32_t>(i)));
    }
    return frames;
}

int MagickLoadFile(const char* filename, INFOSTR* info, const char* format, bool multi, MinimumSize minimum) {
    if (info == nullptr) return ER_SYSERR;
    return Guard([&] { StoreFrames(*info, MagickDecode(ReadInput(filename), format, multi, minimum)); });
}

namespace {

void ApplyOptions(MagickWand* wand, const char* format, int32_t option) {
    if (std::strcmp(format, "JPEG") == 0) {
        MagickSetImageCompressionQuality(wand, static_cast<size_t>(std::clamp(option, 1, 100)));
    } else if (std::strcmp(format, "PNM") == 0) {
        // 0: plain text samples, otherwise raw binary ones.
        const CompressionType c = option == 0 ? NoCompression : UndefinedCompression;
        MagickSetCompression(wand, c);
        MagickSetImageCompression(wand, c);
    } else if (std::strcmp(format, "TIFF") == 0) {
        const CompressionType c = option == 1 ? JPEGCompression : NoCompression;
        MagickSetCompression(wand, c);
        MagickSetImageCompression(wand, c);
    }
}

bool BlackAndWhite(const INFOSTR& info) {
    for (uint32_t i = 0; i < info.pal_count && i < 2; ++i)
        if ((info.palette[i] & 0xFFFFFF) != 0 && (info.palette[i] & 0xFFFFFF) != 0xFFFFFF) return false;
    return true;
}

// A one-bit picture of other colours than black and white (red and black)
// is a palette one: as bilevel it would come out black and white.
ImageType TypeFor(const INFOSTR& info) {
    if (info.bitcount == 1 && BlackAndWhite(info)) return BilevelType;
    if (info.bitcount <= 8) return PaletteType;
    if (info.bitcount == 32) return TrueColorMatteType;
    return TrueColorType;
}

}  // namespace

int MagickSaveFile(const char* filename, INFOSTR* info, const SAVESTR* options, const char* format) {
    if (info == nullptr) return ER_SYSERR;
    return Guard([&] {
        const Frame frame = LoadFrame(*info);
        Wand wand = NewWand();
        if (MagickConstituteImage(wand.get(), frame.width, frame.height, "BGRA", CharPixel, frame.argb.data()) ==
            MagickFalse)
            throw CodecError(ER_MEMORYERR, "constitute failed");
        MagickSetImageDepth(wand.get(), 8);
        if (info->bitcount != 32) MagickSetImageAlphaChannel(wand.get(), DeactivateAlphaChannel);
        MagickSetImageType(wand.get(), TypeFor(*info));
        ApplyOptions(wand.get(), format, options != nullptr ? options->para : 0);
        if (MagickSetImageFormat(wand.get(), format) == MagickFalse) throw CodecError(ER_NSIMGFOR, "format");
        size_t length = 0;
        unsigned char* blob = MagickGetImageBlob(wand.get(), &length);
        if (blob == nullptr || length == 0) {
            if (blob != nullptr) MagickRelinquishMemory(blob);
            throw CodecError(CodeOf(wand.get()), "encode failed");
        }
        std::unique_ptr<unsigned char, void* (*)(void*)> owned(blob, MagickRelinquishMemory);
        ReportWarnings(wand.get());
        WriteOutput(filename, std::span<const uint8_t>(blob, length));
    });
}

}  // namespace tavrin::kxgraph
