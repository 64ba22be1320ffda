#pragma once
// The commands of tavrin-cli that live in their own files, each with its
// --help text.

#include "CliCommands.h"
#include "CommandSupport.h"

// The options every command that reads many files takes, for its help.
#define TAVRIN_INPUT_OPTIONS_HELP                                                                \
    "  -r, --recursive  search each FOLDER among the FILEs as the program's folder search\n"    \
    "                   does (icon files, libraries and modules, in the order of their paths)\n" \
    "  --skip-bad       a file that cannot be read is reported but does not fail the run\n"      \
    "  --quiet          no progress line on the terminal\n"

namespace tavrin {

namespace cli {

extern const char* const kExtractUsage;
extern const char* const kDedupeUsage;
extern const char* const kInfoUsage;
extern const char* const kSetIconUsage;

int Extract(const CommandContext& context, const std::vector<std::string>& args);
int Dedupe(const CommandContext& context, const std::vector<std::string>& args);
int Info(const CommandContext& context, const std::vector<std::string>& args);
int SetIcon(const CommandContext& context, const std::vector<std::string>& args);

}  // namespace cli

}  // namespace tavrin
