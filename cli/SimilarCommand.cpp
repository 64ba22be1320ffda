// similar: groups of similar icons across files, as text or JSON.

#include "Command.h"
#include "DisplayText.h"
#include "ManyFiles.h"
#include "WorkerMessage.h"

#include "imaging/FingerprintCache.h"
#include "imaging/SimilarityIndex.h"
#include "model/IconList.h"
#include "platform/PageHeader.h"

#include <CLI/CLI.hpp>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <sstream>

namespace tavrin {

namespace cli {

namespace {

// What a worker makes of one file: its icons' names and fingerprints, or
// the messages of its failure.
struct FileFingerprints {
    bool done = false;
    std::string messages;
    std::vector<std::string> names;
    std::vector<IconFingerprint> fingerprints;

    // Fields go out in a fixed order: done, messages, the icon count, then each icon's name, valid
    // flag, shape and colour bytes. Read must take them in that same order. Each name uses the
    // fingerprint at the same index, so fingerprints needs at least as many entries as names.
    void Write(MessageWriter& message) const {
        message.Flag(done);
        message.Text(messages);
        message.Number(names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            const IconFingerprint& f = fingerprints[i];
            message.Text(names[i]);
            message.Flag(f.valid);
            message.Number(f.shape);
            message.Text(std::string(f.colour.begin(), f.colour.end()));
        }
    }
    // The count comes from the message itself. Each colour arrives as text, and its length must
    // equal the fixed size of the colour array before std::copy writes into it. A length that
    // differs throws Error instead of writing past the array or leaving it part-filled.
    static FileFingerprints Read(MessageReader& message) {
        FileFingerprints file;
        file.done = message.Flag();
        file.messages = message.Text();
        const uint64_t count = message.Number();
        for (uint64_t i = 0; i < count; ++i) {
            file.names.push_back(message.Text());
            IconFingerprint f;
            f.valid = message.Flag();
            f.shape = message.Number();
            const std::string colour = message.Text();
            if (colour.size() != f.colour.size()) throw Error("a worker's fingerprint is damaged");
            std::copy(colour.begin(), colour.end(), f.colour.begin());
            file.fingerprints.push_back(f);
        }
        return file;
    }
};

// Runs once per input. When LoadInput fails, done is false and names stays empty, so the caller
// adds nothing for this file. The icon pointers point into list, which lives until this function
// returns, and ComputeFingerprints has finished with them by then.
FileFingerprints Fingerprint(FormatRegistry& registry, const Input& input, int size) {
    FileFingerprints file;
    IconList list;
    std::ostringstream messages;
    file.done = LoadInput(registry, input, list, messages);
    file.messages = messages.str();
    if (!file.done) return file;
    std::vector<const Icon*> icons;
    // Names are taken in list order, the same order the icon pointers are passed to
    // ComputeFingerprints, so the name at i goes with the fingerprint at i.
    for (int i = 0; i < list.Count(); ++i) {
        icons.push_back(&list[i]);
        file.names.push_back(list[i].Name());
    }
    try {
        file.fingerprints = ComputeFingerprints(icons, size);
    } catch (const Error& e) {
        file.done = false;
        file.messages = input.path + ": " + e.what() + "\n";
        file.names.clear();
    }
    return file;
}

// One icon of the search, where it came from.
struct Place {
    std::string file;
    int position = 0;  // from 1, as list numbers them
    std::string name;
};

class SimilarCommand : public Command {
public:
    const char* Name() const override { return "similar"; }
    CommandHelp Help() const override {
        return {
            "Prints the groups of similar icons across all the FILEs, the largest groups first: each\n"
            "icon's file, position (from 1, as list numbers them), name and distance to the group's\n"
            "first icon. Icons are compared by their largest page: its shape and colours. An icon\n"
            "that resembles no other is in no group.\n",
            "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n"};
    }

    void Declare(CLI::App& app) override {
        app.add_option("--threshold", threshold_,
                       "the largest distance at which icons count as similar (0 to " +
                           std::to_string(kMaxSimilarThreshold) + ", default " +
                           std::to_string(kDefaultSimilarThreshold) + ")")
            ->type_name("N");
        // size_ stays 0 unless the option is given. Run accepts any value from 0 through
        // kMaxPageSide.
        app.add_option(
               "--size", size_,
               "compare the pages nearest N x N rather than the largest (1 to " + std::to_string(kMaxPageSide) + ")")
            ->type_name("N");
        app.add_flag("--json", json_, "the groups as a JSON array of {icons: [{file, position, name, distance}]}");
        files_.Declare(app, "the groups are the same");
    }

