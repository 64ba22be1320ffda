// The exporters on every page of an icon stream: each page goes out through
// the PNG and BMP exporters, and the icon through the writers for other
// desktops (ICNS, iconset, icon theme), into a scratch folder. A picture
// export with a page the size rule refuses must fail, and before anything
// of the page's declared size is allocated (libFuzzer's malloc limit
// reports it); the desktop writers must end in a file or a message.

#include "platform/ErrorAdapter.h"
#include "imaging/ImageBridge.h"
#include "model/IcoFile.h"
#include "model/IconList.h"
#include "plugins/IcnsFormat.h"
#include "plugins/IconThemeFormat.h"
#include "plugins/IconsetFormat.h"
#include "plugins/ImageFileFormats.h"

#include "QuietQt.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace tavrin;

namespace {

const std::string& ScratchFolder() {
    static const std::string folder = "/tmp/fuzz_export_" + std::to_string(getpid());
    return folder;
}

ImageFileExporter& ExporterOf(const char* ext) {
    static const BridgeBitmap bridge;  // only for its format table
    static std::vector<std::unique_ptr<ImageFileExporter>> made;
    for (const auto& exporter : made)
        if (exporter->GetExtension() == ext) return *exporter;
    for (const ImageFormatInfo& format : bridge.Formats)
        if (format.Ext == ext) return *made.emplace_back(std::make_unique<ImageFileExporter>(format));
    std::abort();
}

#if defined(__SANITIZE_ADDRESS__)
#define FUZZ_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FUZZ_ADDRESS_SANITIZER 1
#endif
#endif

// The replay in ordinary builds has no malloc limit: an address-space cap
// makes an allocation without bound fail at once there too. AddressSanitizer
// reserves terabytes of address space and brings its own limit.
void CapAddressSpace() {
#if !defined(FUZZ_ADDRESS_SANITIZER)
    rlim_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlimit cap{pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &cap);
#endif
}

std::vector<std::unique_ptr<Exporter>>& DesktopExporters() {
    static std::vector<std::unique_ptr<Exporter>> made = [] {
        std::vector<std::unique_ptr<Exporter>> exporters;
        exporters.push_back(std::make_unique<IcnsExporter>());
        exporters.push_back(std::make_unique<IconsetExporter>());
        exporters.push_back(std::make_unique<IconThemeExporter>());
        return exporters;
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SilenceQtMessages();
    CapAddressSpace();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto icon = std::make_unique<Icon>();
    try {
        ReadIcoStream(std::span<const uint8_t>(data, size), *icon);
    } catch (const Error&) {
        // The pages before the fault are exported.
    }
    if (icon->PageCount() == 0) return 0;
    bool refusable = false;
    for (int i = 0; i < icon->PageCount(); ++i) refusable |= !icon->PageUsable(static_cast<uint16_t>(i));
    icon->SetName("fuzz");
    IconList list;
    list.Add(std::move(icon));
    const ExportRequest request{.icons = list, .positions = {0}, .folder = ScratchFolder(), .baseName = "Icon"};
    std::filesystem::create_directories(ScratchFolder());
    for (const char* ext : {"PNG", "BMP"}) {
        std::string failure;
        const bool written = CaptureFailure(failure, [&] { ExporterOf(ext).Export(request); });
        if (written && refusable) __builtin_trap();
    }
    for (const auto& exporter : DesktopExporters()) {
        std::string failure;
        const bool written = CaptureFailure(failure, [&] { exporter->Export(request); });
        if (!written && failure.empty()) __builtin_trap();  // a failure always says why
    }
    std::filesystem::remove_all(ScratchFolder());
    return 0;
}
