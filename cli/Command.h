#pragma once
// One command of tavrin-cli: the word that names it, its options declared
// once on a CLI::App of its own (its help is made from them), and its run.

#include "CliCommands.h"
#include "CommandSupport.h"

#include "platform/Error.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tavrin {

class FormatRegistry;

namespace cli {

// Wrong usage found while a command runs (a value out of range, a missing
// file): the message is the problem, printed with the usage.
class UsageError : public Error {
public:
    using Error::Error;
};

// The prose of a command's help around the options made from its
// declarations.
struct CommandHelp {
    const char* about = "";  // after the usage line
    const char* notes = "";  // after the options
};

class Command {
public:
    virtual ~Command() = default;

    // The word that names the command: "list".
    virtual const char* Name() const = 0;
    virtual CommandHelp Help() const = 0;
    // Declares the command's options and arguments on app, bound to members
    // of the command that Run reads.
    virtual void Declare(CLI::App& app) = 0;
    // Runs the command with what Declare's options were given; the exit
    // code. Throws UsageError for wrong usage.
    virtual int Run(const CommandContext& context) = 0;

    // What follows the help made from the declarations (export lists its
    // formats); registry makes the registry where one is needed.
    virtual void MoreHelp(const std::function<FormatRegistry&()>& registry, std::ostream& out) const {
        (void)registry;
        (void)out;
    }
    // Whether wrong usage prints the program's whole usage rather than the
    // command's own help, as list, pack and export always have.
    virtual bool UsageIsOverview() const { return false; }
};

// Every command of tavrin-cli, in the order of the overview.
std::vector<std::unique_ptr<Command>> AllCommands();

std::unique_ptr<Command> MakeListCommand();
std::unique_ptr<Command> MakeInfoCommand();
std::unique_ptr<Command> MakePackCommand();
std::unique_ptr<Command> MakeExportCommand();
std::unique_ptr<Command> MakeExtractCommand();
std::unique_ptr<Command> MakeDedupeCommand();
std::unique_ptr<Command> MakeSimilarCommand();
std::unique_ptr<Command> MakeDiffCommand();
std::unique_ptr<Command> MakeSetIconCommand();
std::unique_ptr<Command> MakeFormatsCommand();
std::unique_ptr<Command> MakeAppIconCommand();
std::unique_ptr<Command> MakeMakeCursorCommand();
std::unique_ptr<Command> MakeMakeIconCommand();
// Not yet in AllCommands: its cursor files are read by a bridge of its own
// until the cursor model reads them.
std::unique_ptr<Command> MakeCursorThemeCommand();

}  // namespace cli

}  // namespace tavrin
