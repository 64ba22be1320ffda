// extract: every icon of every file written out, one file per icon, named
// as the program names exported icons.

#include "Command.h"
#include "ManyFiles.h"
#include "PageSizesOption.h"

#include "model/IconList.h"
#include "platform/AsciiText.h"
#include "plugins/FormatRegistry.h"
#include "plugins/IcoFormat.h"
#include "platform/ErrorAdapter.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace tavrin {

namespace cli {

namespace {

// Holds the settings shared by every input of one run. The exporter refers to the one Run finds in
// the registry, and size and quality stay empty unless --size or --quality sets them.
struct ExtractJob {
    Exporter& exporter;
    std::string folder;
    std::optional<QSize> size;
    std::optional<int> quality;
};

// Hands the icons of list to the exporter, as many at a time as one call
// takes. A format of many icons per file gets a file named after the input,
// numbered as exported icons are where that name is taken (another input
// of the same name, or an earlier run).
bool ExportAll(const ExtractJob& job, IconList& list, const std::string& file, int& exported, ProgressBar& bar,
               std::string& error) {
    // A folder-writing exporter gets the fixed base name "Icon". Any other exporter gets one free
    // file name, chosen once from the input's name before the first batch, so every batch of this
    // input uses that same name.
    const bool perIcon = WritesIntoFolder(job.exporter);
    const std::string baseName =
        perIcon ? "Icon"
                : FreeFileName(job.folder + "/" + IconNameFromFile(file), LowerCaseAscii(job.exporter.GetExtension()));
    bar.StartIcons(list.Count());
    while (list.Count() > 0) {
        IconList batch;
        while (list.Count() > 0 && batch.Count() < kMaxExportIcons) batch.Add(list.Extract(0));
        int done = 0;
        const ExportRequest request{.icons = batch,
                                    .positions = AllPositions(batch.Count()),
                                    .size = job.size,
                                    .folder = job.folder,
                                    .baseName = baseName,
                                    .quality = job.quality,
                                    .iconWritten = [&] {
                                        // Counts the icons the exporter reports as written during
                                        // this one call.
                                        ++done;
                                        bar.IconsWritten();
                                    }};
        // ok is false when the export fails, and CaptureFailure then leaves the failure's text in
        // error.
        const bool ok = CaptureFailure(error, [&] { job.exporter.Export(request); });
        exported += done;  // what was written before a failure, too
        if (!ok) return false;
        // A many-icons-per-file format writes one file per input. Icons still left after the first
        // batch therefore make this input fail rather than spill into a second file.
        if (!perIcon && list.Count() > 0) {
            error = "too many icons for one " + LowerCaseAscii(job.exporter.GetExtension()) + " file";
            return false;
        }
    }
    return true;
}

class ExtractCommand : public Command {
public:
    const char* Name() const override { return "extract"; }
    CommandHelp Help() const override {
        return {
            "Writes every icon of every FILE into DIR (default: the current folder, made when\n"
            "missing), one file per icon, named after the icon (\"_1\", \"_2\", ... added where a\n"
            "file of that name exists).\n",
            "A file that fails is reported and skipped; the others are still written.\n"
            "\n"
            "Example: all icons of a Wine prefix as PNG\n"
            "  tavrin-cli extract -r --format png -o icons ~/.wine/drive_c\n"
            "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n"};
    }

    void Declare(CLI::App& app) override {
        app.add_option("--format", format_,
                       "ico (default) or any format an exporter writes, e.g. bmp, png, jpg; a format that holds "
                       "many icons in one file (icl, res) gets one file per input, named after it (numbered "
                       "likewise)")
            ->type_name("FORMAT");
        app.add_option("--size", size_, "only the page of that size, converted from the nearest page")
            ->type_name("WxH");
        app.add_option("--quality", quality_, "JPEG quality from 1 to 100 (default: the program's setting, 75)")
            ->type_name("N");
        app.add_option("-o", folder_, "the folder to write into")->type_name("DIR");
        files_.Declare(app, "the files written and their names are the same as with -j 1");
        sizes_.Declare(app);
    }

    int Run(const CommandContext& context) override {
        // Every usage check in Run comes before MakeFolder. A usage error therefore never leaves a
        // newly made folder behind.
        files_.RequireFiles("extract needs at least one file");
        const int workers = files_.Workers();
        Exporter* exporter = context.registry.FindExporter(format_);
        if (exporter == nullptr) throw UsageError("no exporter writes " + format_);
        ExtractJob job{*exporter, folder_, std::nullopt, std::nullopt};
        // Only applies --quality when the option was given. Any problem with it, such as a value
        // out of range or a format without a quality setting, is reported as bad usage.
        if (std::string problem; !ApplyQuality(*exporter, quality_, job.quality, problem)) throw UsageError(problem);
        if (!size_.empty()) {
            int width = 0, height = 0;
            if (!ParseSize(size_, width, height)) throw UsageError("--size needs WxH, e.g. 48x48");
            job.size = QSize(width, height);
        }
        // The page sizes are parsed knowing whether the chosen format holds icon directories. Only
        // after that can the clash with --size be checked.
        pageSizes_ = sizes_.Sizes(HoldsIconDirectories(exporter->GetExtension()), context.err);
        // --size and the page-size option cannot both be given, so this combination is refused.
        if (job.size && !pageSizes_.empty()) throw UsageError(kSizeWithSizes);
        if (!FitsOutput(folder_, true, exporter))
            throw UsageError("-o " + folder_ + " must be a folder: extract writes into a folder");
        if (!MakeFolder(folder_, context.err)) return kFileFailed;
        // A failed folder search does not stop the run. result starts at the input failure code,
        // and the files that were found are still written.
        const int result = files_.Expand(context) ? kSuccess : files_.Failure();
        return Write(context, job, workers, result);
    }

private:
    // The workers read the files; the icons are written here, file after
    // file in input order, so that each name is chosen after those of the
    // files before it, as with one worker.
    int Write(const CommandContext& context, const ExtractJob& job, int workers, int result) {
        int exported = 0;
        ProgressBar bar = files_.Bar(context, true);
        // Files are loaded by the workers. The second callback runs here, once per file and in
        // input order.
        files_.Run<LoadedFile>(
            workers, [&](const Input& input) { return LoadFile(context.registry, input, pageSizes_); },
            [&](const Input& input, LoadedFile& loaded) {
                std::string error;
                if (!loaded.icons) {
                    bar.Messages() << loaded.messages;
                    // std::max only raises result, so an exit code already set by an earlier file
                    // or by the search is never lowered.
                    result = std::max(result, files_.Failure());
                } else if (!ExportAll(job, *loaded.icons, input.path, exported, bar, error)) {
                    bar.Messages() << input.path << ": " << error << "\n";
                    result = kFileFailed;
                }
                bar.Step();
                // Returning true means the next file is always started. A failed file is reported
                // but never stops the run.
                return true;
            });
        // The total counts icons written even by files that failed partway through, e.g. "1 icon
        // extracted" or "12 icons extracted".
        bar.Output() << exported << (exported == 1 ? " icon" : " icons") << " extracted\n";
        return result;
    }

    // By default the format is "ico" and the output goes into the current folder. --size and
    // --quality stay empty strings when not given.
    std::string format_ = "ico", size_, folder_ = ".", quality_;
    PageSizesOption sizes_;
    std::vector<int> pageSizes_;
    ManyFiles files_;
};

}  // namespace

// Creates the extract command object and returns it as a Command.
std::unique_ptr<Command> MakeExtractCommand() { return std::make_unique<ExtractCommand>(); }

}  // namespace cli

}  // namespace tavrin
