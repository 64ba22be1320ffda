/*
 * Binds the shared FILE options to members in Declare, then reads them back after parsing.
 * RequireFiles and Workers turn missing or bad values into usage errors. Expand turns the FILE
 * arguments into the Input list that Bar and Run go over, so it must come before them.
 */
#include "ManyFiles.h"

#include "Command.h"

#include <CLI/CLI.hpp>

namespace tavrin {

namespace cli {

void ManyFiles::Declare(CLI::App& app, const std::string& sameAsOne) {
    app.add_flag("-r,--recursive", options_.recursive,
                 "search each FOLDER among the FILEs as the program's folder search does (icon files, libraries "
                 "and modules, in the order of their paths)");
    app.add_flag("--skip-bad", options_.skipBad, "a file that cannot be read is reported but does not fail the run");
    app.add_flag("--quiet", options_.quiet, "no progress line on the terminal");
    app.add_option("-j", jobs_, "read N files at once (1 to 256; default: one per core); " + sameAsOne)->type_name("N");
    app.add_option("FILE", arguments_, "the files to read");
}

void ManyFiles::RequireFiles(const std::string& problem) const {
    if (arguments_.empty()) throw UsageError(problem);
}

int ManyFiles::Workers() const {
    int workers = 1;
    // jobs_ holds DefaultWorkers() unless -j was given; a failed parse throws, so the starting 1
    // is never returned.
    if (!ParseWorkers(jobs_, workers)) throw UsageError(WorkersProblem());
    return workers;
}

bool ManyFiles::Expand(const CommandContext& context) {
    // Whether the search shows progress depends on --quiet and on err being a terminal, so context
    // is passed through.
    return ExpandInputs(context.registry, arguments_, options_.recursive, files_, context.out, context.err,
                        ShowsProgress(context));
}

}  // namespace cli

}  // namespace tavrin
