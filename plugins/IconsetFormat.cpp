/*
 * Reads a NAME.iconset folder into one icon and writes an icon out as such a folder. On import,
 * ReadIcons checks the folder's extension and gets its pictures from SlotFiles, which parses each
 * name with SlotOf and sorts them by pixel size with non-@2x files first; each one is then offered
 * to the icon as a page. On export, WriteIcon makes a new folder and WriteSlots fills it from
 * kSlots, the same table HoldsSize checks sizes against.
 */
#include "IconsetFormat.h"

#include "IcoFormat.h"
#include "model/IconList.h"
#include "platform/Error.h"
#include "platform/IconFolder.h"
#include "platform/LibraryWarnings.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <tuple>

namespace tavrin {

namespace {

const BuiltInFacts kIconsetExportFacts = {.fileName = "IconIcon.ipl",
                                          .extension = "ICONSET",
                                          .description = QT_TRANSLATE_NOOP("FileFilter", "Apple Iconset"),
                                          .aboutKind = PluginKind::Icon};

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

// The most entries of an iconset folder looked at.
constexpr int kMaxIconsetEntries = 4096;

// A picture of Apple's naming: its pixel size, and whether it is an @2x one.
struct SlotFile {
    int pixels;
    bool retina;
    std::string path;
};

// icon_WxW.png or icon_WxW@2x.png; pixels 0 for any other name.
SlotFile SlotOf(const std::string& folder, const std::string& name) {
    constexpr std::string_view kPrefix = "icon_";
    constexpr std::string_view kSuffix = ".png";
    // The size check rejects "icon_.png" and shorter names before substr, so the size part is
    // never empty.
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return {0, false, {}};
    const std::string size = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const bool retina = size.ends_with("@2x");
    // Only a plain size or one ending in @2x reaches SizeFolderPixels; any other '@' suffix, such
    // as @3x, gets 0 pixels and the caller drops it.
    const int pixels = retina || size.find('@') == std::string::npos ? SizeFolderPixels(size) : 0;
    return {pixels, retina, folder + "/" + name};
}

// The slot pictures of folder, by pixel size, those without @2x first.
std::vector<SlotFile> SlotFiles(const std::string& folder) {
    std::vector<SlotFile> files;
    std::error_code error;
    std::filesystem::directory_iterator listing(folder, error);
    if (error) throw FileError(msg::CannotOpenFolder(folder, error.message()), folder);
    int looked = 0;
    // Stops at the first listing error or after kMaxIconsetEntries entries, counting files that
    // are not slot pictures too; any entries past the cap are ignored.
    for (const std::filesystem::directory_iterator end; !error && listing != end && looked < kMaxIconsetEntries;
         listing.increment(error), ++looked) {
        SlotFile file = SlotOf(folder, listing->path().filename().string());
        if (file.pixels > 0) files.push_back(std::move(file));
    }
    // An error while advancing through the folder raises the same error as failing to open it, so
    // a partial listing is never returned.
    if (error) throw FileError(msg::CannotOpenFolder(folder, error.message()), folder);
    std::sort(files.begin(), files.end(), [](const SlotFile& a, const SlotFile& b) {
        // Comparing the path last makes the order total, so the result does not depend on the
        // order the folder is listed in.
        return std::tie(a.pixels, a.retina, a.path) < std::tie(b.pixels, b.retina, b.path);
    });
    return files;
}

void WriteSlots(const Icon& icon, const std::map<int, int>& pages, const std::string& dir) {
    // Each page is encoded once and written to every slot name of its size.
    for (const auto& [size, index] : pages) {
        const Bytes png = EncodePng(PagePicture(icon, index));
        for (const Slot& slot : kSlots)
            if (slot.size == size) WriteScratchFile(dir + "/" + slot.fileName, png);
    }
}

}  // namespace

IconsetImporter::IconsetImporter() : BuiltInImporter(kIconsetExportFacts, {.iconLists = true, .concurrent = true}) {}

int IconsetImporter::ReadIcons(const std::string& path, IconList& list) const {
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (IconFolderExtension(folder) != "ICONSET") throw Error(msg::kNotIconFolder, path);
    auto icon = std::make_unique<Icon>();
    for (const SlotFile& file : SlotFiles(folder)) {
        try {
            // A picture that fails to read is reported and skipped, and the other pictures still
            // become pages.
            AddPageOfNewSize(*icon, PictureFilePage(file.path, false), file.path);
        } catch (const Error& e) {
            ReportSkippedIcon(file.path, e.what());
        }
    }
    // A folder without any readable slot picture adds no icon and returns 0 rather than raising.
    if (icon->PageCount() == 0) return 0;
    icon->SetName(IconNameFromFile(folder));
    list.Add(std::move(icon));
    return 1;
}

IconsetExporter::IconsetExporter() : DesktopIconExporter(kIconsetExportFacts) {}

std::string IconsetExporter::SizesText() const {
    return QT_TRANSLATE_NOOP("Messages", "16, 32, 64, 128, 256, 512 or 1024");
}

bool IconsetExporter::HoldsSize(int size) const {
    return std::any_of(kSlots.begin(), kSlots.end(), [&](const Slot& slot) { return slot.size == size; });
}

void IconsetExporter::WriteIcon(const Icon& icon, const std::map<int, int>& pages, const ExportRequest& request,
                                int number, DesktopExport*) const {
    namespace fs = std::filesystem;
    const std::string dir = MakeExportFileName(icon, request.folder, request.baseName, "iconset", number, -1);
    std::error_code error;
    // create_directory returns false without an error when the folder already exists; this is
    // treated as a failure. As a result, an existing folder is never written into, and the cleanup
    // below removes only a folder this call created.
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
