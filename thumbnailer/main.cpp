// tavrin-thumbnailer -s SIZE INPUT OUTPUT.png: the thumbnail of an icon
// file, icon library or Windows module for freedesktop file managers.
// Exit codes: 0 thumbnail written, 1 no thumbnail, 2 bad usage.
//
// The program itself links neither Qt nor ImageMagick: it writes a PNG
// page that needs no decoding straight from the file (DirectThumbnail) and
// opens the render part (Qt Gui) only for a page to decode, which in turn
// opens the picture part (ImageMagick) only for a picture.

#include "DirectThumbnail.h"
#include "ResourceLimits.h"
#include "ThumbnailOutput.h"
#include "ThumbnailRenderer.h"

#include "platform/ErrorAdapter.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace tavrin {

namespace {

const char* const kUsage =
    "Usage: tavrin-thumbnailer -s SIZE INPUT OUTPUT.png\n"
    "Writes the first icon of INPUT (.icl, .exe, .dll, .ico, .cur, .ani, ...), its page\n"
    "nearest SIZE pixels, as a PNG of at most SIZE x SIZE.\n"
    "Exit codes: 0 written, 1 no thumbnail (nothing written), 2 bad usage.\n";

int BadUsage(const std::string& why) {
    std::cerr << "tavrin-thumbnailer: " << why << "\n" << kUsage;
    return 2;
}

bool ParseSize(const std::string& text, int& size) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    size = std::stoi(text);
    return size >= 1 && size <= 4096;
}

int Fail(const std::string& input, const std::string& why) {
    std::cerr << input << ": " << why << "\n";
    return 1;
}

}  // namespace

}  // namespace tavrin

using namespace tavrin;

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (args.size() != 4 || args[0] != "-s") return BadUsage("expected -s SIZE INPUT OUTPUT.png");
    int size = 0;
    if (!ParseSize(args[1], size)) return BadUsage("SIZE must be a number of pixels from 1 to 4096");
    const std::string& input = args[2];
    const std::string& output = args[3];

    const ResourceLimits limits;
    ApplyResourceLimits(limits);
    std::error_code fsError;
    const auto fileSize = std::filesystem::file_size(input, fsError);
    if (fsError) return Fail(input, fsError.message());
    if (fileSize > limits.FileSize) return Fail(input, "too large for a thumbnail");

    std::string error;
    Bytes png;
    if (std::optional<Bytes> direct = DirectThumbnail(input, size))
        png = std::move(*direct);
    else if (ThumbnailRenderer renderer; !renderer.Render(input, size, png, error))
        return Fail(input, error);
    if (!CaptureFailure(error, [&] { WriteThumbnail(output, png); })) return Fail(output, error);
    return 0;
}
