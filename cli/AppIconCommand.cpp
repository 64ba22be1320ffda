// app-icon: an application's icons for every desktop from one SVG or
// picture, written through the built-in exporters.

#include "Command.h"

#include "imaging/PageSizeSet.h"
#include "model/IconList.h"
#include "platform/ErrorAdapter.h"
#include "platform/FilePath.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "plugins/FormatRegistry.h"
#include "plugins/IcoFormat.h"
#include "plugins/IconThemeFormat.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>

namespace tavrin {

namespace cli {

namespace {

namespace fs = std::filesystem;

// Favicon page sizes, used both for DIR/favicon.ico and as the starting list that AllSizes merges
// the named sets into.
const std::vector<int> kFaviconSizes = {16, 32, 48};

// Sizes of a named page-size set; the result of ParsePageSizes is dereferenced unchecked, so the
// names passed here are windows, macos and linux.
std::vector<int> SetSizes(const char* name) { return ParsePageSizes(name)->sizes; }

// Every size some output needs, so that the source is read once.
std::vector<int> AllSizes() {
    std::vector<int> all = kFaviconSizes;
    for (const char* set : {"windows", "macos", "linux"}) {
        const std::vector<int> sizes = SetSizes(set);
        all.insert(all.end(), sizes.begin(), sizes.end());
    }
    // std::unique only drops neighbouring repeats, so sorting first is needed: a size that several
    // sets share, such as 16 in all four lists, ends up once.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

// A copy of icon's pages of sizes, named name.
std::unique_ptr<Icon> PagesOf(const Icon& icon, const std::vector<int>& sizes, const std::string& name) {
    auto copy = std::make_unique<Icon>();
    // Pages are kept in the icon's order, and only square ones whose width is asked for: a 32 x 32
    // page stays when 32 is in sizes, a 32 x 24 page never does. Two pages of one size at
    // different depths are both kept.
    for (int i = 0; i < icon.PageCount(); ++i) {
        const auto index = static_cast<uint16_t>(i);
        const PageHeader h = icon.PageFormat(index);
        if (std::find(sizes.begin(), sizes.end(), h.biWidth) != sizes.end() && h.IsExactly(h.biWidth, h.biWidth))
            copy->AddImage(icon.Page(index));
    }
    copy->SetName(name);
    return copy;
}

// The extension is upper-cased before comparing, so .svg, .SVG and .Svg all count as SVG.
bool IsSvg(const std::string& path) { return UpperCaseAscii(FileExtension(path)) == ".SVG"; }

class AppIconCommand : public Command {
public:
    const char* Name() const override { return "app-icon"; }
    CommandHelp Help() const override {
        return {
            "Writes an application's icons for every desktop from SOURCE (an SVG, a picture, or\n"
            "the first icon of any file an importer reads) into DIR, made when missing:\n"
            "  DIR/NAME.ico                          Windows: 16, 20, 24, 32, 40, 48, 64, 96, 256\n"
            "  DIR/NAME.icns, DIR/NAME.iconset/      macOS: 16, 32, 64, 128, 256, 512, 1024\n"
            "  DIR/hicolor/SIZExSIZE/apps/NAME.png   Linux: 16, 22, 24, 32, 48, 64, 96, 128, 256, 512\n"
            "  DIR/hicolor/scalable/apps/NAME.svg    a copy of SOURCE, when it is an SVG\n"
            "  DIR/favicon.ico                       16, 32, 48\n"
            "An SVG is drawn at each size; pages SOURCE has of a size are kept as they are; the\n"
            "others are made from its largest page or picture. DIR/hicolor is an icon theme: an\n"
            "existing one keeps its other icons. The other files are never replaced: when one of\n"
            "them exists, nothing is written.\n",
            "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n"};
    }

    // Only --name is optional; -o and SOURCE must be given, and CLI11 rejects the command line
    // without them.
    void Declare(CLI::App& app) override {
        app.add_option("--name", name_, "the name of the files (default: SOURCE's name without extension)")
            ->type_name("NAME");
        app.add_option("-o", folder_, "the folder to write into")->type_name("DIR")->required();
        app.add_option("SOURCE", source_, "the SVG or picture the icons are made of")->required();
    }

    int Run(const CommandContext& context) override {
        // Without --name the source's file name minus its extension is used, so /art/app.png gives
        // app; a name holding a folder, or . or .., is bad usage rather than a file failure.
        const std::string name = name_.empty() ? FileNameWithoutExt(source_) : name_;
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
            throw UsageError("--name needs a file name without folder");

        IconList read;
        // The source is read once, with every size any output needs; a source with no icon fails
        // before DIR is made.
        if (!Load(context.registry, source_, read, context.err, AllSizes())) return kFileFailed;
        if (read.Count() == 0) {
            context.err << source_ << ": holds no icon\n";
            return kFileFailed;
        }
        if (!MakeFolder(folder_, context.err)) return kFileFailed;
        // Only the first icon of the source is used; any further icons are ignored.
        const Icon& icon = read[0];

        // Each single-file output gets the name the exporter will choose,
        // which is ours only while no file of that name exists.
        IconList windows, macos, favicon;
        windows.Add(PagesOf(icon, SetSizes("windows"), name));
        macos.Add(PagesOf(icon, SetSizes("macos"), name));
        favicon.Add(PagesOf(icon, kFaviconSizes, "favicon"));
        // The stem comes from the exporter's own naming for the Windows list, so the paths checked
        // are the ones the export will write to.
        const std::string stem = folder_ + "/" + ExportName(windows[0], "", 1);
        // Every single-file output is checked before anything is written, so an existing one
        // leaves DIR untouched. symlink_status makes a dangling link count as existing. The
        // hicolor theme is not checked, since an existing theme is added to.
        for (const std::string& path : {stem + ".ico", stem + ".icns", stem + ".iconset", folder_ + "/favicon.ico"}) {
            std::error_code error;
            if (fs::exists(fs::symlink_status(path, error))) {
                context.err << path << ": exists; app-icon replaces nothing\n";
                return kFileFailed;
            }
        }
        IconList freedesktop;
        freedesktop.Add(PagesOf(icon, SetSizes("linux"), name));

        const std::string theme = folder_ + "/hicolor";
        // The steps run in this order and stop at the first failure, so outputs written before it
        // stay on disk.
        return Export(context, "ICO", windows, folder_) && Export(context, "ICNS", macos, folder_) &&
                       Export(context, "ICONSET", macos, folder_) &&
                       PrepareTheme(context, theme, ExportName(freedesktop[0], "", 1)) &&
                       Export(context, "THEME", freedesktop, theme) && Export(context, "ICO", favicon, folder_)
                   ? kSuccess
                   : kFileFailed;
    }

private:
    bool Export(const CommandContext& context, const char* format, const IconList& icons,
                const std::string& folder) const {
        const Exporter* exporter = context.registry.FindExporter(format);
        std::string problem = std::string("no exporter writes ") + format;
        if (exporter != nullptr &&
            CaptureFailure(problem, [&] { exporter->Export({.icons = icons, .positions = {0}, .folder = folder}); }))
            return true;
        context.err << folder << ": " << problem << "\n";
        return false;
    }

    // The theme's index is written once, with every folder the export
    // fills (the exporter then finds them listed), and an SVG source goes
    // into the theme as it is, listed as scalable.
    bool PrepareTheme(const CommandContext& context, const std::string& theme, const std::string& fileName) const {
        std::string problem;
        const bool done = CaptureFailure(problem, [&] {
            std::vector<ThemeFolder> folders;
            for (int size : SetSizes("linux"))
                folders.push_back({std::to_string(size) + "x" + std::to_string(size) + "/apps", size});
            // The scalable folder is listed with kSmallestPngPage as its size and is added only
            // for an SVG source.
            if (IsSvg(source_)) folders.push_back({"scalable/apps", kSmallestPngPage, true});
            std::error_code error;
            // Only the last listed folder is created here, together with the theme folder above
            // it; for an SVG source that is scalable/apps, which must exist before the copy below
            // is written.
            fs::create_directories(theme + "/" + folders.back().path, error);
            if (error) throw FileError(msg::CannotCreateFile(theme, error.message()), theme);
            AddToThemeIndex(theme, folders);
            if (IsSvg(source_))
                WriteOrReplaceFile(theme + "/scalable/apps/" + fileName + ".svg", ReadWholeFile(source_));
        });
        if (!done) context.err << theme << ": " << problem << "\n";
        return done;
    }

    std::string name_, folder_, source_;
};

}  // namespace

// Returns a new, unconfigured command; Declare must run before Run so that the options are filled
// in.
std::unique_ptr<Command> MakeAppIconCommand() { return std::make_unique<AppIconCommand>(); }

}  // namespace cli

}  // namespace tavrin
