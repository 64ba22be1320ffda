// set-icon: one icon of any file an importer reads put into a Windows
// program as one of its icon groups.

#include "Command.h"
#include "PageSizesOption.h"

#include "formats/ProgramIcons.h"
#include "model/IconList.h"
#include "platform/ErrorAdapter.h"
#include "platform/Messages.h"

#include <CLI/CLI.hpp>

namespace tavrin {

namespace cli {

namespace {

// The options as given.
struct SetIconOptions {
    // --add; the command line refuses it together with --group.
    bool add = false;
    // Set in Run from the option's count, since group's text alone cannot tell an absent --group
    // from an empty one.
    bool groupGiven = false;
    // Raw texts as given; empty means not given, except for group, where groupGiven decides.
    std::string group, icon, signature, output;
    std::vector<std::string> files;  // PROGRAM ICONFILE
};

// What they ask for.
struct SetIconRequest {
    // Keeps its default value unless --add or --group sets it; Put passes it on as it is.
    IconGroupTarget target;
    // Counts from 1: Run takes icons[iconNumber - 1].
    int iconNumber = 1;
    // Stays Refuse unless --signature is strip.
    SignaturePolicy policy = SignaturePolicy::Refuse;
};

// --group ID: a number names the group's ID; anything else its name.
bool ParseGroup(const std::string& text, IconGroupTarget& target, std::string& problem) {
    if (text.empty()) {
        problem = "--group needs a number or a name";
        return false;
    }
    // Any character other than a digit makes the text a name, so "12a" or "-3" name a group; only
    // all-digit text is an ID.
    if (text.find_first_not_of("0123456789") != std::string::npos) {
        target = {IconGroupTarget::Kind::Name, 0, text};
        return true;
    }
    int id = 0;
    // All-digit text past the limit, such as "70000", is a problem and is not taken as a name.
    if (!ParseNumber(text, 65535, id)) {
        problem = "--group needs a number from 1 to 65535, or a name";
        return false;
    }
    // An ID target carries no name.
    target = {IconGroupTarget::Kind::Id, static_cast<uint16_t>(id), {}};
    return true;
}

// What the options ask for; --group with --add the command line has refused.
bool ParseRequest(const SetIconOptions& options, SetIconRequest& request, std::string& problem) {
    // The kind is set before --group is parsed; ParseGroup would overwrite it, which is why --add
    // excludes --group.
    if (options.add) request.target.kind = IconGroupTarget::Kind::Add;
    if (options.groupGiven && !ParseGroup(options.group, request.target, problem)) return false;
    // An empty --icon keeps the default of 1.
    if (!options.icon.empty() && !ParseNumber(options.icon, 65535, request.iconNumber)) {
        problem = "--icon needs a number from 1 up";
        return false;
    }
    // Unlike the checks above, a bad --signature only sets problem without returning; the final
    // test of problem turns it into false.
    if (options.signature == "strip")
        request.policy = SignaturePolicy::Strip;
    else if (!options.signature.empty() && options.signature != "refuse")
        problem = "--signature needs refuse or strip";
    return problem.empty();
}

// Puts icon into program, writing target; reports a failure on err, naming
// the file it concerns.
bool Put(const CommandContext& context, const std::string& program, const std::string& target, const Icon& icon,
         const SetIconRequest& request, PutIconResult& result) {
    // The program is named by default; a FileError that carries a context names the file it
    // concerns instead, such as OUT.
    std::string failedFile = program, failure;
    // The rethrow lets CaptureFailure take the error's text after failedFile has been updated.
    const bool put = CaptureFailure(failure, [&] {
        try {
            result = PutIconIntoProgramFile(program, target, icon, request.target, request.policy);
        } catch (const FileError& e) {
            if (!e.Context().empty()) failedFile = e.Context();  // the program, or OUT
            throw;
        }
    });
    if (!put) context.err << failedFile << ": " << failure << "\n";
    return put;
}

class SetIconCommand : public Command {
public:
    const char* Name() const override { return "set-icon"; }
    CommandHelp Help() const override {
        return {
            "Puts an icon of ICONFILE into PROGRAM, a Windows program or module (.exe, .dll, .cpl,\n"
            ".ocx, or an .icl library), as one of its icon groups. ICONFILE is any file an importer\n"
            "reads. Every other resource, the data appended to the program and its symbol table\n"
            "are kept. The result replaces PROGRAM, or goes to OUT; a failure writes nothing.\n",
            "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n"};
    }

