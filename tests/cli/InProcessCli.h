#pragma once
// tavrin-cli run in the test's own process: its exit code and what it wrote.
// Faults set up on this thread (file modes enforced on root) hold for it and
// the workers it forks.

#include "cli/CliCommands.h"

#include <sstream>
#include <string>
#include <vector>

namespace tavrin {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline Outcome InProcess(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome run;
    run.exitCode = cli::Run(args, out, err, "test");
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace tavrin
