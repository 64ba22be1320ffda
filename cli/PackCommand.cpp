// pack: the icons of all files in one icon library, each given a page of
// one size where asked.

#include "Command.h"
#include "ManyFiles.h"
#include "PageSizesOption.h"

#include "DisplayText.h"
#include "formats/IconLibraryFile.h"
#include "imaging/BitmapPages.h"
#include "model/IconList.h"
#include "platform/Messages.h"

#include <CLI/CLI.hpp>

#include <optional>

namespace tavrin {

namespace cli {

namespace {

// An icon that could not be given its sized page: its position in the list
// (from 0), its name and why.
struct SizingFailure {
    int position = 0;
    std::string name;
    std::string error;
};

// Gives every icon from first on a page of exactly width x height,
// converted from its nearest page where it has none; stops at the first
// icon that fails.
std::optional<SizingFailure> AddSizedPages(IconList& list, int first, int width, int height) {
    for (int i = first; i < list.Count(); ++i) {
        Icon& icon = list[i];
        if (icon.HasSize(static_cast<uint16_t>(width), height)) continue;
        const auto failure = [&](const std::string& why) {
            return SizingFailure{i, DisplayText(icon.Name()).toStdString(), why};
        };
        try {
            // The page made passes the page test: only a full icon refuses it.
            if (!icon.AddImage(PageOfSize(icon, width, height))) return failure(msg::IconIsFull(Icon::kMaxPages));
        } catch (const Error& e) {
            return failure(e.what());
        }
    }
    return std::nullopt;
}

// One input of pack, read by a worker and, with --size, given its sized
// pages (there, or here for a file read here).
struct PackedFile {
    LoadedFile file;
    std::optional<SizingFailure> sizing;

    void Write(MessageWriter& message) const {
        file.Write(message);
        message.Flag(sizing.has_value());
        if (!sizing) return;
        message.Number(static_cast<uint64_t>(sizing->position));
        message.Text(sizing->name);
        message.Text(sizing->error);
    }
    static PackedFile Read(MessageReader& message) {
        PackedFile packed{LoadedFile::Read(message), std::nullopt};
        if (!message.Flag()) return packed;
        packed.sizing.emplace();
        packed.sizing->position = static_cast<int>(message.Number());
        packed.sizing->name = message.Text();
        packed.sizing->error = message.Text();
        return packed;
    }
};

class PackCommand : public Command {
public:
    const char* Name() const override { return "pack"; }
    CommandHelp Help() const override {
        return {
            "Puts the icons of all FILEs (icons, cursors, libraries, modules, images) into one icon\n"
            "library. --size adds to each icon a page of that size, converted from its nearest page\n"
            "where it has none; --sizes gives each icon exactly one page of each size (sizes above\n"
            "256, which an icon library cannot name, are left out with a warning). When any file\n"
            "fails nothing is written (with --skip-bad, the icons of the others are). The folder\n"
            "of OUT.icl is made when missing.\n",
            "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n"};
    }
    bool UsageIsOverview() const override { return true; }

    void Declare(CLI::App& app) override {
        app.add_option("-o", output_, "the icon library to write")->type_name("OUT.icl")->required();
        app.add_option("--size", size_, "add to each icon a page of that size where it has none")->type_name("WxH");
        files_.Declare(app, "the icons keep the order of the FILEs");
        sizes_.Declare(app);
    }

    int Run(const CommandContext& context) override {
        std::ostream& err = context.err;
        files_.RequireFiles("pack needs at least one file");
        int width = 0, height = 0;
        if (!size_.empty() && !ParseSize(size_, width, height)) throw UsageError("--size needs WxH, e.g. 48x48");
        pageSizes_ = sizes_.Sizes(true, err);
        if (!size_.empty() && !pageSizes_.empty()) throw UsageError(kSizeWithSizes);
        const int workers = files_.Workers();
        if (!FitsOutput(output_, false))
            throw UsageError("-o " + output_ + " must be a file: pack writes one icon library");
        if (!files_.Expand(context) && !files_.Options().skipBad) return kFileFailed;  // nothing is written

        IconList list;
        std::optional<SizingFailure> firstSizing;
        if (!ReadAll(context, workers, width, height, list, firstSizing)) return kFileFailed;  // nothing is written
        if (firstSizing) {
            err << "icon " << firstSizing->position + 1 << " (" << firstSizing->name << "): " << firstSizing->error
                << "\n";
            return kFileFailed;
        }
        if (!MakeFolderOf(output_, err)) return kFileFailed;
        try {
            IconLibraryFile().SaveToFile(output_, list);
        } catch (const Error& e) {
            err << output_ << ": " << e.what() << "\n";
            return kFileFailed;
        }
        return kSuccess;
    }

private:
    // Reads every file into list, in the order of the files, each icon
    // given its sized page with --size; false when a file failed and
    // nothing is to be written.
    bool ReadAll(const CommandContext& context, int workers, int width, int height, IconList& list,
                 std::optional<SizingFailure>& firstSizing) const {
        // The workers convert each file's icons as they read it. As with one
        // worker, a file that fails to read is reported in place of any icon
        // that failed to convert, and only the first such icon of the library.
        bool loaded = true;
        ProgressBar bar = files_.Bar(context, true);
        files_.Run<PackedFile>(
            workers,
            [&](const Input& input) {
                PackedFile packed{LoadFileToJoin(context.registry, input, pageSizes_), std::nullopt};
                if (packed.file.icons && width > 0) packed.sizing = AddSizedPages(*packed.file.icons, 0, width, height);
                return packed;
            },
            [&](const Input& input, PackedFile& packed) {
                const int first = list.Count();
                std::string failure;
                if (!Join(context.registry, input, packed.file, list, failure, pageSizes_)) {
                    bar.Messages() << failure;
                    bar.Step();
                    if (files_.Options().skipBad) return true;
                    loaded = false;
                    return false;  // nothing is written
                }
                if (packed.sizing && !firstSizing) {
                    firstSizing = packed.sizing;
                    firstSizing->position += first;
                } else if (packed.file.readHere && width > 0 && !firstSizing) {
                    firstSizing = AddSizedPages(list, first, width, height);
                }
                bar.IconsWritten(list.Count() - first);
                bar.Step();
                return true;
            });
        return loaded;
    }

    std::string output_, size_;
    PageSizesOption sizes_;
    std::vector<int> pageSizes_;
    ManyFiles files_;
};

}  // namespace

std::unique_ptr<Command> MakePackCommand() { return std::make_unique<PackCommand>(); }

}  // namespace cli

}  // namespace tavrin
