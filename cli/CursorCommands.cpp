// make-cursor and make-icon: one icon of a file written as a cursor file
// (.cur) or as an icon file (.ico).

#include "Command.h"

#include "model/CursorConversion.h"
#include "model/IcoFile.h"
#include "model/IconList.h"
#include "platform/SafeFile.h"

#include <CLI/CLI.hpp>

#include <optional>

namespace tavrin {

namespace cli {

namespace {

// "X,Y" as a hotspot; nothing when it is not two numbers of 0 to 65535.
std::optional<Hotspot> ParseHotspot(const std::string& text) {
    // The text is split at its first comma only, so in "4,2,1" the second part is "2,1", which
    // fails the digit test and gives nothing.
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    // Only plain digits, one to five of them, get through, so signs, spaces and an empty side are
    // refused, and std::stoul can neither throw nor overflow here; "65536" has five digits but is
    // then refused as above 0xFFFF.
    const auto number = [](const std::string& part) -> std::optional<uint16_t> {
        if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const unsigned long value = std::stoul(part);
        if (value > 0xFFFF) return std::nullopt;
        return static_cast<uint16_t>(value);
    };
    const auto x = number(text.substr(0, comma));
    const auto y = number(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return Hotspot{*x, *y};
}

// What both commands share: the input, the icon chosen in it, the output.
class ConversionCommand : public Command {
public:
    void Declare(CLI::App& app) override {
        app.add_option("--icon", position_, "which icon of FILE, from 1 (default 1)")->type_name("N");
        app.add_option("-o", output_, "the file to write")->type_name("OUT")->required();
        app.add_option("FILE", input_, "any file an importer reads");
    }

    // FILE is not a required option, so a missing file is reported here as a usage error naming
    // the command.
    int Run(const CommandContext& context) override {
        if (input_.empty()) throw UsageError(std::string(Name()) + " needs a file");
        IconList list;
        if (!Load(context.registry, input_, list, context.err)) return kFileFailed;
        // --icon counts from 1 and can only be checked once the file is loaded and its count
        // known: with 3 icons, --icon 4 gives "holds 3 icons; --icon 4 is not one of them".
        if (position_ < 1 || position_ > list.Count())
            throw UsageError(input_ + " holds " + std::to_string(list.Count()) +
                             (list.Count() == 1 ? " icon" : " icons") + "; --icon " + std::to_string(position_) +
                             " is not one of them");
        // Convert works on the icon in the list itself and may change it there; a bad option it
        // finds is only seen after the file loaded, so an unreadable FILE is reported first.
        const Bytes converted = Convert(list[position_ - 1]);
        try {
            // Only an Error from the write is turned into a file failure; the message is prefixed
            // with the output path.
            WriteFileAtomically(output_, converted);
        } catch (const Error& e) {
            context.err << output_ << ": " << e.what() << "\n";
            return kFileFailed;
        }
        return kSuccess;
    }

protected:
    // The file the icon becomes; throws UsageError for a wrong option.
    virtual Bytes Convert(Icon& icon) const = 0;

private:
    // The first icon when --icon is not given.
    int position_ = 1;
    std::string input_, output_;
};

class MakeCursorCommand : public ConversionCommand {
public:
    const char* Name() const override { return "make-cursor"; }
    CommandHelp Help() const override {
        return {
            "Writes one icon of FILE as a cursor file (.cur). Its hotspot, the pixel that points,\n"
            "is --hotspot on every page (scaled to each page's size), else the cursor's own, else\n"
            "the top-left pixel (0,0). An animated cursor gives its first frame.\n",
            "Exit codes: 0 success, 1 the file failed, 2 bad usage.\n"};
    }
    void Declare(CLI::App& app) override {
        app.add_option("--hotspot", hotspot_, "the hotspot in pixels of the largest page, kept within each page")
            ->type_name("X,Y");
        ConversionCommand::Declare(app);
    }

protected:
    Bytes Convert(Icon& icon) const override {
        std::optional<Hotspot> hotspot;
        // An empty text means no --hotspot, so hotspot stays empty and MakeCursor is given
        // nothing; the text is parsed only when present, and a bad one is a usage error.
        if (!hotspot_.empty() && !(hotspot = ParseHotspot(hotspot_)))
            throw UsageError("--hotspot needs X,Y, two numbers from 0 to 65535, e.g. 4,2");
        MakeCursor(icon, hotspot);
        return CurStream(icon);
    }

private:
    // Kept as text so that Convert both parses it and words the error.
    std::string hotspot_;
};

class MakeIconCommand : public ConversionCommand {
public:
    const char* Name() const override { return "make-icon"; }
    CommandHelp Help() const override {
        return {
            "Writes one icon of FILE as an icon file (.ico): a cursor loses its hotspots, an\n"
            "animated cursor gives its first frame.\n",
            "Exit codes: 0 success, 1 the file failed, 2 bad usage.\n"};
    }

protected:
    // The icon is made an icon in place before its bytes are taken.
    Bytes Convert(Icon& icon) const override {
        MakeIcon(icon);
        return IcoStream(icon);
    }
};

}  // namespace

std::unique_ptr<Command> MakeMakeCursorCommand() { return std::make_unique<MakeCursorCommand>(); }
std::unique_ptr<Command> MakeMakeIconCommand() { return std::make_unique<MakeIconCommand>(); }

}  // namespace cli

}  // namespace tavrin
