// formats: the formats export and extract write, one a line, for scripts
// and shell completion.

#include "Command.h"
#include "ExportFormats.h"

#include "platform/AsciiText.h"
#include "plugins/Exporter.h"

#include <CLI/CLI.hpp>

namespace tavrin {

namespace cli {

namespace {

class FormatsCommand : public Command {
public:
    const char* Name() const override { return "formats"; }
    CommandHelp Help() const override {
        return {
            "Lists the formats export and extract write, one a line: the extension of every\n"
            "exporter, the plug-ins' included, as --format takes it.\n",
            "Exit codes: 0 success, 2 bad usage.\n"};
    }

    // It takes no arguments: any word given is wrong usage.
    void Declare(CLI::App&) override {}

    // The extension of every exporter, each once, in the registry's order:
    // what --format takes (shell completion reads it).
    int Run(const CommandContext& context) override {
        for (Exporter* exporter : DistinctExporters(context.registry))
            context.out << LowerCaseAscii(exporter->GetExtension()) << "\n";
        return kSuccess;
    }
};

}  // namespace

std::unique_ptr<Command> MakeFormatsCommand() { return std::make_unique<FormatsCommand>(); }

}  // namespace cli

}  // namespace tavrin
