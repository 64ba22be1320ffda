// extract: every icon of every file written out, one file per icon, named
// as the program names exported icons.

#include "Commands.h"
#include "FileWorkers.h"

#include "model/IconList.h"
#include "platform/AsciiText.h"
#include "plugins/FormatRegistry.h"
#include "plugins/IcoFormat.h"
#include "platform/ErrorAdapter.h"

#include <algorithm>
#include <cctype>

namespace tavrin {

namespace cli {

const char* const kExtractUsage =
    "Usage: tavrin-cli extract [--format FORMAT] [--size WxH] [--quality N] [-o DIR] [-r]\n"
    "                          [--skip-bad] [--quiet] [-j N] FILE...\n"
    "\n"
    "Writes every icon of every FILE into DIR (default: the current folder, made when\n"
    "missing), one file per icon, named after the icon (\"_1\", \"_2\", ... added where a\n"
    "file of that name exists).\n"
    "  --format FORMAT  ico (default) or any format an exporter writes, e.g. bmp, png, jpg;\n"
    "                   a format that holds many icons in one file (icl, res) gets one file\n"
    "                   per input, named after it (numbered likewise)\n"
    "  --size WxH       only the page of that size, converted from the nearest page\n"
    "  --quality N      JPEG quality from 1 to 100 (default: the program's setting, 75)\n"
    "  -j N             read N files at once (1 to 256; default: one per core); the files\n"
    "                   written and their names are the same as with -j 1\n" TAVRIN_INPUT_OPTIONS_HELP
    "A file that fails is reported and skipped; the others are still written.\n"
    "\n"
    "Example: all icons of a Wine prefix as PNG\n"
    "  tavrin-cli extract -r --format png -o icons ~/.wine/drive_c\n"
    "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n";

namespace {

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
    const bool perIcon = WritesIntoFolder(job.exporter);
    const std::string baseName =
        perIcon ? "Icon"
                : FreeFileName(job.folder + "/" + IconNameFromFile(file), LowerCaseAscii(job.exporter.GetExtension()));
    bar.StartIcons(list.Count());
    while (list.Count() > 0) {
        IconList batch;
        while (list.Count() > 0 && batch.Count() < kMaxExportIcons) batch.Add(list.Extract(0));
        int done = 0;
        const ExportRequest request{.icons = batch, .positions = AllPositions(batch.Count()), .size = job.size,
                                    .folder = job.folder, .baseName = baseName, .quality = job.quality,
                                    .iconWritten = [&] {
                                        ++done;
                                        bar.IconsWritten();
                                    }};
        const bool ok = CaptureFailure(error, [&] { job.exporter.Export(request); });
        exported += done;  // what was written before a failure, too
        if (!ok) return false;
        if (!perIcon && list.Count() > 0) {
            error = "too many icons for one " + LowerCaseAscii(job.exporter.GetExtension()) + " file";
            return false;
        }
    }
    return true;
}

}  // namespace

int Extract(const CommandContext& context, const std::vector<std::string>& args) {
    InputOptions inputs;
    std::string format = "ico", size, folder = ".", jobs = DefaultWorkers(), quality, problem;
    std::vector<std::string> arguments;
    std::vector<Input> files;
    if (!ParseOptions(args, {{"--format", &format}, {"--size", &size}, {"-o", &folder}, {"-j", &jobs}, {"--quality", &quality}}, arguments,
                      problem, InputFlags(inputs)))
        return BadUsage(context.err, problem, kExtractUsage);
    if (arguments.empty()) return BadUsage(context.err, "extract needs at least one file", kExtractUsage);
    int workers = 1;
    if (!ParseWorkers(jobs, workers)) return BadUsage(context.err, WorkersProblem(), kExtractUsage);
    Exporter* exporter = context.registry.FindExporter(format);
    if (exporter == nullptr) return BadUsage(context.err, "no exporter writes " + format, kExtractUsage);
    ExtractJob job{*exporter, folder, std::nullopt, std::nullopt};
    if (!ApplyQuality(*exporter, quality, job.quality, problem)) return BadUsage(context.err, problem, kExtractUsage);
    if (!size.empty()) {
        int width = 0, height = 0;
        if (!ParseSize(size, width, height))
            return BadUsage(context.err, "--size needs WxH, e.g. 48x48", kExtractUsage);
        job.size = QSize(width, height);
    }
    if (!FitsOutput(folder, true, exporter))
        return BadUsage(context.err, "-o " + folder + " must be a folder: extract writes into a folder", kExtractUsage);
    if (!MakeFolder(folder, context.err)) return kFileFailed;
    int result = ExpandInputs(context.registry, arguments, inputs.recursive, files, context.out, context.err,
                                 context.errIsTerminal && !inputs.quiet)
                     ? kSuccess
                     : InputFailure(inputs);

    // The workers read the files; the icons are written here, file after
    // file in input order, so that each name is chosen after those of the
    // files before it, as with one worker.
    int exported = 0;
    ProgressBar bar(context.out, context.err, static_cast<int>(files.size()), context.errIsTerminal && !inputs.quiet,
                    true);
    FileWorkers<LoadedFile>(workers).Run(
        files.size(), [&](size_t i) { return LoadFile(context.registry, files[i]); },
        [&](size_t i, LoadedFile& loaded) {
            std::string error;
            if (!loaded.icons) {
                bar.Messages() << loaded.messages;
                result = std::max(result, InputFailure(inputs));
            } else if (!ExportAll(job, *loaded.icons, files[i].path, exported, bar, error)) {
                bar.Messages() << files[i].path << ": " << error << "\n";
                result = kFileFailed;
            }
            bar.Step();
            return true;
        });
    bar.Output() << exported << (exported == 1 ? " icon" : " icons") << " extracted\n";
    return result;
}

}  // namespace cli

}  // namespace tavrin
