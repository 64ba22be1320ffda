/*
 * Run checks -j and the FILEs, expands them, then lets the workers build each file's report
 * through the subclass's Report. Deliveries print the reports in FILE order. The result starts at
 * the failure code when expansion failed; std::max keeps the larger code as later files fail.
 */
#include "ReportCommand.h"

#include <CLI/CLI.hpp>

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace tavrin {

namespace cli {

void ReportCommand::Declare(CLI::App& app) {
    app.add_flag("--json", json_, JsonHelp());
    files_.Declare(app, SameAsOne());
}

int ReportCommand::Run(const CommandContext& context) {
    // Workers comes before RequireFiles, so a bad -j is reported even when no FILE is given.
    const int workers = files_.Workers();
    files_.RequireFiles(NeedsFile());

    // A folder that could not be listed does not stop the run over the files found; it sets 1, or
    // 0 with --skip-bad.
    int result = files_.Expand(context) ? kSuccess : files_.Failure();
    QJsonArray all;
    ProgressBar bar = files_.Bar(context, false);
    files_.Run<FileReport>(
        workers, [&](const Input& input) { return Report(context.registry, input, json_); },
        [&](const Input&, FileReport& report) {
            // Only a file that failed leaves messages.
            if (!report.messages.empty()) bar.Messages() << report.messages;
            if (!report.done) {
                result = std::max(result, files_.Failure());
            } else if (!report.entry.empty()) {  // empty: found by -r, and no icons
                // JSON entries are collected and printed as one array after the last file; text
                // goes out as each file arrives, with the bar erased first.
                if (json_)
                    all.append(JsonEntry(report.entry));
                else
                    bar.Output() << report.entry;
            }
            bar.Step();
            // Every delivery returns true, so a failed file never stops the run and every file is
            // reported.
            return true;
        });
    if (json_) context.out << QJsonDocument(all).toJson(QJsonDocument::Indented).toStdString();
    return result;
}

}  // namespace cli

}  // namespace tavrin
