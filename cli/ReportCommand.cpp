#include "ReportCommand.h"

#include "CliCommands.h"
#include "FileWorkers.h"
#include "ProgressBar.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace tavrin {

namespace cli {

int RunReportCommand(const CommandContext& context, const std::vector<std::string>& args,
                     const ReportCommand& command) {
    bool json = false;
    InputOptions inputs;
    std::string jobs = DefaultWorkers(), problem;
    std::vector<std::string> arguments;
    std::vector<Input> files;
    auto flags = InputFlags(inputs);
    flags.emplace_back("--json", &json);
    if (!ParseOptions(args, {{"-j", &jobs}}, arguments, problem, flags))
        return BadUsage(context.err, problem, command.usage);
    int workers = 1;
    if (!ParseWorkers(jobs, workers)) return BadUsage(context.err, WorkersProblem(), command.usage);
    if (arguments.empty()) return BadUsage(context.err, command.needsFile, command.usage);

    const bool showProgress = context.errIsTerminal && !inputs.quiet;
    int result = ExpandInputs(context.registry, arguments, inputs.recursive, files, context.out, context.err,
                              showProgress)
                     ? kSuccess
                     : InputFailure(inputs);
    QJsonArray all;
    ProgressBar bar(context.out, context.err, static_cast<int>(files.size()), showProgress);
    FileWorkers<FileReport>(workers).Run(
        files.size(), [&](size_t i) { return command.report(context.registry, files[i], json); },
        [&](size_t, FileReport& report) {
            // Only a file that failed leaves messages.
            if (!report.messages.empty()) bar.Messages() << report.messages;
            if (!report.done) {
                result = std::max(result, InputFailure(inputs));
            } else if (!report.entry.empty()) {  // empty: found by -r, and no icons
                if (json) all.append(JsonEntry(report.entry));
                else bar.Output() << report.entry;
            }
            bar.Step();
            return true;
        });
    if (json) context.out << QJsonDocument(all).toJson(QJsonDocument::Indented).toStdString();
    return result;
}

}  // namespace cli

}  // namespace tavrin
