// cursor-theme: a Windows cursor scheme (its folder, or its .inf file), or
// the system cursors of a Windows module (user32.dll), written as a Linux
// cursor theme in a folder, every role under its Linux name and aliases.
// Each cursor file is read through the registry into the cursor model, so
// .cur, .ani and Xcursor files all serve.

#include "Command.h"

#include "formats/CursorScheme.h"
#include "formats/CursorThemeWriter.h"
#include "formats/ModuleCursors.h"
#include "imaging/CursorXcursor.h"
#include "model/IconList.h"
#include "platform/FileSignature.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "plugins/FormatRegistry.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <map>

namespace tavrin {

namespace cli {

namespace {

// The first cursor of a file read through the registry.
XcursorData CursorFileToXcursor(const FormatRegistry& registry, const std::string& path) {
    IconList icons;
    registry.OpenFile(icons, path);
    for (int i = 0; i < icons.Count(); ++i)
        if (icons[i].IsCursor()) return CursorToXcursor(icons[i]);
    throw Error(msg::kNotIconFile);
}

// Whether source is a Windows module rather than a scheme.
bool IsModuleFile(const std::string& source) { return FileSignatureExtension(source) == "EXE"; }

class CursorThemeCommand : public Command {
public:
    const char* Name() const override { return "cursor-theme"; }
    CommandHelp Help() const override {
        return {
            "Writes a Windows cursor scheme (a folder with its .inf file, or the .inf file),\n"
            "or the system cursors of a Windows module (user32.dll), as a Linux cursor\n"
            "theme in DIR: DIR/index.theme and DIR/cursors, each cursor\n"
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
        app.add_option("SOURCE", source_, "the scheme's folder or .inf file, or a module");
    }

    int Run(const CommandContext& context) override {
        if (dir_.empty()) throw UsageError("cursor-theme needs -o DIR");
        if (source_.empty()) throw UsageError("cursor-theme needs a scheme folder, .inf file or module");
        std::string schemeName;
        std::map<CursorRole, XcursorData> cursors;
        bool failed = false;
        try {
            if (IsModuleFile(source_)) {
                for (const auto& [role, cursor] : ReadModuleSystemCursors(ReadWholeFile(source_)))
                    cursors.emplace(role, CursorToXcursor(*cursor));
            } else {
                const CursorSchemeFiles scheme = ReadCursorScheme(source_);
                schemeName = scheme.name;
                for (const auto& [role, file] : scheme.missing)
                    context.err << msg::CursorFileMissing(CursorRoleName(role), file) << "\n";
                failed = !ReadSchemeCursors(context, scheme, cursors);
            }
        } catch (const Error& e) {
            context.err << msg::FailedFile(e.Context().empty() ? source_ : e.Context(), e.what()) << "\n";
            return kFileFailed;
        }
        const std::string name = !name_.empty()        ? name_
                                 : !schemeName.empty() ? schemeName
                                                       : std::filesystem::path(dir_).filename().string();
        try {
            const CursorThemeReport report = WriteCursorTheme(dir_, name, cursors, inherits_);
            context.out << dir_ << ": " << report.written.size() << " cursors written";
            if (!report.missing.empty()) {
                context.out << "; missing:";
                for (const CursorRole role : report.missing) context.out << " " << CursorRoleName(role);
            }
            context.out << "\n";
            for (const CursorRole role : report.missing)
                context.err << msg::CursorRoleMissing(CursorRoleName(role)) << "\n";
        } catch (const Error& e) {
            context.err << msg::FailedFile(e.Context().empty() ? dir_ : e.Context(), e.what()) << "\n";
            return kFileFailed;
        }
        return failed ? kFileFailed : kSuccess;
    }

private:
    // Each file of the scheme as a cursor; false when one could not be read
    // (told on err, the others kept).
    static bool ReadSchemeCursors(const CommandContext& context, const CursorSchemeFiles& scheme,
                                  std::map<CursorRole, XcursorData>& cursors) {
        bool allRead = true;
        for (const auto& [role, path] : scheme.paths) {
            try {
                cursors.emplace(role, CursorFileToXcursor(context.registry, path));
            } catch (const Error& e) {
                context.err << msg::FailedFile(path, e.what()) << "\n";
                allRead = false;
            }
        }
        return allRead;
    }

    std::string name_;
    std::string inherits_;
    std::string dir_;
    std::string source_;
};

}  // namespace

std::unique_ptr<Command> MakeCursorThemeCommand() { return std::make_unique<CursorThemeCommand>(); }

}  // namespace cli

}  // namespace tavrin
