#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>
#include <sstream>

namespace tavrin {

namespace cli {

namespace {

// The help is laid out for a terminal of this many columns.
constexpr size_t kHelpWidth = 88;

bool LooksLikeOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

// The name of opt as the usage line shows it: its short name where it has
// one ("-r"), else its long one ("--json").
std::string ShortestName(const CLI::Option& opt) {
    if (!opt.get_snames().empty()) return "-" + opt.get_snames().front();
    return "--" + opt.get_lnames().front();
}

bool TakesValue(const CLI::Option& opt) { return !opt.get_positional() && opt.get_expected_max() > 0; }

// The first argument, from the left, that no declaration takes: an option
// CLI11 left over, a FILE that starts with "-" (the program never took one
// for a file), or a word beyond the arguments the command takes.
std::optional<std::string> FirstStrayArgument(const CLI::App& app, const std::vector<std::string>& args) {
    const std::vector<std::string> leftOver = app.remaining();
    const auto isStray = [&](const std::string& arg) {
        if (std::find(leftOver.begin(), leftOver.end(), arg) != leftOver.end()) return true;
        if (!LooksLikeOption(arg)) return false;
        for (const CLI::Option* opt : app.get_options()) {
            const auto& given = opt->results();
            if (opt->get_positional() && std::find(given.begin(), given.end(), arg) != given.end()) return true;
        }
        return false;
    };
    const auto stray = std::find_if(args.begin(), args.end(), isStray);
    if (stray == args.end()) return std::nullopt;
    return *stray;
}

// The first problem CLI11 found, told as the program tells it, left to
// right as the arguments are read.
std::string Problem(const CLI::App& app, const std::string& command, const std::vector<std::string>& args,
                    bool valueMissing, const std::string& theirs) {
    if (const auto stray = FirstStrayArgument(app, args)) {
        // A command without arguments refuses any word it does not declare as one.
        const auto positionals = app.get_options([](const CLI::Option* opt) { return opt->get_positional(); });
        if (!positionals.empty() && LooksLikeOption(*stray)) return "unknown option " + *stray;
        return command + " takes no arguments";
    }
    if (valueMissing && !args.empty()) {
        const CLI::Option* last = app.get_option_no_throw(args.back());
        if (last != nullptr && TakesValue(*last)) return args.back() + " needs a value";
    }
    for (const CLI::Option* opt : app.get_options()) {
        if (opt->get_required() && opt->count() == 0)
            return command + " needs " + ShortestName(*opt) + " " + opt->get_type_name();
    }
    for (const CLI::Option* opt : app.get_options()) {
        if (opt->count() == 0) continue;
        for (const CLI::Option* other : opt->get_excludes())
            if (other->count() > 0)
                return ShortestName(*opt) + " and " + ShortestName(*other) + " cannot be used together";
    }
    return theirs;
}

// The words of text, split at blanks.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// words laid out after a line that already holds `used` columns, at most
// kHelpWidth wide; further lines start with indent spaces.
std::string Wrapped(const std::vector<std::string>& words, size_t used, size_t indent) {
    std::string text;
    size_t column = used;
    for (const std::string& word : words) {
        if (!text.empty() && column + 1 + word.size() > kHelpWidth) {
            text += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (!text.empty()) {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
    }
    return text;
}

bool Excludes(const CLI::Option& opt, const CLI::Option& other) {
    const auto excluded = opt.get_excludes();
    return std::any_of(excluded.begin(), excluded.end(), [&](const CLI::Option* o) { return o == &other; });
}

// An option with its value: "-j N".
std::string Bare(const CLI::Option& opt) {
    return TakesValue(opt) ? ShortestName(opt) + " " + opt.get_type_name() : ShortestName(opt);
}

// How the usage line shows opt: "[-j N]", "-o OUT.icl" (required), "FILE...".
std::string UsageWord(const CLI::Option& opt) {
    if (opt.get_positional()) {
        if (!opt.get_option_text().empty()) return opt.get_option_text();
        return opt.get_name(true) + (opt.get_expected_max() > 1 ? "..." : "");
    }
    return opt.get_required() ? Bare(opt) : "[" + Bare(opt) + "]";
}

// How the option list shows opt: "-r, --recursive", "--format FORMAT".
std::string Label(const CLI::Option& opt) {
    std::string label;
    for (const std::string& name : opt.get_snames()) label += (label.empty() ? "-" : ", -") + name;
    for (const std::string& name : opt.get_lnames()) label += (label.empty() ? "--" : ", --") + name;
    if (TakesValue(opt)) label += " " + opt.get_type_name();
    return label;
}

}  // namespace

void DeclareCommonOptions(CLI::App& app, bool& verbose) {
    app.allow_extras();
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_flag("--verbose", verbose,
                 "show the warnings of the picture libraries (Qt, libpng, ImageMagick) on standard error; "
                 "without it they are dropped");
    app.set_help_flag("-h,--help", "show this help");
}

void ParseCommandLine(CLI::App& app, const std::string& command, const std::vector<std::string>& args) {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 reads from the back
    std::string theirs;
    bool valueMissing = false;
    try {
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& e) {
        theirs = e.what();
        valueMissing = true;
    } catch (const CLI::ParseError& e) {
        theirs = e.what();
    }
    const std::string problem = Problem(app, command, args, valueMissing, theirs);
    if (!problem.empty()) throw UsageError(problem);
}

std::string HelpText(const CLI::App& app, const std::string& command, const CommandHelp& help) {
    std::vector<const CLI::Option*> options, positionals;
    for (const CLI::Option* opt : app.get_options()) {
        if (opt == app.get_help_ptr()) continue;
        (opt->get_positional() ? positionals : options).push_back(opt);
    }
    options.push_back(app.get_help_ptr());  // last, after the command's own

    const std::string start = "Usage: tavrin-cli " + command;
    std::vector<std::string> usage;
    // The options every command takes stay out of its usage line.
    const CLI::Option* verbose = app.get_option_no_throw("--verbose");
    for (size_t i = 0; i < options.size(); ++i) {
        const CLI::Option* opt = options[i];
        if (opt == app.get_help_ptr() || opt == verbose) continue;
        // An option that excludes the next one shares its brackets: "[--group ID | --add]".
        if (i + 1 < options.size() && Excludes(*opt, *options[i + 1])) {
            usage.push_back("[" + Bare(*opt) + " | " + Bare(*options[i + 1]) + "]");
            ++i;
        } else {
            usage.push_back(UsageWord(*opt));
        }
    }
    for (const CLI::Option* opt : positionals) usage.push_back(UsageWord(*opt));
    std::string text = start;
    if (!usage.empty()) text += " " + Wrapped(usage, start.size() + 1, start.size() + 1);
    text += "\n\n" + std::string(help.about);

    size_t width = 0;
    for (const CLI::Option* opt : options) width = std::max(width, Label(*opt).size());
    const size_t column = 2 + width + 2;
    for (const CLI::Option* opt : options) {
        std::string label = Label(*opt);
        label.resize(width, ' ');
        text += "  " + label + "  " + Wrapped(Words(opt->get_description()), column, column) + "\n";
    }
    return text + help.notes;
}

}  // namespace cli

}  // namespace tavrin