    void Declare(CLI::App& app) override {
        // group_ is kept so that --add can exclude it and Run can ask whether --group was given.
        group_ = app.add_option("--group", options_.group,
                                "replace the group with that number, or with that name (default: the program's "
                                "first icon group, the one Windows shows)")
                     ->type_name("ID");
        // CLI11 rejects --add together with --group as bad usage before Run is reached.
        app.add_flag("--add", options_.add, "add the icon as a new group")->excludes(group_);
        app.add_option("--icon", options_.icon, "the Nth icon of ICONFILE (default 1)")->type_name("N");
        app.add_option("--signature", options_.signature,
                       "refuse: leave a signed program alone (the default); strip: remove the signature of a "
                       "signed program, which must then be signed again")
            ->type_name("refuse|strip");
        app.add_option("-o", options_.output, "write the result to OUT and leave PROGRAM as it is")->type_name("OUT");
        sizes_.Declare(app);
        // PROGRAM and ICONFILE land in one vector; Run requires exactly two entries.
        app.add_option("FILE", options_.files, "the program, then the file that holds the icon")
            ->option_text("PROGRAM ICONFILE");
    }

    int Run(const CommandContext& context) override {
        // This must come before ParseRequest, which reads groupGiven.
        options_.groupGiven = group_->count() > 0;
        // Option problems are reported before the number of files is checked.
        if (std::string problem; !ParseRequest(options_, request_, problem)) throw UsageError(problem);
        if (options_.files.size() != 2) throw UsageError("set-icon needs a program and an icon file");
        const std::string& program = options_.files[0];
        const std::string& iconFile = options_.files[1];
        // Without -o, the program itself is rewritten.
        const std::string target = options_.output.empty() ? program : options_.output;
        // true limits the sizes to what an icon directory can name, since a program holds its
        // icons in such directories.
        const std::vector<int> pageSizes = sizes_.Sizes(true, context.err);

        IconList icons;
        if (!Load(context.registry, iconFile, icons, context.err, pageSizes)) return kFileFailed;
        // For example, --icon 3 on a file of two icons fails here, naming ICONFILE, and nothing is
        // written.
        if (request_.iconNumber > icons.Count()) {
            context.err << iconFile << ": " << msg::NoSuchIconNumber(request_.iconNumber, icons.Count()) << "\n";
            return kFileFailed;
        }
        // Converts from counting at 1 to an index: --icon 1 is icons[0].
        const Icon& icon = icons[request_.iconNumber - 1];
        // A page the size rule refuses is the icon file's fault, not the program's.
        if (std::string refused; !CaptureFailure(refused, [&] { icon.RequireUsablePages(); })) {
            context.err << iconFile << ": " << refused << "\n";
            return kFileFailed;
        }
        PutIconResult result;
        // Put has already reported the failure on err, naming the file it concerns.
        if (!Put(context, program, target, icon, request_, result)) return kFileFailed;
        // Names the target written, the group's label, and whether the group was added and the
        // signature stripped.
        context.out << msg::IconPutInto(target, result.groupLabel, result.added, result.signatureStripped) << "\n";
        return kSuccess;
    }

private:
    SetIconOptions options_;
    SetIconRequest request_;
    PageSizesOption sizes_;
    // Set by Declare; Run reads its count, so Declare must run first.
    CLI::Option* group_ = nullptr;
};

}  // namespace

// Each call makes a new command with its own options and request.
std::unique_ptr<Command> MakeSetIconCommand() { return std::make_unique<SetIconCommand>(); }

}  // namespace cli

}  // namespace tavrin
