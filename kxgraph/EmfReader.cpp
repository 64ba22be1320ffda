// Enhanced metafiles: libemf2svg turns the records into SVG, which
// ImageMagick's SVG reader renders at the picture's own size.
//
// libemf2svg trusts the offsets and counts inside records (a fuzzed header
// makes it read past its buffer), so it runs in a child process that hands
// the SVG back through a pipe: a damaged metafile then costs the child, not
// the program, and a hung conversion is killed after a few seconds.
//
// libemf2svg is opened at first use with its own symbol scope: its libuemf
// exports names (wmf_free, ...) that clash with libwmflite, which
// ImageMagick's WMF reader uses, and whichever came first would otherwise
// be called by the other.

#include "MagickCodec.h"
#include "kxgraph/CodecEntry.h"
#include "platform/ByteReader.h"

#include <emf2svg.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define KX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KX_ASAN 1
#endif
#endif

namespace tavrin::kxgraph {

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

constexpr size_t kMaxSvgSize = size_t(64) << 20;
constexpr int kTimeoutMs = 10000;

// In the child: convert and write the SVG to fd; never returns.
[[noreturn]] void ConvertAndExit(Emf2Svg convert, std::vector<char>& contents, int fd) {
    char nameSpace[] = "svg";
    generatorOptions options{};
    options.nameSpace = nameSpace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* svg = nullptr;
    size_t length = 0;
    if (!convert(contents.data(), contents.size(), &svg, &length, &options) || svg == nullptr) _exit(1);
    for (size_t done = 0; done < length;) {
        const ssize_t n = write(fd, svg + done, length - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(1);
        done += static_cast<size_t>(n);
    }
    _exit(0);
}

// In the parent: everything the child writes, or an error when it fails,
// writes too much or takes too long.
std::string ReadChild(pid_t child, int fd) {
    std::string svg;
    bool failed = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            failed = true;  // timed out
            break;
        }
        char buffer[65536];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        svg.append(buffer, static_cast<size_t>(n));
        if (svg.size() > kMaxSvgSize) {
            failed = true;
            break;
        }
    }
    close(fd);
    if (failed) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || svg.empty())
        throw CodecError(ER_BADIMAGE, "metafile not converted");
    return svg;
}

std::string ConvertIsolated(Emf2Svg convert, std::vector<char>& contents) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw CodecError(ER_SYSERR, "pipe");
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        throw CodecError(ER_SYSERR, "fork");
    }
    if (child == 0) {
        close(fds[0]);
        ConvertAndExit(convert, contents, fds[1]);
    }
    close(fds[1]);
    return ReadChild(child, fds[0]);
}

}  // namespace

std::vector<Frame> DecodeEmf(std::span<const uint8_t> bytes) {
    const ByteReader r(bytes);
    if (!r.Has(0, 88) || r.U32(0) != kEmrHeader || r.U32(40) != kEmfSignature)
        throw CodecError(ER_NONIMAGE, "not an enhanced metafile");
    // libemf2svg reads the header's description without checking where it
    // lies; one outside the header record or the file is refused here.
    const uint64_t headerSize = r.U32(4), descriptionLength = r.U32(60), descriptionAt = r.U32(64);
    if ((descriptionLength != 0 || descriptionAt != 0) &&
        (descriptionAt < 88 || descriptionAt + 2 * descriptionLength > std::min<uint64_t>(headerSize, r.Size())))
        throw CodecError(ER_BADIMAGE, "the metafile's description lies outside its header");
    std::vector<char> contents(bytes.begin(), bytes.end());
    const Emf2Svg convert = Converter();
    if (convert == nullptr) throw CodecError(ER_NSIMGFOR, "libemf2svg is missing");
    const std::string svg = ConvertIsolated(convert, contents);
    return MagickDecode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(svg.data()), svg.size()), "SVG",
                        false);
}

}  // namespace tavrin::kxgraph

extern "C" int emf_load_image(const char* filename, INFOSTR* info) {
    return tavrin::kxgraph::LoadEntry(filename, info, tavrin::kxgraph::DecodeEmf);
}
