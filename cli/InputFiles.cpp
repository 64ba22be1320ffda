#include "InputFiles.h"

#include "CliCommands.h"
#include "ProgressBar.h"

#include "formats/PeResources.h"
#include "platform/FolderWalk.h"
#include "platform/IconFolder.h"
#include "platform/Messages.h"
#include "plugins/SearchImporters.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace tavrin {

namespace cli {

namespace {

bool IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The files under folder a folder search reads, sorted by path; false when
// a folder could not be listed.
bool SearchFolder(SearchImporters& importers, const std::string& folder, std::vector<Input>& files, ProgressBar& bar,
                  int& folders) {
    std::vector<std::string> found;
    bool listed = true;
    FolderWalk walk;
    walk.IncludeSub = true;
    walk.OnFolder = [&](const std::string&) { bar.Searched(++folders, static_cast<int>(files.size() + found.size())); };
    walk.OnUnlisted = [&](const std::string& path, int error) {
        bar.Messages() << path << ": " << msg::CannotOpenFolder(path, std::strerror(error)) << "\n";
        listed = false;
    };
    // An iconset or icon theme is one source, read whole rather than walked.
    std::set<std::string> takenWhole;
    walk.TakeWhole = [&](const std::string& path) {
        if (IconFolderExtension(path).empty()) return false;
        takenWhole.insert(path);
        return true;
    };
    walk.OnFile = [&](const std::string& path) {
        // A folder the walk does not enter (a hidden one) is met as a
        // file; it is no file to read.
        if (takenWhole.contains(path) || (importers.For(path) != nullptr && !IsFolder(path))) found.push_back(path);
    };
    walk.Walk(folder);
    std::sort(found.begin(), found.end());
    for (std::string& path : found) files.push_back(Input{std::move(path), true});
    return listed;
}

}  // namespace

bool ExpandInputs(const FormatRegistry& registry, const std::vector<std::string>& arguments, bool recursive,
                  std::vector<Input>& files, std::ostream& out, std::ostream& err, bool showProgress) {
    SearchImporters importers(registry);
    ProgressBar bar(out, err, 0, showProgress);
    bool listed = true;
    int folders = 0;
    for (const std::string& argument : arguments) {
        if (recursive && IsFolder(argument) && IconFolderExtension(argument).empty())
            listed = SearchFolder(importers, argument, files, bar, folders) && listed;
        else
            files.push_back(Input{argument, false});
    }
    return listed;
}

bool HoldsNoResources(const std::string& path) { return IsModuleWithoutResources(path); }

bool RefuseFolder(const std::string& path, std::ostream& err) {
    if (!IsFolder(path) || !IconFolderExtension(path).empty()) return false;
    err << path << ": " << msg::kFolderNeedsRecursive << "\n";
    return true;
}

int InputFailure(const InputOptions& options) { return options.skipBad ? kSuccess : kFileFailed; }

}  // namespace cli

}  // namespace tavrin
