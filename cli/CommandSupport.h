#pragma once
// What the commands of tavrin-cli share: the values of -j and the other
// options that take numbers, loading a file through the registry with a
// message per failure, what a worker makes of one file; the input files,
// the output paths and the progress bar.

#include "InputFiles.h"
#include "OutputPaths.h"
#include "ProgressBar.h"

#include <QJsonObject>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tavrin {

class FormatRegistry;
class IconList;

namespace cli {

// Where a command writes, and whether standard error is a terminal.
struct CommandContext {
    FormatRegistry& registry;
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false;
};

// Prints why and the command's usage text on err; returns the bad-usage code.
int BadUsage(std::ostream& err, const std::string& why, const std::string& usage);

// Reads one file into list through the importer for its extension; reports
// a failure on err. pageSizes: each icon gets exactly one page of each
// (FormatRegistry::OpenFile); none, the icons as read.
bool Load(FormatRegistry& registry, const std::string& file, IconList& list, std::ostream& err,
          const std::vector<int>& pageSizes = {});
// Load for an input of a command that searches folders with -r: a folder
// (given without -r) is refused with a hint; a module without resources
// gives no icons and no failure (HoldsNoResources).
bool LoadInput(FormatRegistry& registry, const Input& input, IconList& list, std::ostream& err,
               const std::vector<int>& pageSizes = {});

class MessageReader;
class MessageWriter;

// One file read by a worker: its icons, or what Load reported.
struct LoadedFile {
    std::unique_ptr<IconList> icons;  // null when the file failed or is read here
    std::string messages;
    bool readHere = false;  // left for the calling process (see LoadFileToJoin)

    void Write(MessageWriter& message) const;
    static LoadedFile Read(MessageReader& message);
};
LoadedFile LoadFile(FormatRegistry& registry, const Input& input, const std::vector<int>& pageSizes = {});

// LoadFile for a file whose icons join one list (pack, export). The
// library and module reader names unnamed icons by their place in the list
// it fills ("shell32 003"), so such a file is left to be read in its turn
// into that list itself.
LoadedFile LoadFileToJoin(FormatRegistry& registry, const Input& input, const std::vector<int>& pageSizes = {});
// Appends the icons of a file so loaded to list, reading it now if it was
// left for here; false with the messages of its failure.
bool Join(FormatRegistry& registry, const Input& input, LoadedFile& loaded, IconList& list, std::string& messages,
          const std::vector<int>& pageSizes = {});

// What a worker makes of one file for list and info: its entry as text or
// as a JSON object, or the messages of its failure.
struct FileReport {
    bool done = false;
    std::string entry;
    std::string messages;

    void Write(MessageWriter& message) const;
    static FileReport Read(MessageReader& message);
};

// The JSON object of a FileReport's entry.
QJsonObject JsonEntry(const std::string& entry);

// The value of -j: the number of files worked on at once, from 1 to
// kMaxWorkers. Without -j it is DefaultWorkers(), one per core.
bool ParseWorkers(const std::string& text, int& workers);
std::string DefaultWorkers();
// What bad usage says about a bad -j value.
std::string WorkersProblem();

// Reads --quality (text, empty when not given) for exporter into quality:
// 1 to 100, and only for an exporter that takes one (JPEG); false with
// problem set otherwise.
bool ApplyQuality(const Exporter& exporter, const std::string& text, std::optional<int>& quality, std::string& problem);

// A number of at most five digits from 1 to most.
bool ParseNumber(const std::string& text, int most, int& value);

// "WxH" with both sides from 1 to 65535.
bool ParseSize(const std::string& text, int& width, int& height);

}  // namespace cli

}  // namespace tavrin
