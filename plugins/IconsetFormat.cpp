#include "IconsetFormat.h"

#include "IcoFormat.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace tavrin {

namespace {

const BuiltInFacts kIconsetExportFacts = {
    .fileName = "IconIcon.ipl", .extension = "ICONSET", .description = "Apple Iconset", .aboutKind = PluginKind::Icon};

struct Slot {
    int size;
    const char* fileName;
};
constexpr std::array<Slot, 10> kSlots = {{{16, "icon_16x16.png"},
                                          {32, "icon_16x16@2x.png"},
                                          {32, "icon_32x32.png"},
                                          {64, "icon_32x32@2x.png"},
                                          {128, "icon_128x128.png"},
                                          {256, "icon_128x128@2x.png"},
                                          {256, "icon_256x256.png"},
                                          {512, "icon_256x256@2x.png"},
                                          {512, "icon_512x512.png"},
                                          {1024, "icon_512x512@2x.png"}}};

void WriteSlots(const Icon& icon, const std::map<int, int>& pages, const std::string& dir) {
    for (const auto& [size, index] : pages) {
        const Bytes png = EncodePng(PagePicture(icon, index));
        for (const Slot& slot : kSlots)
            if (slot.size == size) WriteScratchFile(dir + "/" + slot.fileName, png);
    }
}

}  // namespace

IconsetExporter::IconsetExporter() : DesktopIconExporter(kIconsetExportFacts) {}

std::string IconsetExporter::SizesText() const { return "16, 32, 64, 128, 256, 512 or 1024"; }

bool IconsetExporter::HoldsSize(int size) const {
    return std::any_of(kSlots.begin(), kSlots.end(), [&](const Slot& slot) { return slot.size == size; });
}

void IconsetExporter::WriteIcon(const Icon& icon, const std::map<int, int>& pages, const ExportRequest& request,
                                int number, DesktopExport*) const {
    namespace fs = std::filesystem;
    const std::string dir = MakeExportFileName(icon, request.folder, request.baseName, "iconset", number, -1);
    std::error_code error;
    if (!fs::create_directory(dir, error) || error)
        throw FileError(msg::CannotCreateFile(dir, error ? error.message() : "it exists"), dir);
    try {
        WriteSlots(icon, pages, dir);
    } catch (...) {
        fs::remove_all(dir, error);  // the folder is new: removing it loses nothing
        throw;
    }
}

}  // namespace tavrin
