/*
 * Loads input files into IconLists for the commands, turning read failures into messages on a
 * stream. Also carries each file's result (LoadedFile, FileReport) through worker messages as
 * fields written and read in the same fixed order. LoadFileToJoin and Join split a read in two: a
 * file whose importer reads libraries is only marked readHere and is read later by Join. Other
 * files are loaded ahead, and their icons are moved into the joined list. Number parsing for -j,
 * --quality and page sizes sits here too.
 */
#include "CommandSupport.h"

#include "platform/LibraryWarnings.h"

#include "FileWorkers.h"
#include "WorkerMessage.h"

#include "model/IconList.h"
#include "plugins/FormatRegistry.h"
#include "platform/ErrorAdapter.h"

#include <QJsonDocument>

#include <sstream>

namespace tavrin {

namespace cli {

int BadUsage(std::ostream& err, const std::string& why, const std::string& usage) {
    err << "tavrin-cli: " << why << "\n\n" << usage;
    // The same value as kBadUsage; the text is "tavrin-cli: why", a blank line, then the usage.
    return 2;
}

bool Load(FormatRegistry& registry, const std::string& file, IconList& list, std::ostream& err,
          const std::vector<int>& pageSizes) {
    std::string problem;
    // A true result from CaptureFailure counts as loaded; otherwise the problem it filled in is
    // written as "file: problem".
    if (CaptureFailure(problem, [&] { registry.OpenFile(list, file, pageSizes); })) return true;
    err << file << ": " << problem << "\n";
    return false;
}

bool LoadInput(FormatRegistry& registry, const Input& input, IconList& list, std::ostream& err,
               const std::vector<int>& pageSizes) {
    // A folder fails here and never reaches the registry.
    if (RefuseFolder(input.path, err)) return false;
    const WarningSubject subject(input.path);  // a page left out names the file
    std::ostringstream failure;
    // The error is buffered so that a file for which HoldsNoResources holds succeeds with no
    // message, its load error dropped.
    if (Load(registry, input.path, list, failure, pageSizes) || HoldsNoResources(input.path)) return true;
    err << failure.str();
    return false;
}

LoadedFile LoadFile(FormatRegistry& registry, const Input& input, const std::vector<int>& pageSizes) {
    LoadedFile loaded;
    loaded.icons = std::make_unique<IconList>();
    std::ostringstream messages;
    // A null icons pointer is how a failure is passed on; Join reads it so. The messages are kept
    // either way.
    if (!LoadInput(registry, input, *loaded.icons, messages, pageSizes)) loaded.icons.reset();
    loaded.messages = messages.str();
    return loaded;
}

LoadedFile LoadFileToJoin(FormatRegistry& registry, const Input& input, const std::vector<int>& pageSizes) {
    const Importer* importer = registry.ImporterFor(input.path);
    // No importer means the usual load; the file may still be read by its first bytes.
    if (importer == nullptr || !importer->Capabilities().libraries) return LoadFile(registry, input, pageSizes);
    LoadedFile later;
    later.readHere = true;
    return later;
}

bool Join(FormatRegistry& registry, const Input& input, LoadedFile& loaded, IconList& list, std::string& messages,
          const std::vector<int>& pageSizes) {
    if (loaded.readHere) {
        std::ostringstream failure;
        // A deferred file is read straight into the joined list now.
        const bool read = LoadInput(registry, input, list, failure, pageSizes);
        messages = failure.str();
        return read;
    }
    messages = loaded.messages;
    // On failure the messages are still handed back for the caller to print.
    if (!loaded.icons) return false;
    list.TakeAll(*loaded.icons);
    return true;
}

void LoadedFile::Write(MessageWriter& message) const {
    // Read below must take the fields in this order: text, readHere, whether icons follow, then
    // the icons.
    message.Text(messages);
    message.Flag(readHere);
    message.Flag(icons != nullptr);
    if (icons) message.Icons(*icons);
}

LoadedFile LoadedFile::Read(MessageReader& message) {
    LoadedFile loaded;
    loaded.messages = message.Text();
    loaded.readHere = message.Flag();
    if (message.Flag()) {
        loaded.icons = std::make_unique<IconList>();
        message.Icons(*loaded.icons);
    }
    return loaded;
}

void FileReport::Write(MessageWriter& message) const {
    // Must stay in the same order as Read.
    message.Flag(done);
    message.Text(entry);
    message.Text(messages);
}

FileReport FileReport::Read(MessageReader& message) {
    FileReport report;
    report.done = message.Flag();
    report.entry = message.Text();
    report.messages = message.Text();
    return report;
}

QJsonObject JsonEntry(const std::string& entry) {
    // Text that is not a JSON object gives an empty object, not an error.
    return QJsonDocument::fromJson(QByteArray::fromStdString(entry)).object();
}

bool ParseNumber(const std::string& text, int most, int& value) {
    // At most five digits, so std::stoi cannot overflow int, and no sign is accepted. "00042"
    // gives 42; "0", "-1" and "123456" fail. value is written even when it is out of range.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(text);
    return value >= 1 && value <= most;
}

bool ParseWorkers(const std::string& text, int& workers) { return ParseNumber(text, kMaxWorkers, workers); }

bool ApplyQuality(const Exporter& exporter, const std::string& text, std::optional<int>& quality,
                  std::string& problem) {
    // No --quality given leaves quality unset and succeeds.
    if (text.empty()) return true;
    int value = 0;
    // The format is checked before the number, so "--quality abc" with a format that takes no
    // quality reports the format.
    if (!exporter.Capabilities().quality) {
        problem = "--quality is for --format jpg";
        return false;
    }
    if (!ParseNumber(text, 100, value)) {
        problem = "--quality needs a number from 1 to 100";
        return false;
    }
    quality = value;
    return true;
}

std::string DefaultWorkers() { return std::to_string(DefaultWorkerCount()); }

std::string WorkersProblem() { return "-j needs a number of files at once from 1 to " + std::to_string(kMaxWorkers); }

bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x or X: "32x32" gives 32 by 32. "x32" fails on the empty width, and
    // "32x32x2" fails because "32x2" is not a number. Each side must be 1 to 65535.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), 65535, width) && ParseNumber(text.substr(x + 1), 65535, height);
}

}  // namespace cli

}  // namespace tavrin
