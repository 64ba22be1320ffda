// dedupe: a library without its duplicate icons, and how many went.

#include "Command.h"

#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "platform/AsciiText.h"
#include "plugins/FormatRegistry.h"

#include <CLI/CLI.hpp>

namespace tavrin {

namespace cli {

namespace {

bool IsLibraryName(const std::string& file) {
    std::string ext = FileExtension(file);
    ext = LowerCaseAscii(ext);
    return ext == ".icl";
}

class DedupeCommand : public Command {
public:
    const char* Name() const override { return "dedupe"; }
    CommandHelp Help() const override {
        return {
            "Removes every icon that is the same as an earlier one (the first of each group stays\n"
            "in its place) and reports how many went. The result replaces LIB.icl, or goes to\n"
            "OUT.icl; with -o, LIB may be any file an importer reads.\n",
            "Exit codes: 0 success, 1 the file failed, 2 bad usage.\n"};
    }

    void Declare(CLI::App& app) override {
        app.add_option("-o", output_, "write the result to OUT.icl and leave LIB as it is")->type_name("OUT.icl");
        app.add_option("LIB", files_, "the library")->option_text("LIB.icl");
    }

    int Run(const CommandContext& context) override {
        if (files_.size() != 1) throw UsageError("dedupe needs exactly one library");
        const std::string& input = files_.front();
        // Writing a library over a module or icon file would destroy it.
        if (output_.empty() && !IsLibraryName(input))
            throw UsageError("dedupe rewrites only .icl files in place; use -o OUT.icl");

        IconList list;
        if (!Load(context.registry, input, list, context.err)) return kFileFailed;
        const int removed = list.EliminateDuplicates();
        // An unchanged library is left as it is.
        if (removed > 0 || !output_.empty()) {
            const std::string target = output_.empty() ? input : output_;
            try {
                IconLibraryFile().SaveToFile(target, list);
            } catch (const Error& e) {
                context.err << target << ": " << e.what() << "\n";
                return kFileFailed;
            }
        }
        context.out << removed << (removed == 1 ? " duplicate icon" : " duplicate icons") << " removed, "
                    << list.Count() << (list.Count() == 1 ? " icon" : " icons") << " left\n";
        return kSuccess;
    }

private:
    std::string output_;
    std::vector<std::string> files_;
};

}  // namespace

std::unique_ptr<Command> MakeDedupeCommand() { return std::make_unique<DedupeCommand>(); }

}  // namespace cli

}  // namespace tavrin
