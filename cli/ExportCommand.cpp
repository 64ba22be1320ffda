// export: the icons of all files written through one exporter, into a
// folder (a file per icon or picture) or into one file.

#include "Command.h"
#include "ExportFormats.h"
#include "ManyFiles.h"
#include "PageSizesOption.h"

#include "model/IconList.h"
#include "platform/AsciiText.h"
#include "platform/ErrorAdapter.h"
#include "plugins/FormatRegistry.h"
#include "plugins/PluginText.h"

#include <CLI/CLI.hpp>

#include <optional>

namespace tavrin {

namespace cli {

namespace {

// What bad usage says when --out is not what exporter writes into.
std::string OutputKindProblem(const std::string& output, bool intoFolder, Exporter& exporter) {
    // The extension is shown lower-cased, so an exporter giving "ICNS" is named "icns" in the
    // message.
    const std::string format = LowerCaseAscii(exporter.GetExtension());
    return intoFolder ? "--out " + output + " must be a folder: " + format + " writes a file per icon or picture"
                      : "--out " + output + " must be a file: " + format + " writes all icons into one file";
}

class ExportCommand : public Command {
public:
    const char* Name() const override { return "export"; }
    CommandHelp Help() const override {
        return {
            "Writes the icons of all FILEs as FORMAT: ico (one file per icon in DIR, default the\n"
            "current folder), icl, or the extension of a plug-in's exporter (into FILE). When any\n"
            "file fails nothing is written (with --skip-bad, the icons of the others are).\n"
            "For other desktops: icns (an Apple icon file per icon in DIR), iconset (a folder\n"
            "NAME.iconset per icon in DIR) or theme (DIR becomes a freedesktop icon theme; an\n"
            "existing theme keeps its other icons and gains the new sizes).\n"
            "--out is a folder for a format written a file per icon or picture, a file for one\n"
            "that holds many icons, as listed below; a folder is made when missing.\n"
            "--sizes gives each icon exactly one page of each size first (an SVG drawn at each).\n",
            "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n"};
    }
    // The usage shown is an overview, and MoreHelp adds the table of formats; the registry is
    // reached through the function only when that table is printed.
    bool UsageIsOverview() const override { return true; }
    void MoreHelp(const std::function<FormatRegistry&()>& registry, std::ostream& out) const override {
        PrintFormatTable(registry(), out);
    }

    void Declare(CLI::App& app) override {
        app.add_option("--format", format_, "the format to write, as listed below")->type_name("FORMAT")->required();
        app.add_option("--out", output_, "the folder or the file to write into, as listed below")
            ->type_name("DIR|FILE");
        app.add_option("--quality", quality_, "JPEG quality from 1 to 100 (default: the program's setting, 75)")
            ->type_name("N");
        // The note is about order: the icons join one list in FILE order, as they would with one
        // worker.
        files_.Declare(app, "the icons keep the order of the FILEs and are written as with -j 1");
        sizes_.Declare(app);
    }

