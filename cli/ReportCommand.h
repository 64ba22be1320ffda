#pragma once
// The shape list and info share: every FILE (folders searched with -r)
// read by the workers into one report, printed in the order of the FILEs
// as text or, with --json, as one JSON array at the end.

#include "Command.h"
#include "CommandSupport.h"
#include "InputFiles.h"
#include "ManyFiles.h"

#include <string>

namespace tavrin {

namespace cli {

class ReportCommand : public Command {
public:
    void Declare(CLI::App& app) override;
    int Run(const CommandContext& context) override;

protected:
    // What --json says and what -j keeps as with one worker, for the help.
    virtual const char* JsonHelp() const = 0;
    virtual const char* SameAsOne() const = 0;
    // The problem when no FILE is given.
    virtual const char* NeedsFile() const = 0;
    // One file's report, made in a worker; no entry for a file found by -r
    // that holds no icons.
    virtual FileReport Report(FormatRegistry& registry, const Input& input, bool json) const = 0;

private:
    bool json_ = false;
    ManyFiles files_;
};

}  // namespace cli

}  // namespace tavrin
