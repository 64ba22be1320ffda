#include "SaveIconAs.h"

#include "model/IconList.h"
#include "platform/AsciiText.h"
#include "platform/Error.h"
#include "platform/ErrorAdapter.h"
#include "platform/FilePath.h"
#include "plugins/Exporter.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace tavrin {

namespace fs = std::filesystem;

namespace {

bool Taken(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));  // a dangling link counts
}

// A fresh, empty folder inside folder.
std::string MakeScratchFolder(const std::string& folder) {
    std::string pattern = folder + "/.tavrin-save-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw FileError(folder + ": " + std::strerror(errno), folder);
    return pattern;
}

// The extension of a written file as the user spelled it in the chosen name
// ("wine.png" gives "wine_32_32_XP.png" where the exporter wrote ".PNG").
std::string ExtensionAsChosen(const fs::path& written, const fs::path& target) {
    const std::string ext = written.extension().string(), chosen = target.extension().string();
    return LowerCaseAscii(ext) == LowerCaseAscii(chosen) ? chosen : ext;
}

// Where a file the exporter wrote goes: after a successful export the chosen
// target is replaced; any other taken name gets the next free "_n".
fs::path Destination(const fs::path& written, const fs::path& folder, const fs::path& target, bool exportDone) {
    const std::string stem = written.stem().string(), ext = ExtensionAsChosen(written, target);
    const fs::path direct = folder / (stem + ext);
    if ((exportDone && direct == target) || !Taken(direct)) return direct;
    for (int n = 1;; ++n) {
        const fs::path candidate = folder / (stem + "_" + std::to_string(n) + ext);
        if (!Taken(candidate)) return candidate;
    }
}

// Moves every file of scratch into folder; false with a message at the
// first one that cannot be moved.
bool MoveInto(const fs::path& scratch, const fs::path& folder, const fs::path& target, bool exportDone, bool& replaced,
              std::string& error) {
    std::vector<fs::path> written;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(scratch, ec)) written.push_back(entry.path());
    std::sort(written.begin(), written.end());
    for (const fs::path& file : written) {
        const fs::path to = Destination(file, folder, target, exportDone);
        replaced = replaced || to == target;
        fs::rename(file, to, ec);
        if (ec) {
            error = to.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace

void SaveIconAs(const Exporter& exporter, const Icon& icon, const std::string& target, const std::string& libraryName) {
    const fs::path targetPath = fs::absolute(target);
    const std::string folder = targetPath.parent_path().string();
    const std::string scratch = MakeScratchFolder(folder);

    IconList copy;
    auto named = std::make_unique<Icon>();
    named->Assign(icon);
    named->SetName(FileNameWithoutExt(target));
    copy.Add(std::move(named));
    const ExportRequest request{.icons = copy, .positions = {0}, .folder = scratch + "/", .baseName = libraryName};
    std::string failure;
    const bool ok = CaptureFailure(failure, [&] { exporter.Export(request); });

    std::string moveError;
    bool replaced = false;
    const bool moved = MoveInto(scratch, folder, targetPath, ok, replaced, moveError);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    if (!ok) throw Error(failure);
    if (!moved) throw FileError(moveError, targetPath.string());
    // The user confirmed replacing the chosen file: once the export has
    // succeeded it goes, unless an exported file has already taken its place.
    if (!replaced) fs::remove(targetPath, ignored);
}

}  // namespace tavrin
