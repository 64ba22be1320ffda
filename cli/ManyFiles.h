#pragma once
// What list, info, extract, pack and export share: their FILE arguments
// and the options about them (-r, --skip-bad, --quiet, -j), declared once,
// and the run over them: the FILEs expanded (folders searched with -r),
// each read by the workers and handed on in the order of the FILEs, with a
// progress line on a terminal.

#include "CommandSupport.h"
#include "FileWorkers.h"
#include "InputFiles.h"
#include "ProgressBar.h"

#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tavrin {

namespace cli {

class ManyFiles {
public:
    // Declares the options and FILE...; sameAsOne says what -j keeps as it
    // is with one worker ("the listing is the same, in the order of the FILEs").
    void Declare(CLI::App& app, const std::string& sameAsOne);

    // Throws UsageError(problem) when no FILE was given.
    void RequireFiles(const std::string& problem) const;
    // The value of -j (DefaultWorkers() without it); throws UsageError when
    // it is no number from 1 to kMaxWorkers.
    int Workers() const;

    const InputOptions& Options() const { return options_; }
    const std::vector<std::string>& Arguments() const { return arguments_; }
    bool ShowsProgress(const CommandContext& context) const { return context.errIsTerminal && !options_.quiet; }
    // The exit code for a FILE that could not be read: 1, or 0 with --skip-bad.
    int Failure() const { return InputFailure(options_); }

    // Expands the FILEs into Files(); false, with a line on err, when a
    // folder could not be listed.
    bool Expand(const CommandContext& context);
    const std::vector<Input>& Files() const { return files_; }

    // The progress line of a run over Files(); countsIcons: the run writes
    // icons, and says how many.
    ProgressBar Bar(const CommandContext& context, bool countsIcons) const {
        return ProgressBar(context.out, context.err, static_cast<int>(files_.size()), ShowsProgress(context),
                           countsIcons);
    }

    // work makes the result of one file in a worker; deliver takes them here
    // in the order of Files() and returns false to stop the run.
    template <typename Result>
    void Run(int workers, const std::function<Result(const Input&)>& work,
             const std::function<bool(const Input&, Result&)>& deliver) const {
        FileWorkers<Result>(workers).Run(
            files_.size(), [&](size_t i) { return work(files_[i]); },
            [&](size_t i, Result& result) { return deliver(files_[i], result); });
    }

private:
    InputOptions options_;
    std::string jobs_ = DefaultWorkers();
    std::vector<std::string> arguments_;
    std::vector<Input> files_;
};

}  // namespace cli

}  // namespace tavrin
