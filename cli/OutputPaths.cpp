/*
 * Decides and prepares where commands write. WritesIntoFolder reads an exporter's per-icon
 * capability. FitsOutput checks a path against the kind of output wanted. MakeFolder and
 * MakeFolderOf create missing folders and report a failure on err.
 */
#include "OutputPaths.h"

#include "platform/AsciiText.h"
#include "platform/FilePath.h"
#include "platform/Messages.h"
#include "plugins/Exporter.h"

#include <filesystem>
#include <system_error>

namespace tavrin {

namespace cli {

namespace {

namespace fs = std::filesystem;

// Whether the name of path ends in "." and one of exporter's extensions.
bool NamedForFormat(const std::string& path, Exporter& exporter) {
    const std::string ext = UpperCaseAscii(FileExtension(path));
    // The extension starts with its dot, which substr(1) drops: "x.png" gives ".PNG", compared as
    // "PNG"; a lone "." or nothing means no format name.
    if (ext.size() < 2) return false;
    if (ext.substr(1) == UpperCaseAscii(exporter.GetExtension())) return true;
    for (const std::string& further : exporter.Extensions)
        if (ext.substr(1) == UpperCaseAscii(further)) return true;
    return false;
}

}  // namespace

bool WritesIntoFolder(Exporter& exporter) { return exporter.Capabilities().eachIcon; }

bool MakeFolder(const std::string& folder, std::ostream& err) {
    std::error_code error;
    // An existing folder succeeds at once; any error left by is_directory is overwritten by
    // create_directories.
    if (fs::is_directory(folder, error)) return true;
    fs::create_directories(folder, error);
    // create_directories answers no error for a file in the folder's place.
    if (!error && !fs::is_directory(folder, error)) error = std::make_error_code(std::errc::file_exists);
    if (!error) return true;
    err << folder << ": " << msg::CannotCreateFolder(folder, error.message()) << "\n";
    return false;
}

bool MakeFolderOf(const std::string& file, std::ostream& err) {
    const std::string folder = fs::path(file).parent_path().string();
    // A bare name such as "out.icl" has an empty parent, the current folder, so nothing is made.
    return folder.empty() || MakeFolder(folder, err);
}

bool FitsOutput(const std::string& output, bool wantFolder, Exporter* exporter) {
    std::error_code error;
    const fs::file_status status = fs::status(output, error);
    // For a file, an existing folder, an empty path and "out/" are all refused.
    if (!wantFolder) return !fs::is_directory(status) && !output.empty() && output.back() != '/';
    // An existing path fits as a folder only when it is a directory.
    if (fs::exists(status)) return fs::is_directory(status);
    // A missing path fits as a folder unless it is named like the format's file, e.g. "icons.png"
    // for png.
    return exporter == nullptr || !NamedForFormat(output, *exporter);
}

}  // namespace cli

}  // namespace tavrin
