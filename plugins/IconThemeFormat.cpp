/*
 * Imports a freedesktop icon theme as icons and exports icons into one. On import, ReadThemeFolder
 * groups the theme's pictures by icon name; each PNG or XPM picture becomes a page, and
 * AddScalablePages then renders the icon's first SVG at each theme size it still lacks. On export,
 * BeginExport makes one ThemeExport holding the theme root, the names taken and the sizes already
 * listed, and WriteIcon uses it for every icon. AddToThemeIndex merges into an existing
 * index.theme, adding only keys that are missing.
 */
#include "IconThemeFormat.h"

#include "IcoFormat.h"
#include "IconThemeReader.h"
#include "imaging/IconPagesForSizes.h"
#include "imaging/SvgDocument.h"
#include "model/IconList.h"
#include "platform/Error.h"
#include "platform/LibraryWarnings.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

namespace tavrin {

namespace fs = std::filesystem;

namespace {

const BuiltInFacts kThemeExportFacts = {.fileName = "IconIcon.ipl",
                                        .extension = "THEME",
                                        .description = QT_TRANSLATE_NOOP("FileFilter", "Icon Theme"),
                                        .aboutKind = PluginKind::Icon};

// Pages drawn from the icon's first scalable picture (files.pictures of
// kind Svg), one at each of the theme's sizes (themeSizes; 16, 24, 32, 48,
// 64, 128 and 256 in a theme without fixed sizes) the icon has no page of:
// a size folder's own picture is the artist's and stays. A picture librsvg
// refuses is passed over with a warning, as an unreadable PNG is.
void AddScalablePages(Icon& icon, const ThemeIconFiles& files, const std::vector<int>& themeSizes) {
    // Only the first SVG is used; any later SVG of the same icon is ignored.
    const auto svg = std::find_if(files.pictures.begin(), files.pictures.end(),
                                  [](const ThemePicture& picture) { return picture.kind == ThemePictureKind::Svg; });
    if (svg == files.pictures.end()) return;
    std::vector<int> missing;
    for (int size : themeSizes) {
        // A size counts as present when any page has that image size, and a size listed twice is
        // only queued once. For example, theme sizes {16, 48} and a 48 px page leave missing =
        // {16}.
        bool has = false;
        for (int i = 0; i < icon.PageCount() && !has; ++i)
            has = icon.PageFormat(static_cast<uint16_t>(i)).HasImageSize(size, size);
        if (!has && std::find(missing.begin(), missing.end(), size) == missing.end()) missing.push_back(size);
    }
    // When nothing is missing, the SVG is never opened.
    if (missing.empty()) return;
    // An Error from opening or rendering is reported against the icon's name and is not rethrown,
    // so the import goes on.
    try {
        const SvgDocument document = SvgDocument::Open(svg->path);
        AddRenderedPages(icon, missing, [&document](int size) { return document.Render(size).Image(); });
    } catch (const Error& error) {
        ReportSkippedIcon("icon \"" + files.name + "\"", error.what());
    }
}

// Used only for an icon left with no pages, to tell "only an SVG" apart from pictures that failed
// and were already reported.
bool HasOnlyScalable(const ThemeIconFiles& files) {
    return std::all_of(files.pictures.begin(), files.pictures.end(),
                       [](const ThemePicture& picture) { return picture.kind == ThemePictureKind::Svg; });
}

constexpr const char* kThemeSection = "Icon Theme";

// Items are joined by a bare comma, and no items give "".
std::string JoinList(const std::vector<std::string>& items) {
    std::string list;
    for (const std::string& item : items) list += (list.empty() ? "" : ",") + item;
    return list;
}

// Keeps any value already in the index, so a key the user set is never overwritten.
void WriteMissing(IniFile& ini, const std::string& section, const std::string& key, const std::string& value) {
    if (!ini.ValueExists(section, key)) ini.WriteString(section, key, value);
}

// An existing folder is no error; any other failure becomes a FileError naming the path.
void CreateFolders(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) throw FileError(msg::CannotCreateFile(path, error.message()), path);
}

}  // namespace

void AddToThemeIndex(const std::string& root, const std::string& sizeFolder, int size) {
    AddToThemeIndex(root, {{sizeFolder, size}});
}

