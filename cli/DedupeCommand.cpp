// dedupe: a library without its duplicate icons, and how many went.

#include "Commands.h"

#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "platform/AsciiText.h"
#include "plugins/FormatRegistry.h"

#include <algorithm>
#include <cctype>

namespace tavrin {

namespace cli {

const char* const kDedupeUsage =
    "Usage: tavrin-cli dedupe [-o OUT.icl] LIB.icl\n"
    "\n"
    "Removes every icon that is the same as an earlier one (the first of each group stays\n"
    "in its place) and reports how many went. The result replaces LIB.icl, or goes to\n"
    "OUT.icl; with -o, LIB may be any file an importer reads.\n"
    "Exit codes: 0 success, 1 the file failed, 2 bad usage.\n";

namespace {

bool IsLibraryName(const std::string& file) {
    std::string ext = FileExtension(file);
    ext = LowerCaseAscii(ext);
    return ext == ".icl";
}

}  // namespace

int Dedupe(const CommandContext& context, const std::vector<std::string>& args) {
    std::string output, problem;
    std::vector<std::string> files;
    if (!ParseOptions(args, {{"-o", &output}}, files, problem)) return BadUsage(context.err, problem, kDedupeUsage);
    if (files.size() != 1) return BadUsage(context.err, "dedupe needs exactly one library", kDedupeUsage);
    const std::string& input = files.front();
    // Writing a library over a module or icon file would destroy it.
    if (output.empty() && !IsLibraryName(input))
        return BadUsage(context.err, "dedupe rewrites only .icl files in place; use -o OUT.icl", kDedupeUsage);

    IconList list;
    if (!Load(context.registry, input, list, context.err)) return kFileFailed;
    int removed = 0;
    list.EliminateDuplicates(removed);
    // An unchanged library is left as it is.
    if (removed > 0 || !output.empty()) {
        const std::string target = output.empty() ? input : output;
        IconLibraryFile writer;
        if (!writer.SaveToFile(target, list)) {
            context.err << target << ": " << writer.LastError << "\n";
            return kFileFailed;
        }
    }
    context.out << removed << (removed == 1 ? " duplicate icon" : " duplicate icons") << " removed, "
                << list.Count() << (list.Count() == 1 ? " icon" : " icons") << " left\n";
    return kSuccess;
}

}  // namespace cli

}  // namespace tavrin
