// Enhanced metafiles: libemf2svg turns the records into SVG, which
// ImageMagick's SVG reader renders at the picture's own size.
//
// libemf2svg is opened at first use with its own symbol scope: its libuemf
// exports names (wmf_free, ...) that clash with libwmflite, which
// ImageMagick's WMF reader uses, and whichever came first would otherwise
// be called by the other.

#include "MagickCodec.h"
#include "platform/ByteReader.h"

#include <emf2svg.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define KX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KX_ASAN 1
#endif
#endif

namespace kx {

namespace {

// AddressSanitizer cannot work with a deep-bound library; sanitizer builds
// (fuzzing) do without it and never load the WMF reader.
#if defined(KX_ASAN)
constexpr int kOwnScope = 0;
#else
constexpr int kOwnScope = RTLD_DEEPBIND;
#endif

constexpr uint32_t kEmrHeader = 1;
constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"

using Emf2Svg = int (*)(char*, size_t, char**, size_t*, generatorOptions*);

Emf2Svg Converter() {
    static const Emf2Svg converter = [] {
        void* library = dlopen("libemf2svg.so.1", RTLD_NOW | RTLD_LOCAL | kOwnScope);
        return library != nullptr ? reinterpret_cast<Emf2Svg>(dlsym(library, "emf2svg")) : nullptr;
    }();
    return converter;
}

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

}  // namespace

std::vector<Frame> DecodeEmf(std::span<const uint8_t> bytes) {
    const ByteReader r(bytes);
    if (!r.Has(0, 88) || r.U32(0) != kEmrHeader || r.U32(40) != kEmfSignature)
        throw CodecError(ER_NONIMAGE, "not an enhanced metafile");
    std::vector<char> contents(bytes.begin(), bytes.end());
    char nameSpace[] = "svg";
    generatorOptions options{};
    options.nameSpace = nameSpace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* svg = nullptr;
    size_t length = 0;
    const Emf2Svg convert = Converter();
    if (convert == nullptr) throw CodecError(ER_NSIMGFOR, "libemf2svg is missing");
    const int ok = convert(contents.data(), contents.size(), &svg, &length, &options);
    std::unique_ptr<char, FreeDeleter> owned(svg);
    if (!ok || svg == nullptr || length == 0) throw CodecError(ER_BADIMAGE, "metafile not converted");
    return MagickDecode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(svg), length), "SVG", false);
}

}  // namespace kx

extern "C" int emf_load_image(const char* filename, INFOSTR* info) {
    using namespace kx;
    if (info == nullptr) return ER_SYSERR;
    return Guard([&] { StoreFrames(*info, DecodeEmf(ReadInput(filename))); });
}
