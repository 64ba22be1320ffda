// Icon themes and iconsets: a folder tree built from the input, read by the
// theme or iconset importer. The input is a list of files, each a line
// "=> PATH" followed by its bytes; a first line "iconset" makes the root
// NAME.iconset. Paths are kept to plain names inside the root. No picture
// the theme reader names may lie outside the root.

#include "model/IconList.h"
#include "platform/ErrorAdapter.h"
#include "plugins/IconThemeFormat.h"
#include "plugins/IconThemeReader.h"
#include "plugins/IconsetFormat.h"

#include "QuietQt.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

using namespace tavrin;

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxFiles = 64;
constexpr int kMaxDepth = 4;

const fs::path& Scratch() {
    static const fs::path path = fs::temp_directory_path() / ("fuzz_icontheme_" + std::to_string(getpid()));
    return path;
}

// Letters, digits, '.', '_', '-', '@' and '/' between steps that are
// neither empty, "." nor "..", at most kMaxDepth deep.
bool UsablePath(std::string_view path) {
    if (path.empty() || path.size() > 100) return false;
    int depth = 1;
    size_t stepStart = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string_view step = path.substr(stepStart, i - stepStart);
            if (step.empty() || step == "." || step == "..") return false;
            stepStart = i + 1;
            if (i < path.size() && ++depth > kMaxDepth) return false;
            continue;
        }
        const char c = path[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-' && c != '@') return false;
    }
    return true;
}

void WriteFile(const fs::path& root, std::string_view path, std::string_view bytes) {
    if (!UsablePath(path)) return;
    std::error_code error;
    const fs::path file = root / std::string(path);
    fs::create_directories(file.parent_path(), error);
    if (error) return;
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lays the input out under root; true for an iconset.
bool BuildTree(const fs::path& scratch, std::string_view input, fs::path& root) {
    const bool iconset = input.starts_with("iconset\n");
    root = scratch / (iconset ? "t.iconset" : "t");
    fs::create_directories(root);
    constexpr std::string_view kMark = "=> ";
    size_t at = input.find(kMark);
    for (size_t files = 0; at != std::string_view::npos && files < kMaxFiles; ++files) {
        const size_t nameEnd = input.find('\n', at);
        if (nameEnd == std::string_view::npos) break;
        const std::string_view path = input.substr(at + kMark.size(), nameEnd - at - kMark.size());
        const size_t next = input.find("\n=> ", nameEnd);
        const size_t end = next == std::string_view::npos ? input.size() : next;
        WriteFile(root, path, input.substr(nameEnd + 1, end - nameEnd - 1));
        at = next == std::string_view::npos ? next : next + 1;
    }
    return iconset;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SilenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code error;
    fs::remove_all(Scratch(), error);
    fs::path root;
    const bool iconset = BuildTree(Scratch(), std::string_view(reinterpret_cast<const char*>(data), size), root);

    IconList list;
    int count = 0;
    std::string failure;
    bool read = false;
    if (iconset) {
        read = CaptureFailure(failure, [&] { count = IconsetImporter().ReadIcons(root.string(), list); });
    } else {
        read = CaptureFailure(failure, [&] { count = IconThemeImporter().ReadIcons(root.string(), list); });
        CaptureFailure(failure, [&] {
            for (const ThemeIconFiles& icon : ReadThemeFolder(root.string()).icons)
                for (const ThemePicture& picture : icon.pictures)
                    if (!picture.path.starts_with(root.string() + "/")) __builtin_trap();
        });
    }
    if (read && count != list.Count()) __builtin_trap();
    for (int i = 0; i < list.Count(); ++i) list[i].NearestPage(16, 16);
    fs::remove_all(Scratch(), error);
    return 0;
}
