#pragma once
// The commands of tavrin-cli, apart from main so that tests can run them.

#include <ostream>
#include <string>
#include <vector>

namespace tavrin {

namespace cli {

constexpr int kSuccess = 0;
constexpr int kFileFailed = 1;
constexpr int kBadUsage = 2;

// Runs the command line (without the program name); returns the exit code.
// programFolder is the folder of the tavrin-cli program; plug-in libraries
// are loaded by the rule of ProgramFolders (none when it is empty).
// errIsTerminal: err is a terminal, so long runs show a progress bar there.
// Installs the process's handler of the libraries' warnings (--verbose).
int Run(std::vector<std::string> args, std::ostream& out, std::ostream& err, const std::string& version,
        const std::string& programFolder = "", bool errIsTerminal = false);

}  // namespace cli

}  // namespace tavrin