    int Run(const CommandContext& context) override {
        files_.RequireFiles("export needs at least one file");
        // -j is read before any file is expanded, so a bad value is bad usage without touching the
        // files.
        const int workers = files_.Workers();
        std::optional<int> quality;
        Exporter* exporter = context.registry.FindExporter(format_);
        if (exporter == nullptr) throw UsageError("no exporter writes " + format_);
        // quality_ is empty when --quality was not given; ApplyQuality refuses a value for an
        // exporter that takes none.
        if (std::string problem; !ApplyQuality(*exporter, quality_, quality, problem)) throw UsageError(problem);
        // Each icon is resized to the --sizes pages only when the chosen format holds icon
        // directories, as the flag passed here tells.
        pageSizes_ = sizes_.Sizes(HoldsIconDirectories(exporter->GetExtension()), context.err);
        const bool intoFolder = WritesIntoFolder(*exporter);
        // Only a given --out is checked; without one the defaults below fit the exporter by
        // construction.
        if (!output_.empty() && !FitsOutput(output_, intoFolder, exporter))
            throw UsageError(OutputKindProblem(output_, intoFolder, *exporter));
        // When a FILE cannot be expanded the run stops before any reading, unless --skip-bad lets
        // the rest go on.
        if (!files_.Expand(context) && !files_.Options().skipBad) return kFileFailed;  // nothing is written
        return Write(context, exporter, intoFolder, workers, quality);
    }

private:
    // Reads the files and writes their icons.
    int Write(const CommandContext& context, Exporter* exporter, bool intoFolder, int workers,
              std::optional<int> quality) {
        const std::vector<Input>& files = files_.Files();
        const std::string& output = output_;
        std::string problem;

        // The files are read by the workers; the exporter writes them all in one
        // call here, as it numbers its files by the icons' positions.
        IconList list;
        bool loaded = true;
        ProgressBar bar = files_.Bar(context, true);
        // Workers run the first function; the second takes each result in FILE order and joins it
        // to list, so numbering by position follows the command line.
        files_.Run<LoadedFile>(
            workers, [&](const Input& input) { return LoadFileToJoin(context.registry, input, pageSizes_); },
            [&](const Input& input, LoadedFile& file) {
                std::string failure;
                // Join reads here any file LoadFileToJoin left for this list, so its unnamed icons
                // are named by their place in it.
                const bool joined = Join(context.registry, input, file, list, failure, pageSizes_);
                if (!joined) bar.Messages() << failure;
                bar.Step();
                // A failed file returns false only without --skip-bad, and loaded records that so
                // nothing is written afterwards.
                if (joined || files_.Options().skipBad) return true;
                loaded = false;
                return false;
            });
        if (!loaded) return kFileFailed;  // nothing is written
        // CaptureFailure turns what RequireExportCount throws into problem, so a count the
        // exporter cannot take is a file failure, not a crash.
        if (!CaptureFailure(problem, [&] { RequireExportCount(list.Count()); })) {
            bar.Messages() << "tavrin-cli: " << problem << "\n";
            return kFileFailed;
        }

        // An exporter that writes a file per icon gets a folder; one that writes
        // a single file gets its name (by default after the first input).
        std::string folder, baseName;
        if (intoFolder) {
            // Without --out a per-icon exporter writes into the current folder, its files based on
            // the name "Icon".
            folder = output.empty() ? "." : output;
            baseName = "Icon";
            if (!MakeFolder(folder, bar.Messages())) return kFileFailed;
        } else {
            std::string ext = exporter->GetExtension();
            ext = LowerCaseAscii(ext);
            // Without --out the one file is named after the first input, or after the first
            // argument when no input remains, with the exporter's extension lower-cased.
            baseName =
                output.empty()
                    ? IconNameFromFile(files.empty() ? files_.Arguments().front() : files.front().path) + "." + ext
                    : output;
            // Everything up to the last slash: "out/all.icl" gives "out/", and "all.icl" gives ""
            // because npos + 1 wraps to 0.
            folder = baseName.substr(0, baseName.find_last_of('/') + 1);
            if (!MakeFolderOf(baseName, bar.Messages())) return kFileFailed;
        }
        int exported = 0;
        bar.StartIcons(list.Count());
        // All icons are passed at once, with their positions, so the exporter numbers its files by
        // the icons' places in the joined list.
        const ExportRequest request{.icons = list,
                                    .positions = AllPositions(list.Count()),
                                    .folder = folder,
                                    .baseName = baseName,
                                    .quality = quality,
                                    .iconWritten = [&] { bar.IconsWritten(); }};
        // The count reported is what the exporter says it wrote, which is not taken from
        // list.Count().
        if (!CaptureFailure(problem, [&] { exported = exporter->Export(request).written; })) {
            bar.Messages() << (intoFolder ? folder : baseName) << ": " << problem << "\n";
            return kFileFailed;
        }
        bar.Output() << exported << (exported == 1 ? " icon" : " icons") << " exported\n";
        return kSuccess;
    }

    // All three are kept as text: an empty quality_ means not given, and format_ is looked up by
    // the registry.
    std::string format_, output_, quality_;
    PageSizesOption sizes_;
    // A member, so the worker and joining functions see the sizes Run worked out.
    std::vector<int> pageSizes_;
    ManyFiles files_;
};

}  // namespace

std::unique_ptr<Command> MakeExportCommand() { return std::make_unique<ExportCommand>(); }

}  // namespace cli

}  // namespace tavrin
