// cursor-theme: a Windows cursor scheme (its folder, or its .inf file)
// written as a Linux cursor theme in a folder, every role under its Linux
// name and aliases.
//
// A first version, not yet in AllCommands: each cursor file is read by the
// small bridge below (CursorFileToXcursor): a static .cur through the ICO
// directory walk and the page decoder, with the hotspots of its directory,
// and an Xcursor file as it is. Animated .ani files and modules' cursor
// groups wait for the cursor model, which will replace the bridge.

#include "Command.h"

#include "formats/CursorScheme.h"
#include "formats/CursorThemeWriter.h"
#include "formats/XcursorFile.h"
#include "platform/ByteReader.h"
#include "platform/IcoDirectory.h"
#include "platform/IconImageDecoder.h"
#include "platform/Messages.h"
#include "platform/PageHeader.h"
#include "platform/SafeFile.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <map>

namespace tavrin {

namespace cli {

namespace {

// The pages of an icon or cursor file as Xcursor images, one per size (the
// deepest page of each), hotspots from a cursor's directory entries.
XcursorData CursorFileToXcursor(const Bytes& bytes) {
    if (IsXcursor(bytes)) return ReadXcursor(bytes);
    if (!IsIcoHeader(bytes)) throw Error(msg::kNotIconFile);
    const ByteReader r(bytes);
    const bool cursor = r.U16(2) == 2;
    std::map<uint32_t, std::pair<uint16_t, XcursorImage>> deepest;  // size -> bit count, image
    uint64_t entry = kIcoHeaderSize;
    ForEachIcoImage(bytes, [&](std::span<const uint8_t> page) {
        const uint32_t xhot = cursor ? r.U16(entry + 4) : 0;
        const uint32_t yhot = cursor ? r.U16(entry + 6) : 0;
        entry += kIcoEntrySize;
        const QImage picture = ReadIconImage(page);
        const auto header = ReadPageHeader(page);
        const uint16_t bits = header ? header->biBitCount : 0;
        const auto width = static_cast<uint32_t>(picture.width());
        const auto height = static_cast<uint32_t>(picture.height());
        XcursorImage image{std::max(width, height), width, height, std::min(xhot, width),
                           std::min(yhot, height),  0,     {}};
        image.argb.reserve(size_t(width) * height);
        for (int y = 0; y < picture.height(); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
            image.argb.insert(image.argb.end(), row, row + width);
        }
        const auto [at, fresh] = deepest.try_emplace(image.nominalSize, bits, image);
        if (!fresh && bits > at->second.first) at->second = {bits, std::move(image)};
    });
    XcursorData data;
    for (auto& [size, kept] : deepest) data.images.push_back(std::move(kept.second));
    return data;
}

class CursorThemeCommand : public Command {
public:
    const char* Name() const override { return "cursor-theme"; }
    CommandHelp Help() const override {
        return {
            "Writes a Windows cursor scheme (a folder with its .inf file, or the .inf file)\n"
            "as a Linux cursor theme in DIR: DIR/index.theme and DIR/cursors, each cursor\n"
            "under the name desktops ask for and its usual aliases as links. An existing\n"
            "DIR is updated. Roles the scheme leaves out or whose file is missing are\n"
            "listed; desktops take them from the theme given with --inherits.\n",
            "Exit codes: 0 success, 1 a file could not be read or written, 2 bad usage.\n"};
    }

    void Declare(CLI::App& app) override {
        app.add_option("--name", name_, "the theme's name (default: the scheme's name)")->type_name("NAME");
        app.add_option("--inherits", inherits_, "the theme desktops fall back on for missing cursors")
            ->type_name("THEME");
        app.add_option("-o", dir_, "the theme's folder")->type_name("DIR");
        app.add_option("SOURCE", source_, "the scheme's folder or .inf file");
    }

    int Run(const CommandContext& context) override {
        if (dir_.empty()) throw UsageError("cursor-theme needs -o DIR");
        if (source_.empty()) throw UsageError("cursor-theme needs a scheme folder or .inf file");
        CursorSchemeFiles scheme;
        std::map<CursorRole, XcursorData> cursors;
        bool failed = false;
        try {
            scheme = ReadCursorScheme(source_);
        } catch (const Error& e) {
            context.err << msg::FailedFile(e.Context().empty() ? source_ : e.Context(), e.what()) << "\n";
            return kFileFailed;
        }
        for (const auto& [role, file] : scheme.missing) {
            context.err << msg::CursorFileMissing(CursorRoleName(role), file) << "\n";
        }
        for (const auto& [role, path] : scheme.paths) {
            try {
                cursors.emplace(role, CursorFileToXcursor(ReadWholeFile(path)));
            } catch (const Error& e) {
                context.err << msg::FailedFile(path, e.what()) << "\n";
                failed = true;
            }
        }
        const std::string name = !name_.empty()         ? name_
                                 : !scheme.name.empty() ? scheme.name
                                                        : std::filesystem::path(dir_).filename().string();
        try {
            const CursorThemeReport report = WriteCursorTheme(dir_, name, cursors, inherits_);
            context.out << dir_ << ": " << report.written.size() << " cursors written";
            if (!report.missing.empty()) {
                context.out << "; missing:";
                for (const CursorRole role : report.missing) context.out << " " << CursorRoleName(role);
            }
            context.out << "\n";
        } catch (const Error& e) {
            context.err << msg::FailedFile(e.Context().empty() ? dir_ : e.Context(), e.what()) << "\n";
            return kFileFailed;
        }
        return failed ? kFileFailed : kSuccess;
    }

private:
    std::string name_;
    std::string inherits_;
    std::string dir_;
    std::string source_;
};

}  // namespace

std::unique_ptr<Command> MakeCursorThemeCommand() { return std::make_unique<CursorThemeCommand>(); }

}  // namespace cli

}  // namespace tavrin
