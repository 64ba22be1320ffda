#pragma once
// The shape list and info share: every FILE (folders searched with -r)
// read by the workers into one report, printed in the order of the FILEs
// as text or, with --json, as one JSON array at the end.

#include "CommandSupport.h"
#include "InputFiles.h"

#include <functional>
#include <string>
#include <vector>

namespace tavrin {

namespace cli {

struct ReportCommand {
    const char* usage = nullptr;      // printed after a usage problem
    const char* needsFile = nullptr;  // the problem when no FILE is given
    // One file's report, made in a worker; no entry for a file found by -r
    // that holds no icons.
    std::function<FileReport(FormatRegistry& registry, const Input& input, bool json)> report;
};

int RunReportCommand(const CommandContext& context, const std::vector<std::string>& args,
                     const ReportCommand& command);

}  // namespace cli

}  // namespace tavrin