// Folders already in Directories keep their order; a new one is appended. For example,
// "16x16/apps" plus "48x48/apps" gives "16x16/apps,48x48/apps".
void AddToThemeIndex(const std::string& root, const std::vector<ThemeFolder>& add) {
    const std::string path = root + "/index.theme";
    std::error_code error;
    // An index we cannot read must not be replaced by a fresh one.
    if (fs::exists(path, error)) ReadWholeFile(path);
    IniFile ini(path);
    WriteMissing(ini, kThemeSection, "Name", fs::path(root).filename().string());
    WriteMissing(ini, kThemeSection, "Comment", "Icons exported by Tavrin");
    std::vector<std::string> folders = SplitThemeList(ini.ReadString(kThemeSection, "Directories", ""));
    for (const ThemeFolder& folder : add) {
        if (std::find(folders.begin(), folders.end(), folder.path) == folders.end()) {
            folders.push_back(folder.path);
            ini.WriteString(kThemeSection, "Directories", JoinList(folders));
        }
        // The per-folder keys are only filled where missing, even for a folder that was already
        // listed.
        WriteMissing(ini, folder.path, "Size", std::to_string(folder.size));
        WriteMissing(ini, folder.path, "Type", folder.scalable ? "Scalable" : "Fixed");
        if (folder.scalable) {
            WriteMissing(ini, folder.path, "MinSize", "8");
            WriteMissing(ini, folder.path, "MaxSize", "1024");
        }
        WriteMissing(ini, folder.path, "Context", "Applications");
    }
    // All changes are written in one update at the end.
    ini.UpdateFile();
}

IconThemeImporter::IconThemeImporter() : BuiltInImporter(kThemeExportFacts, {.iconLists = true, .concurrent = true}) {}

// Returns the number of icons added; what the reader skipped is reported first.
int IconThemeImporter::ReadIcons(const std::string& path, IconList& list) const {
    const ThemeFolderContents theme = ReadThemeFolder(path);
    for (const ThemeSkipped& skipped : theme.skipped) ReportSkippedIcon(skipped.what, skipped.reason);
    int count = 0;
    for (const ThemeIconFiles& files : theme.icons) {
        auto icon = std::make_unique<Icon>();
        for (const ThemePicture& picture : files.pictures) {
            // SVGs are left for AddScalablePages, after the raster pages, so a size folder's own
            // picture takes that size.
            if (picture.kind == ThemePictureKind::Svg) continue;
            try {
                AddPageOfNewSize(*icon, PictureFilePage(picture.path, picture.kind == ThemePictureKind::Xpm),
                                 picture.path);
            } catch (const Error& e) {
                ReportSkippedIcon(picture.path, e.what());
            }
        }
        AddScalablePages(*icon, files, theme.sizes);
        // An icon with no page is dropped and not counted.
        if (icon->PageCount() == 0) {
            if (HasOnlyScalable(files)) ReportSkippedIcon("icon \"" + files.name + "\"", msg::kOnlyScalablePicture);
            continue;
        }
        icon->SetName(files.name);
        list.Add(std::move(icon));
        ++count;
    }
    return count;
}

IconThemeExporter::IconThemeExporter() : DesktopIconExporter(kThemeExportFacts) {}

namespace {

// One export into a theme: its folder, and the names and sizes written so far.
class ThemeExport : public DesktopExport {
public:
    // Trailing slashes are trimmed, but a root of "/" stays whole.
    explicit ThemeExport(const std::string& folder)
        // Absolute, so that the theme's name is the folder's own name even for ".".
        : root_(fs::absolute(folder.empty() ? "." : folder).lexically_normal().string()) {
        while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    }

    const std::string& Root() const { return root_; }

    // A name no icon of this export has taken yet.
    std::string UnusedName(const std::string& name) {
        // For example, if "app" is taken, the next is "app_1", then "app_2". Names are unique only
        // within this export; a file of the same name from before is replaced.
        std::string candidate = name;
        for (int n = 1; usedNames_.count(candidate) != 0; ++n) candidate = name + "_" + std::to_string(n);
        usedNames_.insert(candidate);
        return candidate;
    }

    // The folder of size, created and listed in index.theme.
    std::string SizeFolder(int size) {
        // For example, size 48 gives "48x48/apps". The folder is created on every call, but
        // listedSizes_ makes the index update run once per size per export.
        const std::string folder = std::to_string(size) + "x" + std::to_string(size) + "/apps";
        CreateFolders(root_ + "/" + folder);
        if (listedSizes_.insert(size).second) AddToThemeIndex(root_, folder, size);
        return folder;
    }

private:
    std::string root_;
    std::set<std::string> usedNames_;
    std::set<int> listedSizes_;
};

}  // namespace

std::unique_ptr<DesktopExport> IconThemeExporter::BeginExport(const ExportRequest& request) const {
    return std::make_unique<ThemeExport>(request.folder);
}

void IconThemeExporter::WriteIcon(const Icon& icon, const std::map<int, int>& pages, const ExportRequest& request,
                                  int number, DesktopExport* state) const {
    // Sound only because this exporter's BeginExport always returns a ThemeExport.
    auto& theme = static_cast<ThemeExport&>(*state);  // made by BeginExport above
    const std::string name = theme.UnusedName(ExportName(icon, request.baseName, number));
    // The map's keys are pixel sizes and its values page indices, so one PNG is written per size,
    // ascending.
    for (const auto& [size, index] : pages) {
        const Bytes png = EncodePng(PagePicture(icon, index));
        // Listed before the picture lands, so no picture is ever outside the index.
        const std::string folder = theme.SizeFolder(size);
        WriteOrReplaceFile(theme.Root() + "/" + folder + "/" + name + ".png", png);
    }
}

}  // namespace tavrin
