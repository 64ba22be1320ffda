#pragma once
// The commands of tavrin-cli that live in their own files, each with its
// --help text.

#include "CliCommands.h"
#include "CommandSupport.h"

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