    // Both options are checked before any file is expanded or read. A bad value throws UsageError,
    // so no work starts.
    int Run(const CommandContext& context) override {
        if (threshold_ < 0 || threshold_ > kMaxSimilarThreshold)
            throw UsageError("--threshold must be from 0 to " + std::to_string(kMaxSimilarThreshold));
        if (size_ < 0 || size_ > kMaxPageSide)
            throw UsageError("--size must be from 1 to " + std::to_string(kMaxPageSide));
        const int workers = files_.Workers();
        files_.RequireFiles("similar needs at least one file");
        // result starts at kSuccess, or at Failure() when expanding the file arguments failed.
        // Later failures only raise it through std::max. For example, expanding succeeds (0), then
        // one file fails, giving max(0, Failure()).
        int result = files_.Expand(context) ? kSuccess : files_.Failure();

        std::vector<Place> places;
        std::vector<IconFingerprint> fingerprints;
        ProgressBar bar = files_.Bar(context, false);
        files_.Run<FileFingerprints>(
            workers, [&](const Input& input) { return Fingerprint(context.registry, input, size_); },
            [&](const Input& input, FileFingerprints& file) {
                // Messages go through the progress bar so they do not break up its line.
                if (!file.messages.empty()) bar.Messages() << file.messages;
                if (!file.done) result = std::max(result, files_.Failure());
                // places and fingerprints grow together, one entry per icon. The same index finds
                // an icon's place and its fingerprint, which is what GroupSimilar's member indices
                // rely on.
                for (size_t i = 0; i < file.names.size(); ++i) {
                    // Positions count from 1, so the first icon of a file gets position 1.
                    places.push_back({input.path, static_cast<int>(i + 1), file.names[i]});
                    fingerprints.push_back(file.fingerprints[i]);
                }
                bar.Step();
                // Returning true asks the run to go on with the next file; a failed file does not
                // stop the others.
                return true;
            });
        // Grouping waits until every file has been delivered, because a group can join icons from
        // different files. Each member's index points into fingerprints, and so into places.
        const std::vector<SimilarGroup> groups = GroupSimilar(fingerprints, threshold_);
        if (json_)
            PrintJson(context.out, groups, places);
        else
            PrintText(context.out, groups, places);
        return result;
    }

private:
    static void PrintText(std::ostream& out, const std::vector<SimilarGroup>& groups,
                          const std::vector<Place>& places) {
        for (size_t g = 0; g < groups.size(); ++g) {
            out << "group " << g + 1 << ": " << groups[g].size() << " icons\n";
            for (const SimilarMember& member : groups[g]) {
                // The index is converted to size_t and used without a range check, so it must lie
                // within places.
                const Place& place = places[static_cast<size_t>(member.index)];
                out << "  " << place.file << "  " << place.position << "  " << DisplayText(place.name).toStdString()
                    << "  distance " << member.distance << "\n";
            }
        }
        // Only the text form prints this line when there are no groups; the JSON form prints an
        // empty array.
        if (groups.empty()) out << "no similar icons\n";
    }

    static void PrintJson(std::ostream& out, const std::vector<SimilarGroup>& groups,
                          const std::vector<Place>& places) {
        QJsonArray all;
        for (const SimilarGroup& group : groups) {
            QJsonArray icons;
            for (const SimilarMember& member : group) {
                const Place& place = places[static_cast<size_t>(member.index)];
                // The name goes through DisplayText, as in the text form. The QString it yields is
                // stored in the JSON object directly, without converting to std::string.
                icons.append(QJsonObject{{"file", QString::fromStdString(place.file)},
                                         {"position", place.position},
                                         {"name", DisplayText(place.name)},
                                         {"distance", member.distance}});
            }
            all.append(QJsonObject{{"icons", icons}});
        }
        out << QJsonDocument(all).toJson(QJsonDocument::Indented).toStdString();
    }

    // CLI11 fills these fields while it parses the command line, which happens before Run reads
    // them.
    int threshold_ = kDefaultSimilarThreshold;
    int size_ = 0;
    bool json_ = false;
    ManyFiles files_;
};

}  // namespace

std::unique_ptr<Command> MakeSimilarCommand() { return std::make_unique<SimilarCommand>(); }

}  // namespace cli

}  // namespace tavrin
