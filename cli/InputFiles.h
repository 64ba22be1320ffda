#pragma once
// The FILE arguments of list, info, extract, pack and export, and the
// options about them that these commands share: -r (a folder is searched
// as the program's folder search searches it), --skip-bad and --quiet.

#include <ostream>
#include <string>
#include <vector>

namespace tavrin {

class FormatRegistry;

namespace cli {

struct InputOptions {
    bool recursive = false;  // -r, --recursive
    bool skipBad = false;    // --skip-bad: an input that cannot be read does not fail the run
    bool quiet = false;      // --quiet: no progress line
};

// One file to work on: named on the command line, or found by -r in a
// folder named there.
struct Input {
    std::string path;
    bool searched = false;
};

// The files to work on: the arguments in their order, each folder among
// them, with -r, replaced by the files a folder search reads in it and in
// its sub-folders (SearchImporters claims them), sorted by path. An
// iconset or icon theme (IconFolderExtension), named or met, is one input
// read whole, never walked. Other
// files met there are passed over silently; a folder that cannot be listed
// gets a line on err, and the result is false. Without -r a folder stays
// in the list, to be refused in its turn (see RefuseFolder). A long search
// shows how far it has come where showProgress (see ProgressBar).
bool ExpandInputs(const FormatRegistry& registry, const std::vector<std::string>& arguments, bool recursive,
                  std::vector<Input>& files, std::ostream& out, std::ostream& err, bool showProgress);

// True for a module that has no resources at all (a module of code alone,
// as most of a Windows folder's DLLs are). The library reader refuses it,
// but it is read as what it is, a file that holds no icons, like a module
// whose resources have none: named on the command line, it gets an empty
// entry and no failure; found by -r, it is passed over.
bool HoldsNoResources(const std::string& path);

// True, with a line on err, when path is a folder given without -r, but
// for an iconset or icon theme, which is read as one source.
bool RefuseFolder(const std::string& path, std::ostream& err);

// The exit code of a run whose inputs could not all be read.
int InputFailure(const InputOptions& options);

}  // namespace cli

}  // namespace tavrin
