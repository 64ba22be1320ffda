#include "CursorThemeWriter.h"

#include "LinuxCursorNames.h"

#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace tavrin {

namespace {

namespace fs = std::filesystem;

void MakeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        const std::string reason = error ? error.message() : std::make_error_code(std::errc::not_a_directory).message();
        throw FileError(msg::CannotCreateFolder(folder.string(), reason), folder.string());
    }
}

// Writes a cursor's file. A link found under its name is removed first: the
// safe write would otherwise write through it into the file it points to,
// which may be one of the aliases about to become links to this one.
void WriteCursorFile(const fs::path& path, const Bytes& bytes) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error))) fs::remove(path, error);
    WriteFileAtomically(path.string(), bytes);
}

// Makes alias a relative link to target, replacing whatever file or link
// had that name in one rename.
void LinkAlias(const fs::path& folder, const std::string& target, const std::string& alias) {
    const fs::path link = folder / alias;
    const fs::path scratch = folder / ("." + alias + ".tavrin-" + std::to_string(::getpid()));
    std::error_code error;
    fs::remove(scratch, error);
    fs::create_symlink(target, scratch, error);
    if (!error) fs::rename(scratch, link, error);
    if (error) {
        std::error_code ignored;
        fs::remove(scratch, ignored);
        throw FileError(msg::CannotCreateFile(link.string(), error.message()), link.string());
    }
}

void WriteIndexTheme(const fs::path& dir, const std::string& name, const std::string& inherits) {
    IniFile index((dir / "index.theme").string());
    index.WriteString("Icon Theme", "Name", name);
    index.WriteString("Icon Theme", "Comment", msg::kCursorThemeComment);
    if (!inherits.empty()) index.WriteString("Icon Theme", "Inherits", inherits);
    index.UpdateFile();
}

}  // namespace

CursorThemeReport WriteCursorTheme(const std::string& dir, const std::string& name,
                                   const std::map<CursorRole, XcursorData>& cursors, const std::string& inherits) {
    CursorThemeReport report;
    std::map<CursorRole, Bytes> files;
    for (const CursorRole role : AllCursorRoles()) {
        const auto found = cursors.find(role);
        if (found == cursors.end() || found->second.images.empty()) {
            report.missing.push_back(role);
        } else {
            files.emplace(role, XcursorBytes(found->second));
            report.written.push_back(role);
        }
    }

    const fs::path folder = fs::path(dir) / "cursors";
    MakeFolder(folder);
    for (const auto& [role, bytes] : files) {
        const LinuxCursorNames& names = LinuxCursorNamesOf(role);
        WriteCursorFile(folder / names.mainName, bytes);
        for (const std::string& alias : names.aliases) LinkAlias(folder, names.mainName, alias);
    }
    WriteIndexTheme(dir, name, inherits);
    return report;
}

}  // namespace tavrin
