#pragma once
// The command line of one command, read by CLI11: the options every
// command takes, wrong usage told in the program's own words, and the help
// made from the declarations.

#include "Command.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tavrin {

namespace cli {

// Sets app up as every command's is (an option given twice takes its last
// value; an unknown option is found here rather than by CLI11) and
// declares what every command takes: -h, --help and --verbose. Called
// after the command declared its own, which its help lists first.
void DeclareCommonOptions(CLI::App& app, bool& verbose);

// Reads args into app's options; throws UsageError with the first problem
// in the words the program has always used ("unknown option --x",
// "-j needs a value", "pack needs -o OUT.icl").
void ParseCommandLine(CLI::App& app, const std::string& command, const std::vector<std::string>& args);

// The help of a command: its usage line and option list made from app's
// declarations, with help's prose around them.
std::string HelpText(const CLI::App& app, const std::string& command, const CommandHelp& help);

}  // namespace cli

}  // namespace tavrin
