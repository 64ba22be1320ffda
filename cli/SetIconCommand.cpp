// set-icon: one icon of any file an importer reads put into a Windows
// program as one of its icon groups.

#include "Commands.h"

#include "formats/ProgramIcons.h"
#include "model/IconList.h"
#include "platform/ErrorAdapter.h"
#include "platform/Messages.h"

#include <algorithm>
#include <iterator>

namespace tavrin {

namespace cli {

const char* const kSetIconUsage =
    "Usage: tavrin-cli set-icon [--group ID | --add] [--icon N] [--signature refuse|strip]\n"
    "                           [-o OUT] PROGRAM ICONFILE\n"
    "\n"
    "Puts an icon of ICONFILE into PROGRAM, a Windows program or module (.exe, .dll, .cpl,\n"
    ".ocx, or an .icl library), as one of its icon groups. ICONFILE is any file an importer\n"
    "reads. Every other resource, the data appended to the program and its symbol table\n"
    "are kept. The result replaces PROGRAM, or goes to OUT; a failure writes nothing.\n"
    "  --group ID          replace the group with that number, or with that name (default:\n"
    "                      the program's first icon group, the one Windows shows)\n"
    "  --add               add the icon as a new group\n"
    "  --icon N            the Nth icon of ICONFILE (default 1)\n"
    "  --signature refuse  leave a signed program alone (the default)\n"
    "  --signature strip   remove the signature of a signed program; it must then be\n"
    "                      signed again\n"
    "  -o OUT              write the result to OUT and leave PROGRAM as it is\n"
    "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n";

namespace {

// The options as given.
struct SetIconOptions {
    bool add = false;
    bool groupGiven = false;
    std::string group, icon, signature, output;
};

// What they ask for.
struct SetIconRequest {
    IconGroupTarget target;
    int iconNumber = 1;
    SignaturePolicy policy = SignaturePolicy::Refuse;
};

// --group ID: a number names the group's ID; anything else its name.
bool ParseGroup(const std::string& text, IconGroupTarget& target, std::string& problem) {
    if (text.empty()) {
        problem = "--group needs a number or a name";
        return false;
    }
    if (text.find_first_not_of("0123456789") != std::string::npos) {
        target = {IconGroupTarget::Kind::Name, 0, text};
        return true;
    }
    int id = 0;
    if (!ParseNumber(text, 65535, id)) {
        problem = "--group needs a number from 1 to 65535, or a name";
        return false;
    }
    target = {IconGroupTarget::Kind::Id, static_cast<uint16_t>(id), {}};
    return true;
}

bool ParseRequest(const SetIconOptions& options, SetIconRequest& request, std::string& problem) {
    if (options.add && options.groupGiven) {
        problem = "--group and --add cannot be used together";
        return false;
    }
    if (options.add) request.target.kind = IconGroupTarget::Kind::Add;
    if (options.groupGiven && !ParseGroup(options.group, request.target, problem)) return false;
    if (!options.icon.empty() && !ParseNumber(options.icon, 65535, request.iconNumber)) {
        problem = "--icon needs a number from 1 up";
        return false;
    }
    if (options.signature == "strip") request.policy = SignaturePolicy::Strip;
    else if (!options.signature.empty() && options.signature != "refuse") problem = "--signature needs refuse or strip";
    return problem.empty();
}

// Splits args into the options and the files; false with the problem for bad usage.
bool ParseSetIconArgs(const std::vector<std::string>& args, SetIconOptions& options, std::vector<std::string>& files,
                      std::string& problem) {
    // --add takes no value: it is taken out before the options with values.
    std::vector<std::string> rest;
    std::copy_if(args.begin(), args.end(), std::back_inserter(rest), [](const std::string& a) { return a != "--add"; });
    options.add = rest.size() != args.size();
    options.groupGiven = std::find(rest.begin(), rest.end(), "--group") != rest.end();
    return ParseOptions(rest,
                        {{"--group", &options.group},
                         {"--icon", &options.icon},
                         {"--signature", &options.signature},
                         {"-o", &options.output}},
                        files, problem);
}

// Puts icon into program, writing target; reports a failure on err, naming
// the file it concerns.
bool Put(const CommandContext& context, const std::string& program, const std::string& target, const Icon& icon,
         const SetIconRequest& request, PutIconResult& result) {
    std::string failedFile = program, failure;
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

}  // namespace

int SetIcon(const CommandContext& context, const std::vector<std::string>& args) {
    SetIconOptions options;
    SetIconRequest request;
    std::vector<std::string> files;
    std::string problem;
    if (!ParseSetIconArgs(args, options, files, problem) || !ParseRequest(options, request, problem))
        return BadUsage(context.err, problem, kSetIconUsage);
    if (files.size() != 2) return BadUsage(context.err, "set-icon needs a program and an icon file", kSetIconUsage);
    const std::string& program = files[0];
    const std::string& iconFile = files[1];
    const std::string target = options.output.empty() ? program : options.output;

    IconList icons;
    if (!Load(context.registry, iconFile, icons, context.err)) return kFileFailed;
    if (request.iconNumber > icons.Count()) {
        context.err << iconFile << ": " << msg::NoSuchIconNumber(request.iconNumber, icons.Count()) << "\n";
        return kFileFailed;
    }
    const Icon& icon = icons[request.iconNumber - 1];
    // A page the size rule refuses is the icon file's fault, not the program's.
    if (std::string refused; !CaptureFailure(refused, [&] { icon.RequireUsablePages(); })) {
        context.err << iconFile << ": " << refused << "\n";
        return kFileFailed;
    }
    PutIconResult result;
    if (!Put(context, program, target, icon, request, result)) return kFileFailed;
    context.out << msg::IconPutInto(target, result.groupLabel, result.added, result.signatureStripped) << "\n";
    return kSuccess;
}

}  // namespace cli

}  // namespace tavrin
